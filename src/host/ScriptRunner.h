// Runs a headless script against a game session: one command a line, executed in order on the
// virtual clock. Blank lines and lines starting with # are skipped, and so is a UTF-8 byte-order
// mark at the start of the text. The first unknown or malformed
// command, value over its maximum, node path that matches nothing or file that cannot be written
// stops the run; error() then says "<script>:<line>: <what>".
//
// Commands (coordinates in window pixels, origin top-left; S in seconds, N a frame count):
//   size WxH | seed N | method NAME ["ANSWER"] | settings {...}   (start lines, see ScriptStart.h:
//                       the host applies them before the game starts; here they are only checked)
//   wait S | frames N | frame S | resize WxH
//   down X Y [FINGER] | move X Y [FINGER] | up X Y [FINGER] | tap X Y | tapnode PATH
//   drag FROM TO S      (FROM and TO: a node PATH or X,Y; one move per frame)
//   key back | background | foreground | clock S | platform CALLBACK
//   shot FILE.png | dump FILE.json
//   monkey N SEED       N events of seeded random play (see Monkey.h); the summary is logged
// Relative file names are taken from the script's own folder, so a script writes to the same
// place wherever it is started from.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class GameSession;

class ScriptRunner {
public:
    // The most one command may ask for; more is refused as a fault of the script.
    static constexpr double kMaxWaitSeconds = 3600;   // wait, drag: an hour of frames
    static constexpr int kMaxFrames = 216000;         // frames: the same hour
    static constexpr double kMaxFrameSeconds = 1;     // frame: one late frame of at most a second
    static constexpr int kMaxFinger = 99;             // down, move, up: fingers 0..99
    static constexpr double kMaxClockSeconds = 3155760000.0;  // clock: a hundred years
    static constexpr double kMaxCoordinate = 1e6;     // window pixels, either way
    static constexpr int kMaxMonkeyEvents = 10000000; // monkey: a night of random play

    // `baseDir` resolves relative file names ("" = the working directory).
    ScriptRunner(GameSession& session, std::string baseDir);

    // Reads and runs the file; relative names in it resolve against its folder.
    bool runFile(const std::string& path);
    // Runs script text; `name` labels error messages.
    bool runText(const std::string& text, const std::string& name = "script");
    // Runs one command line (no comment or blank handling); false with error() set on failure.
    bool runLine(const std::string& line);
    const std::string& error() const { return _error; }
    int linesRun() const { return _linesRun; }

private:
    // --- The command table (see commands() in the source) ---
    struct Command;
    struct Call {
        const Command& command;
        std::vector<std::string> args;  // the words after the command name
    };
    using Handler = bool (ScriptRunner::*)(const Call&);
    struct Command {
        std::string name;
        std::string arguments;  // as the usage line shows them, "" for none
        Handler run;
    };
    static const std::vector<Command>& commands();
    bool usage(const Call& call);  // fails with "usage: NAME ARGUMENTS"
    bool readSeconds(const Call& call, double most, double& seconds);

    bool runWait(const Call& call);
    bool runClock(const Call& call);
    bool runMonkey(const Call& call);
    bool runFrame(const Call& call);
    bool runResize(const Call& call);
    bool runFrames(const Call& call);
    bool runTouch(const Call& call);  // down, move, up, tap
    bool runTapNode(const Call& call);
    bool runDrag(const Call& call);
    bool runKey(const Call& call);
    bool runLifecycle(const Call& call);  // background, foreground
    bool runPlatform(const Call& call);
    bool runShot(const Call& call);
    bool runDump(const Call& call);

    bool fail(const std::string& message);
    bool point(const std::string& word, engine::Vec2& out);  // PATH or X,Y in window pixels
    std::string resolve(const std::string& file) const;
    bool drag(const engine::Vec2& from, const engine::Vec2& to, double seconds);
    bool deliverCallback(const std::string& name);
    bool writeDump(const std::string& file);

    GameSession& _session;
    std::string _baseDir;
    std::string _error;
    int _linesRun = 0;
    bool _started = false;  // a command other than a start line has run
};
