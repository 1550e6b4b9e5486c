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
    // One frame of `seconds` instead of 1/60 s (a window frame that came late); the game's actions
    // and the wall clock move by that much.
    void frame(double seconds);
    void wait(double seconds);  // rounded to whole frames
    static int framesFor(double seconds);
    void advanceWallClock(double seconds);
    long long frameCount() const { return _frames; }
    double seconds() const { return static_cast<double>(_frames) / kFramesPerSecond + _offStepSeconds; }

    // ---- hooks for hosts ------------------------------------------------------------------------
    // Called after every frame (a window that plays a script shows each frame and keeps time).
    void setFrameObserver(std::function<void()> observer) { _frameObserver = std::move(observer); }
    // Sees every engine::Telemetry event (screen switches, sounds, platform calls); set it before start().
    void setEventObserver(std::function<void(const nlohmann::json&)> observer) { _eventObserver = std::move(observer); }
    // Makes frames() return at once from now on, so that a long script ends early (a closed window).
    void requestStop() { _stopRequested = true; }
    bool stopRequested() const { return _stopRequested; }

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
    // drawFrame draws straight into `pixels` (the window's own memory, w x h words, rows top first)
    // while the session's size is w x h; null: into the session's own frame. After the host drew
    // over that memory itself, redrawWholeFrame() has the next drawFrame draw every pixel again.
    void drawFrameInto(uint32_t* pixels, int width, int height) { _compositor.drawInto(pixels, width, height); }
    void redrawWholeFrame() { _compositor.invalidate(); }
    // Commands of the last drawFrame taken from the compositor's kept still layers (0: none).
    std::size_t frameStillLayerCommands() const { return _compositor.stillLayerCommands(); }
    // Every drawFrame clears and draws the whole frame (for comparison and measurement).
    void setFullRedraw(bool on) { _compositor.setFullRedraw(on); }
    bool isFullRedraw() const { return _compositor.isFullRedraw(); }
    // Events recorded through engine::Telemetry since start, and an optional JSON-lines copy.
    const std::vector<nlohmann::json>& events() const { return _events; }
    void clearEvents() { _events.clear(); }
    // Opens (truncates or creates) the JSON-lines copy at `path`. Only a regular file is written:
    // a FIFO, a device or a folder is refused at once (never waited on) and `error` says what it is.
    bool openEventLog(const std::string& path, std::string* error = nullptr);
    // Why the log lost lines ("No space left on device"), or "" while every line was written.
    // After a failure nothing more is written to it.
    const std::string& eventLogError() const { return _logError; }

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
    double _offStepSeconds = 0;  // what frames of another length than 1/60 s added or took
    double _wallOffset = 0;
    int64_t _wallStart = 0;
    std::vector<nlohmann::json> _events;
    void closeEventLog();
    void writeEventLog(const std::string& line);

    int _log = -1;          // descriptor of the JSON-lines copy
    std::string _logError;  // the first write failure
    engine::FrameCompositor _compositor;  // the window's frame, redrawn where it changed
    std::function<void()> _frameObserver;
    std::function<void(const nlohmann::json&)> _eventObserver;
    bool _stopRequested = false;
};
