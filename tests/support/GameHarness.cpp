/*
 * Runs a game session for a test from a temporary folder that holds its settings file. A platform
 * helper is prepared first and handed to the session at launch, while a plain pointer to it stays
 * behind for the test to use. Relaunching passes a copy of that helper to the next run, and both
 * runs share the same settings file. Frames, input and node lookups then act on the running
 * session, with scripts and drags going through the script runner.
 */
#include "support/GameHarness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "host/HostPaths.h"
#include "host/SceneQuery.h"
#include "host/ScriptRunner.h"
#include "platform/PlatformCallbacks.h"

GameHarness::GameHarness() : GameHarness(Options()) {}

GameHarness::GameHarness(const Options& options) : _options(options) {
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and not
    // a string literal.
    char pattern[] = "/tmp/mv-harness-XXXXXX";
    if (char* made = mkdtemp(pattern)) _dir = made;
    _settingsFile = _dir + "/settings.json";
    if (!options.settingsJson.empty()) std::ofstream(_settingsFile) << options.settingsJson;

    _pendingPlatform = std::make_unique<ScriptedPlatformHelper>();
    std::string error;
    EXPECT_TRUE(_pendingPlatform->loadJson(options.platform.dump(), error)) << error;
    // Set before any launch, so that platform() can already be configured when options.launch is
    // false.
    _platform = _pendingPlatform.get();
    if (options.launch) {
        EXPECT_TRUE(launch()) << "the game did not launch";
    }
}

GameHarness::~GameHarness() {
    _session.stop();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, error);
}

SessionConfig GameHarness::config() const {
    SessionConfig config;
    config.width = _options.width;
    config.height = _options.height;
    config.safeTop = _options.safeTop;
    config.seed = _options.seed;
    config.settingsFile = _settingsFile;
    config.resourceDir = _options.resourceDir.empty() ? HostPaths::resourceDir() : _options.resourceDir;
    return config;
}

bool GameHarness::launch() {
    // relaunch() comes back here after stopping the session, so this relies on stop() clearing
    // isStarted().
    if (_session.isStarted()) return relaunch();
    if (!_pendingPlatform) _pendingPlatform = std::make_unique<ScriptedPlatformHelper>();
    _platform = _pendingPlatform.get();
    // The move leaves _pendingPlatform null; _platform still points at the helper, now owned by
    // the session.
    return _session.start(config(), std::move(_pendingPlatform));
}

bool GameHarness::relaunch() {
    // Keep the methods (not the calls) for the next run; the session owns the current helper.
    auto next = std::make_unique<ScriptedPlatformHelper>(*_platform);
    next->clearCalls();
    // The copy above must come first, as stopping may end the helper that _platform points to.
    _session.stop();
    _pendingPlatform = std::move(next);
    return launch();
}

bool GameHarness::tapNode(const std::string& path) {
    engine::Node* target = node(path);
    if (!target) return false;
    engine::Vec2 at = _session.windowCentreOf(target);
    _session.tap(at.x, at.y);
    return true;
}

bool GameHarness::dragNode(const std::string& from, const std::string& to, double seconds) {
    return script("drag " + from + " " + to + " " + std::to_string(seconds));
}

void GameHarness::platformCallback(const std::string& name) {
    std::thread device([name] { PlatformCallbacks::deliver(name); });
    // Joining means the delivery call has returned before the test runs its next frame.
    device.join();
}

engine::Node* GameHarness::node(const std::string& path) const {
    return SceneQuery::findByPath(engine::Director::getInstance()->getRunningScene(), path);
}

nlohmann::ordered_json GameHarness::dump() const { return SceneQuery::dumpGame(); }

std::vector<nlohmann::json> GameHarness::events(const std::string& kind) const {
    std::vector<nlohmann::json> values;
    for (const auto& event : _session.events())
        if (event.contains(kind)) values.push_back(event[kind]);
    return values;
}

bool GameHarness::script(const std::string& text) {
    ScriptRunner runner(_session, _dir);
    bool ok = runner.runText(text, "harness");
    EXPECT_TRUE(ok) << runner.error();
    return ok;
}

std::vector<nlohmann::json> GameHarness::sounds(const std::string& what) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& e : events())
        if (e.contains("sound") && e["sound"] == what) found.push_back(e);
    return found;
}

int GameHarness::soundCount(const std::string& what) const { return static_cast<int>(sounds(what).size()); }

void GameHarness::frames(int count) {
    if (!_observer) {
        _session.frames(count);
        return;
    }
    for (int i = 0; i < count; ++i) {
        _session.frames(1);
        // The count carries over between calls: with every = 3, frames(2) twice runs the observer
        // once, after the third frame, and leaves a count of 1.
        if (++_sinceObserved >= _observeEvery) {
            _sinceObserved = 0;
            _observer();
        }
    }
}

void GameHarness::observeFrames(std::function<void()> observer, int every) {
    _observer = std::move(observer);
    _observeEvery = every < 1 ? 1 : every;
    _sinceObserved = 0;
}
