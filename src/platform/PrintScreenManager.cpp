#include "platform/PrintScreenManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Scene.h"
#include "platform/SDKManager.h"
#include "shell/MainLayer.h"

using namespace engine;

namespace {
constexpr double kRequestDelaySeconds = 0.3;
}  // namespace

PrintScreenManager* PrintScreenManager::getInstance() {
    return singleton<PrintScreenManager>([] { return new PrintScreenManager(); });
}

PrintScreenManager::~PrintScreenManager() { finishWrites(); }

// ---- capture --------------------------------------------------------------------------------------

RenderTexture* PrintScreenManager::printScreen() {
    // The new drawing differs from the file on disk, so the next request has to write again.
    _written = false;
    if (!_capture) {
        const Size win = Director::getInstance()->getWinSize();
        // Sizes are rounded to whole pixels and kept at 1 or more: 1023.6 gives 1024, and 0.3
        // rounds to 0 and is raised to 1.
        _capture = RenderTexture::create(std::max(1, static_cast<int>(std::lround(win.width))),
                                         std::max(1, static_cast<int>(std::lround(win.height))));
        if (!_capture) return nullptr;  // a window over the picture limit: logged, no photo
    }
    // Cleared first: the same picture serves every capture, and a screen that leaves a corner
    // uncovered must not show the previous photo there.
    _capture->beginWithClear(Color4B(0, 0, 0, 0));
    _capture->drawNode(MainLayer::getInstance());
    _capture->end();
    return _capture.get();
}

// ---- requests -------------------------------------------------------------------------------------

void PrintScreenManager::savePrintScreen() {
    _mode = MODE_SAVE;
    beginSavePrintScreen();
}

void PrintScreenManager::sendEmailPrintScreen() {
    _mode = MODE_EMAIL;
    beginSavePrintScreen();
}

void PrintScreenManager::beginSavePrintScreen() {
    if (!_written) {
        // There are three outcomes. A path is written to, no answer at all skips the write but
        // still makes the request, and an empty path returns with _written still false, so the
        // next press asks again.
        const std::optional<std::string> path = SDKManager::callString("getSDPictures");
        // An empty answer is the platform saying "not now" (no storage, no permission).
        if (path && path->empty()) return;
        if (path) writeCapture(*path);
    }
    if (Scene* scene = Director::getInstance()->getRunningScene())
        scene->runAction(Sequence::create(DelayTime::create(kRequestDelaySeconds),
                                          CallFunc::create([] { PrintScreenManager::getInstance()->savePrintScreening(); })));
    // Set whatever writeCapture() returned, so further presses only repeat the platform request
    // until the next printScreen().
    _written = true;
}

void PrintScreenManager::savePrintScreening() {
    if (!_waitsForWrites && !writesFinished()) {
        // Looked at again next frame; a reset of the scene cancels it like the first request.
        if (Scene* scene = Director::getInstance()->getRunningScene())
            scene->runAction(Sequence::create(DelayTime::create(Director::getInstance()->getAnimationInterval()),
                                              CallFunc::create([] { PrintScreenManager::getInstance()->savePrintScreening(); })));
        return;
    }
    finishWrites();
    if (_mode == MODE_SAVE) SDKManager::callVoid("savePrintScreen");
    else if (_mode == MODE_EMAIL) SDKManager::callVoid("sendEmailPrintScreen");
}

void PrintScreenManager::writeCapture(const std::string& path) {
    if (!_capture) {
        Log::write("photo", "nothing captured to write to \"" + path + "\"");
        return;
    }
    // The worker reads the capture's picture as it stands: drawing the capture again makes a new
    // picture (RenderTexture::end) and leaves this one as it is, and the write holds it until the
    // file is whole, so nothing is copied and the press's frame does no per-pixel work.
    RefPtr<Texture2D> picture(_capture->getSprite()->getTexture());
    const int width = picture->getPixelsWide(), height = picture->getPixelsHigh();
    const uint32_t* pixels = picture->getPremultipliedPixels();
    std::shared_future<std::string> before = _writes.empty() ? std::shared_future<std::string>() : _writes.back().done;
    std::shared_future<std::string> done =
        std::async(std::launch::async, [before, path, width, height, pixels]() {
            if (before.valid()) before.wait();  // one file at a time, in the order taken
            return Image::writePremultipliedPng(path, width, height, pixels);
        }).share();
    _writes.push_back({path, std::move(done), std::move(picture)});
}

bool PrintScreenManager::writesFinished() const {
    return std::all_of(_writes.begin(), _writes.end(), [](const Write& write) {
        return write.done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

void PrintScreenManager::finishWrites() {
    for (Write& write : _writes) {
        const std::string why = write.done.get();
        if (!why.empty())
            Log::write("photo", "cannot write the photo to \"" + write.path + "\" (" + why + "); the platform is asked anyway");
    }
    _writes.clear();
}
