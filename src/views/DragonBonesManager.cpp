/*
 * Checks on first use that the skeleton and atlas files can be found, then builds views scaled and
 * placed by the caller's constants. The constructor's result stays in _loaded, which
 * DragonBonesView reads through hasSkeletonData() when its display is added.
 */
#include "views/DragonBonesManager.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/ResourcePath.h"
#include "views/DragonBonesView.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr const char* kSkeleton = "bnm_4/chongzi/chongzi_ske.json";
constexpr const char* kAtlas = "bnm_4/chongzi/chongzi_tex.json";
constexpr float kHalfDesignHeight = 605;
}  // namespace

DragonBonesManager* DragonBonesManager::getInstance() {
    static DragonBonesManager* instance = new DragonBonesManager();
    return instance;
}

DragonBonesManager::DragonBonesManager() {
    _loaded = true;
    // The loop does not stop at the first miss, so each missing file gets its own log line; one
    // miss is enough to clear the flag.
    for (const char* file : {kSkeleton, kAtlas}) {
        if (resolveResourcePath(file).empty()) {
            Log::write("skeleton", std::string("skeleton file missing: ") + file + "; skeletal animations show nothing");
            _loaded = false;
        }
    }
}

DragonBonesView* DragonBonesManager::getActionNodeFromDragonBones(const std::string& name, int align, int scale,
                                                                  int playTimes) {
    DragonBonesView* view = DragonBonesView::create();
    view->addDragonBonesAnimate(name, playTimes);
    ReaderManager::applyScale(view, scale, kDesignWidth, kDesignHeight);
    view->setPosition(0, 0);
    const Size win = Director::getInstance()->getWinSize();
    // Needs the scale applied above. A Y scale of 0.8 gives 0.8 * 605 = 484, so in a window 1000
    // high ALIGN_CENTER_TOP puts the view at 516.
    const float rise = view->getScaleY() * kHalfDesignHeight;
    switch (align) {
        case ALIGN_CENTER_BOTTOM: view->setPosition(win.width / 2, rise); break;
        case ALIGN_CENTER_TOP: view->setPosition(win.width / 2, win.height - rise); break;
        case ALIGN_CENTER: view->setPosition(win.width / 2, win.height / 2); break;
        default: break;
    }
    return view;
}
