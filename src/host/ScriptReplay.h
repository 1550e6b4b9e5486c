// A headless script (a recording, most often) played in the desktop window for watching.
//
// The script's start lines set up the run (window size, seed, platform methods, the settings the
// game finds); without --data the settings live in a temporary folder, so watching a recording
// never touches the player's own. The script then runs as it would headless, on its own frame
// clock, while the window shows every frame and keeps to the real time the frames stand for (a
// trip to the background, where the game stands still, is not waited out). The player's touches
// do not reach the game; closing the window ends the replay.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "host/ScriptStart.h"

class GameSession;
class ScriptedPlatformHelper;
class TemporaryFolder;

class ScriptReplay {
public:
    ScriptReplay();
    ~ScriptReplay();

    // Reads the script and its start lines, and writes the recorded settings into `dataDir` (a
    // temporary folder when ""); false with `error` set.
    bool load(const std::string& path, const std::string& dataDir, std::string& error);
    const ScriptStart& start() const { return _start; }
    // The settings file the game must use.
    const std::string& settingsFile() const { return _settingsFile; }
    // A platform helper with the script's methods.
    std::unique_ptr<ScriptedPlatformHelper> makeHelper() const;

    // Runs the script on the started `session`; `show` is called after every frame (it draws the
    // frame and reads the window's events). False with `error` set when the script fails.
    bool play(GameSession& session, const std::function<void()>& show, std::string& error);

private:
    void keepTime(const GameSession& session);

    std::string _path, _text, _settingsFile;
    ScriptStart _start;
    std::unique_ptr<TemporaryFolder> _scratch;
    std::chrono::steady_clock::time_point _base;
    double _baseSeconds = 0;
};
