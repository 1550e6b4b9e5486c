#include "host/GameSession.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Telemetry.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/SafeFile.h"
#include "engine/render/Image.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/scene/Node.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/FontChain.h"
#include "engine/storage/UserDefault.h"
#include "host/SceneQuery.h"
#include "platform/PlatformHelper.h"
#include "shell/GameApplication.h"

using engine::Director;

namespace {

// The virtual time first, then the event's own keys in alphabetical order.
std::string logLine(const nlohmann::json& event) {
    // An ordered object keeps insertion order, while the plain one iterates by sorted key: an
    // event with name, t and a is written as t, a, name.
    nlohmann::ordered_json line;
    if (event.contains("t")) line["t"] = event["t"];
    for (auto it = event.begin(); it != event.end(); ++it)
        if (it.key() != "t") line[it.key()] = it.value();
    return line.dump();
}

}  // namespace

GameSession::GameSession() = default;

GameSession::~GameSession() {
    stop();
    closeEventLog();
}

// These objects are shared by the whole process, so two sessions alive at once would overwrite
// each other's setup.
void GameSession::resetEverything() {
    Director::getInstance()->resetForTests();
    engine::ResetRegistry::resetAll();
    engine::Telemetry::resetForTests();
    engine::UserDefault::getInstance()->resetForTests();
    engine::FileUtils::getInstance()->resetForTests();
    engine::AudioEngine::getInstance()->resetForTests();
    PlatformHelper::install(nullptr);
    engine::Clock::setWallSource({});
    engine::Clock::setFixedSeed(false);
}

void GameSession::useResourceFonts() {
    // The resource build copies the system's fonts into fonts/; use the copies when they are all
    // there (the system's own files stay the chain otherwise).
    std::vector<engine::FontFile> shipped = engine::FontChain::defaultFontFiles();
    for (engine::FontFile& font : shipped) {
        font.path = "fonts/" + std::filesystem::path(font.path).filename().string();
        if (!engine::FileUtils::getInstance()->isFileExist(font.path)) return;
    }
    engine::FontChain::setFontFiles(shipped);
}

bool GameSession::start(const SessionConfig& config, std::unique_ptr<PlatformHelper> helper) {
    stop();
    resetEverything();
    _width = config.width;
    _height = config.height;
    _safeTop = config.safeTop;
    _keepEvents = config.keepEvents;
    _frames = 0;
    _offStepSeconds = 0;
    _wallOffset = 0;
    _stopRequested = false;
    _wallStart = config.wallStart;
    _events.clear();

    engine::Clock::setFixedSeed(config.fixedSeed, config.seed);
    if (config.virtualWall) engine::Clock::setWallSource([this] { return virtualWallSeconds(); });
    engine::Telemetry::setEventSink([this](const nlohmann::json& event) {
        if (_keepEvents) _events.push_back(event);
        if (_eventObserver) _eventObserver(event);
        if (_log >= 0) writeEventLog(logLine(event) + '\n');
    });
    PlatformHelper::install(std::move(helper));
    if (!config.settingsFile.empty()) engine::UserDefault::getInstance()->setFilePath(config.settingsFile);
    if (!config.resourceDir.empty()) engine::FileUtils::getInstance()->setResourceRoot(config.resourceDir);
    useResourceFonts();
    if (config.audio == AudioOutput::Recording)
        engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::RecordingBackend>());
    else
        engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::SdlMixerBackend>());

    resize(_width, _height);
    _app = createGameApplication();
    if (!_app->applicationDidFinishLaunching()) {
        engine::Log::write("host", "the game declined to launch");
        _app.reset();
        return false;
    }
    return true;
}

void GameSession::stop() {
    if (!_app) return;
    _app.reset();
    closeEventLog();
    resetEverything();
}

void GameSession::resize(int width, int height) {
    _width = width;
    _height = height;
    Director* director = Director::getInstance();
    director->setWinSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    // Engine y points up from the bottom, so a lower height cuts the strip off the top: 1280 with
    // a safe top of 80 leaves 0 to 1200.
    director->setSafeAreaRect(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height - _safeTop)));
}

void GameSession::background() {
    if (!_app) return;
    // The releases of held touches may not arrive in the background, so the touches are cancelled
    // before the game is told.
    Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    _app->applicationDidEnterBackground();
}

void GameSession::foreground() {
    if (_app) _app->applicationWillEnterForeground();
}

// ---- time ---------------------------------------------------------------------------------------

int64_t GameSession::virtualWallSeconds() const {
    // Kept inside 64 bits however far a script moves the clock (a double beyond them is no int).
    const double elapsed = std::clamp(std::floor(seconds() + _wallOffset + 1e-9), -1e18, 1e18);
    return _wallStart + static_cast<int64_t>(elapsed);
}

void GameSession::frames(int count) {
    Director* director = Director::getInstance();
    for (int i = 0; i < count && !_stopRequested; ++i) {
        ++_frames;
        director->advanceFrames(1);  // does nothing while the game is in the background
        if (_frameObserver) _frameObserver();
    }
}

void GameSession::frame(double seconds) {
    if (_stopRequested) return;
    Director* director = Director::getInstance();
    ++_frames;
    if (seconds != 1.0 / kFramesPerSecond) _offStepSeconds += seconds - 1.0 / kFramesPerSecond;
    if (director->isAnimating()) director->mainLoop(seconds);  // stopped in the background
    if (_frameObserver) _frameObserver();
}

int GameSession::framesFor(double seconds) {
    // Saturates: a count beyond an int (or not a number) must not wrap to a few frames.
    const double frames = seconds * kFramesPerSecond;
    // Written as a negation so that NaN, for which every comparison is false, also gives 0. At 60
    // frames per second 0.5 s gives 30 frames, and 0.001 s rounds to none.
    if (!(frames > 0)) return 0;
    if (frames >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(std::llround(frames));
}

void GameSession::wait(double seconds) { frames(framesFor(seconds)); }

// Moves the virtual wall clock without running frames; a negative value sets it back.
void GameSession::advanceWallClock(double seconds) { _wallOffset += seconds; }

// ---- input --------------------------------------------------------------------------------------

engine::Vec2 GameSession::toEngine(float x, float y) const { return {x, static_cast<float>(_height) - y}; }

// The same flip as toEngine(), so each undoes the other: at height 1280, y 100 becomes 1180 and
// back.
engine::Vec2 GameSession::toWindow(const engine::Vec2& p) const { return {p.x, static_cast<float>(_height) - p.y}; }

engine::Vec2 GameSession::windowCentreOf(const engine::Node* node) const {
    engine::Rect box = SceneQuery::screenBox(node);
    return toWindow({box.getMidX(), box.getMidY()});
}

void GameSession::touchDown(float x, float y, int id) {
    Director::getInstance()->getEventDispatcher()->touchBegan(id, toEngine(x, y));
}

void GameSession::touchMove(float x, float y, int id) {
    Director::getInstance()->getEventDispatcher()->touchMoved(id, toEngine(x, y));
}

void GameSession::touchUp(float x, float y, int id) {
    Director::getInstance()->getEventDispatcher()->touchEnded(id, toEngine(x, y));
}

void GameSession::tap(float x, float y) {
    touchDown(x, y);
    // One frame passes between press and release, so the game takes a step with the touch held.
    // The effect of the release shows from the next frame on.
    frames(1);
    touchUp(x, y);
}

void GameSession::keyBack() {
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->keyPressed(engine::KeyCode::Back);
    dispatcher->keyReleased(engine::KeyCode::Back);
}

// ---- output -------------------------------------------------------------------------------------

engine::RefPtr<engine::Image> GameSession::renderFrame() const {
    // A canvas of its own leaves the one that drawFrame() reuses untouched.
    engine::PixmanCanvas canvas(_width, _height);
    canvas.clear(engine::Color4B(0, 0, 0, 255));
    Director::getInstance()->drawScene(canvas);
    return engine::RefPtr<engine::Image>(canvas.toImage());
}

const engine::PixmanCanvas& GameSession::drawFrame(int bandThreads) {
    _compositor.setBandThreads(bandThreads);
    _compositor.draw(_width, _height, [](engine::Canvas& canvas) { Director::getInstance()->drawScene(canvas); });
    return *_compositor.frame();
}

bool GameSession::saveFrame(const std::string& path) const {
    engine::RefPtr<engine::Image> image = renderFrame();
    return image && image->saveToFile(path);
}

bool GameSession::openEventLog(const std::string& path, std::string* error) {
    closeEventLog();
    _logError.clear();
    auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Not truncated before it is known to be a regular file; O_NONBLOCK: a FIFO with no reader
    // must not hold the game at the open.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int problem = errno;
        const std::string kind = engine::SafeFile::nonRegularKind(path);
        return refuse(kind.empty() ? std::strerror(problem) : kind + ", not a regular file");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        const std::string kind = engine::SafeFile::nonRegularKind(path);
        return refuse((kind.empty() ? std::string("not a regular file") : kind + ", not a regular file"));
    }
    if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
        const int problem = errno;
        ::close(fd);
        return refuse(std::strerror(problem));
    }
    _log = fd;
    return true;
}

void GameSession::writeEventLog(const std::string& line) {
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(_log, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            _logError = n < 0 ? std::strerror(errno) : "nothing could be written";
            closeEventLog();  // one failure loses the rest: a log with a hole would mislead
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

void GameSession::closeEventLog() {
    if (_log < 0) return;
    if (::close(_log) != 0 && _logError.empty()) _logError = std::strerror(errno);
    _log = -1;
}
