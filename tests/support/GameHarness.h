// Boots the real game headless for a test: fresh singletons, the recording audio backend, a
// temporary settings file, the scripted platform helper, a window size and safe area, then
// createGameApplication() launched on the virtual clock. Input is in window pixels with the
// origin top-left, as on a phone screen; node paths are "a/b/c" (see SceneQuery).
//
//   GameHarness game;                       // 540 x 960, seed 1, no platform methods
//   game.platform().setMethod("getBannerHeight", "50");   // before launch(): use Options.launch
//   game.wait(7.5);
//   ASSERT_TRUE(game.tapNode("start"));
//   EXPECT_EQ(game.platform().callCount("showBanner"), 1);
//
// The destructor ends the game and resets every singleton, so cases do not leak into each other.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/GameSession.h"
#include "host/ScriptedPlatformHelper.h"

namespace engine {
class Node;
}

class GameHarness {
public:
    struct Options {
        int width = 540, height = 960;
        int safeTop = 0;
        unsigned seed = 1;
        // Methods that exist and their answers, as in a --platform file: {"getLanguage": "9"}.
        nlohmann::json platform = nlohmann::json::object();
        // Settings to find at the first start (written to the settings file before launch).
        std::string settingsJson;
        bool launch = true;  // false: call launch() yourself after configuring platform()
        // Another resource folder (empty: the built one), e.g. one with a picture taken out.
        std::string resourceDir;
    };

    GameHarness();
    explicit GameHarness(const Options& options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // ---- life ---------------------------------------------------------------------------------
    bool launch();
    // Ends this run and starts the game again on the same settings file (a second start).
    bool relaunch();
    void background() { _session.background(); }
    void foreground() { _session.foreground(); }

    // ---- time ---------------------------------------------------------------------------------
    void frames(int count);
    void wait(double seconds) { frames(GameSession::framesFor(seconds)); }
    // Runs `observer` after every `every` frames that frames() and wait() run (a layout check on
    // the moving scene, say); an empty observer stops it.
    void observeFrames(std::function<void()> observer, int every);
    void clock(double seconds) { _session.advanceWallClock(seconds); }
    double seconds() const { return _session.seconds(); }

    // ---- input --------------------------------------------------------------------------------
    void tap(float x, float y) { _session.tap(x, y); }
    void down(float x, float y) { _session.touchDown(x, y); }
    void move(float x, float y) { _session.touchMove(x, y); }
    void up(float x, float y) { _session.touchUp(x, y); }
    // Taps the centre of the node's on-screen box; false when the path matches nothing.
    bool tapNode(const std::string& path);
    // Drags between two nodes' centres over `seconds`, one move per frame.
    bool dragNode(const std::string& from, const std::string& to, double seconds);
    void keyBack() { _session.keyBack(); }
    // A native callback as the device sends it: from another thread, run at the next frame.
    void platformCallback(const std::string& name);

    // ---- looking ------------------------------------------------------------------------------
    engine::Node* node(const std::string& path) const;
    nlohmann::ordered_json dump() const;
    // Every event recorded since launch ({"t": .., "call": "showBanner"}, {"t": .., "sound": ..}).
    const std::vector<nlohmann::json>& events() const { return _session.events(); }
    // The values of events of one kind, in order (e.g. events("call")).
    std::vector<nlohmann::json> events(const std::string& kind) const;
    // How many "sound" events of one kind ("music", "effect", "volume", "stopAll", ...) were recorded.
    int soundCount(const std::string& what) const;
    // The "sound" events of one kind, whole (with "file", "loop", "volume", ...).
    std::vector<nlohmann::json> sounds(const std::string& what) const;
    ScriptedPlatformHelper& platform() { return *_platform; }
    GameSession& session() { return _session; }
    const std::string& settingsFile() const { return _settingsFile; }
    // Runs headless-script lines (e.g. "tapnode start\nwait 1"); fails the test on an error.
    bool script(const std::string& text);

private:
    SessionConfig config() const;

    Options _options;
    GameSession _session;
    std::string _dir;
    std::string _settingsFile;
    std::unique_ptr<ScriptedPlatformHelper> _pendingPlatform;
    std::function<void()> _observer;
    int _observeEvery = 1, _sinceObserved = 0;
    ScriptedPlatformHelper* _platform = nullptr;
};
