// The game as a host runs it: boots the engine and the game with a window size, safe area,
// settings file, resource folder, platform helper and audio backend, then drives it frame by
// frame and turns host input (window pixels, origin top-left as on a phone screen) into engine
// input (origin bottom-left).
//
// Frames are whole steps of 1/60 s. The session counts its own frames: they go on while the game
// is in the background (the director's loop is stopped then), so time passes for the wall clock
// as it does on a phone. With a virtual wall clock, the game reads
//   wallStart + floor(frames / 60) + seconds added by advanceWallClock().
//
// One session per process at a time; ending it puts every engine and game singleton back to its
// first-use state (the test reset hooks), so a test can boot a fresh game afterwards.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/FrameCompositor.h"
#include "engine/render/PixmanCanvas.h"
#include "platform/PlatformHelper.h"

namespace engine {
class Application;
class Image;
class Node;
}  // namespace engine

enum class AudioOutput { Recording, Device };

struct SessionConfig {
    int width = 540, height = 960;  // window pixels
    int safeTop = 0;                // pixels hidden under a notch at the top
    std::string settingsFile;       // the settings store; "" leaves the engine's default
    std::string resourceDir;        // "" leaves the engine's default
    unsigned seed = 1;
    bool fixedSeed = true;          // false: seeded from the wall clock, as on a device
    bool virtualWall = true;        // false: the system clock
    int64_t wallStart = 1767225600; // 2026-01-01T00:00:00Z
    AudioOutput audio = AudioOutput::Recording;
    bool keepEvents = true;         // keep recorded events in memory for events()
};

class GameSession {
public:
    static constexpr int kFramesPerSecond = 60;

    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // ---- life -----------------------------------------------------------------------------------
    // Resets the engine, applies `config`, installs `helper` (null: no platform methods) and
    // launches the game's application. False when the game refused to launch.
    bool start(const SessionConfig& config, std::unique_ptr<PlatformHelper> helper);
    // Ends the game and resets every singleton. Called by the destructor too.
    void stop();
    bool isStarted() const { return _app != nullptr; }
    void background();   // cancels touches, then the application's background event
    void foreground();
    void resize(int width, int height);  // a new window size in pixels

    // ---- time -----------------------------------------------------------------------------------
    void frames(int count);
    void wait(double seconds);  // rounded to whole frames
    static int framesFor(double seconds);
    void advanceWallClock(double seconds);
    long long frameCount() const { return _frames; }
    // Called after every frame that frames() runs (tests that look at each frame); null for none.
    void setFrameObserver(std::function<void()> observer) { _frameObserver = std::move(observer); }
    double seconds() const { return static_cast<double>(_frames) / kFramesPerSecond; }

    // ---- input (window pixels, origin top-left) ------------------------------------------------
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void tap(float x, float y);  // down, one frame, up
    void keyBack();
    engine::Vec2 toEngine(float x, float y) const;
    engine::Vec2 toWindow(const engine::Vec2& enginePoint) const;
    // Centre of a node's on-screen box, in window pixels (origin top-left).
    engine::Vec2 windowCentreOf(const engine::Node* node) const;

    // ---- output ---------------------------------------------------------------------------------
    // The current frame drawn by the compositor at the window size (null if there is none).
    // The caller holds the reference it gets.
    engine::RefPtr<engine::Image> renderFrame() const;
    bool saveFrame(const std::string& path) const;
    // Brings the frame the session keeps up to date with the scene (redrawing only what changed
    // since the last call, see engine::FrameCompositor), with `bandThreads` threads; the pixels
    // are opaque a8r8g8b8, ready to upload. Valid until the next call; frameDamage() tells which
    // boxes changed.
    const engine::PixmanCanvas& drawFrame(int bandThreads);
    const engine::DamageRegion& frameDamage() const { return _compositor.damage(); }
    // Every drawFrame clears and draws the whole frame (for comparison and measurement).
    void setFullRedraw(bool on) { _compositor.setFullRedraw(on); }
    bool isFullRedraw() const { return _compositor.isFullRedraw(); }
    // Events recorded through engine::Telemetry since start, and an optional JSON-lines copy.
    const std::vector<nlohmann::json>& events() const { return _events; }
    void clearEvents() { _events.clear(); }
    bool openEventLog(const std::string& path);

    int width() const { return _width; }
    int height() const { return _height; }

    // Puts the engine, the game's singletons, the platform helper and the clocks back to defaults.
    static void resetEverything();

private:
    int64_t virtualWallSeconds() const;
    static void useResourceFonts();

    std::unique_ptr<engine::Application> _app;
    int _width = 540, _height = 960, _safeTop = 0;
    bool _keepEvents = true;
    long long _frames = 0;
    double _wallOffset = 0;
    int64_t _wallStart = 0;
    std::vector<nlohmann::json> _events;
    std::ofstream _log;
    std::function<void()> _frameObserver;
    engine::FrameCompositor _compositor;  // the window's frame, redrawn where it changed
};
