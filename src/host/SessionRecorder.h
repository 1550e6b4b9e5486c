// Writes what happens in the desktop window as a headless script (docs/headless-scripts.md), so
// that `marivellonza --headless --script FILE` plays the same session again, frame for frame.
//
// The file begins with the start lines that shape the run (window size, seed, the platform
// methods and their answers, the settings file the game found), then holds every input at the
// frame it arrived: touches of every finger, the back key, trips to the background, window
// resizes and the callbacks the desktop's platform reported back. Frames of 1/60 s are counted
// into "frames N" lines; a late frame is a "frame S" line of the time it stepped. A comment marks
// each screen switch, so a person can cut a report down to the steps that matter. Lines are
// flushed as they are written, so a crash keeps the session up to its last input.
//
// The window's wall clock is the frame clock (the recording's virtual wall clock), put forward to
// the real time before each trip to the background and back, with a "clock S" line for the jump:
// the game's absence timer sees the real time away, and the replay sees the same.
//
// At the end the recording gets "dump FILE.replay.json" and "shot FILE.replay.png", and the window
// writes FILE.window.json and FILE.window.png of its own last frame beside it, for comparison
// (FILE without its extension).
#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

class GameSession;

class SessionRecorder {
public:
    // A run of 1/60 s frames is written at least once a second of play: a crash loses at most that.
    static constexpr int kMaxFrameRun = 60;

    explicit SessionRecorder(GameSession& session) : _session(session) {}
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Creates (or replaces) the recording; false with `error` set when it cannot be written.
    bool open(const std::string& path, std::string& error);

    // ---- before the game starts -------------------------------------------------------------------
    struct Start {
        int width = 0, height = 0;
        unsigned seed = 0;
        bool simulatedAds = false;
        std::map<std::string, std::string> methods;  // name -> answer ("" void)
        std::string settingsFile;                    // read now: the replay starts from its content
    };
    void writeStart(const Start& start);

    // ---- while the game runs (each is written before the host hands it to the game) ------------
    void frame(double seconds);  // after the frame ran
    void touch(const char* phase, int finger, float x, float y);  // "began", "moved", "ended"
    void keyBack();
    void background();  // also puts the wall clock forward to the real time
    void foreground();  // likewise
    void resize(int width, int height);
    void callback(const std::string& name);
    void event(const nlohmann::json& event);  // engine::Telemetry events: screen switches

    // Writes the closing dump and shot lines and the window's own pair; false when a file failed.
    bool finish();
    const std::string& windowShot() const { return _windowShot; }

    // The shortest decimal that reads back as the same number (script coordinates and steps).
    static std::string number(double value);
    static std::string number(float value);

private:
    void line(const std::string& text);
    void flushFrames();
    void syncWallClock();

    GameSession& _session;
    std::FILE* _file = nullptr;
    std::string _path, _stem;
    std::string _windowShot;
    int _pendingFrames = 0;
    double _wallAdded = 0;  // seconds of "clock" lines so far
    std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
};
