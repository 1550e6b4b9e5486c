/*
 * Interprets a line-based script that drives a game session. runFile() loads the text and
 * runText() feeds it line by line to runLine(), which splits a line into words, finds the command
 * in a table and calls its handler. Handlers check their arguments before they touch the session,
 * and report trouble by storing a message in _error and returning false, which ends the script.
 * Commands that set up the run are accepted only until the first other command, a state kept in
 * _started. Output files are placed relative to _baseDir.
 */
#include "host/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/SafeFile.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "host/GameSession.h"
#include "host/Monkey.h"
#include "host/SceneQuery.h"
#include "host/ScriptStart.h"
#include "platform/PlatformCallbacks.h"

namespace {

// There is no quoting: blanks always separate, so a file name or node path containing a space
// arrives as two arguments.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// The whole word must be a finite number.
bool toNumber(const std::string& word, double& out) {
    // On an empty word strtod stops where it began, which the end test below would take for
    // success.
    if (word.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so an old error would make a good number
    // fail.
    errno = 0;
    out = std::strtod(word.c_str(), &end);
    // Comparing the end refuses trailing text such as "12px"; isfinite refuses "inf" and "nan",
    // which strtod itself accepts.
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(out);
}

bool toCount(const std::string& word, int& out) {
    // Nine digits at most, so the largest value is 999999999, which fits a 32-bit int and cannot
    // overflow atoi. Signs are refused along with other non-digits.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 9) return false;
    out = std::atoi(word.c_str());
    return true;
}

bool onWindowScale(double v) { return std::fabs(v) <= ScriptRunner::kMaxCoordinate; }

// Limits in messages come out short this way: 2.5 prints as "2.5", where std::to_string would give
// "2.500000".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

ScriptRunner::ScriptRunner(GameSession& session, std::string baseDir)
    : _session(session), _baseDir(std::move(baseDir)) {}

// Returns false so that a handler can store its message and leave in one statement.
bool ScriptRunner::fail(const std::string& message) {
    _error = message;
    return false;
}

bool ScriptRunner::runFile(const std::string& path) {
    std::string text;
    const engine::SafeFile::Status status = engine::SafeFile::read(path, engine::SafeFile::kMaxTextBytes, text);
    if (status != engine::SafeFile::Status::Ok)
        return fail("cannot read script " + path + ": " +
                    engine::SafeFile::describe(status, engine::SafeFile::kMaxTextBytes));
    // Replaces the folder given to the constructor, so relative output files land beside the
    // script.
    _baseDir = std::filesystem::path(path).parent_path().string();
    return runText(text, path);
}

bool ScriptRunner::runText(const std::string& text, const std::string& name) {
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the
    // first command.
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? text.substr(kByteOrderMark.size())
                                                                                      : text);
    std::string line;
    int number = 0;
    // A stop request is looked at between lines only, and ends the script as a success, not as an
    // error.
    while (std::getline(in, line) && !_session.stopRequested()) {
        // Blank lines and comments count too, so the number in an error message matches what an
        // editor shows.
        ++number;
        // getline leaves the carriage return of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto first = line.find_first_not_of(" \t");
        // Only a # that starts the line makes a comment; further on it is part of an argument.
        if (first == std::string::npos || line[first] == '#') continue;
        if (!runLine(line)) {
            // The handlers know nothing of lines, so the place is put in front here, as in
            // "a.txt:12: unknown command "jump"".
            _error = name + ":" + std::to_string(number) + ": " + _error;
            return false;
        }
    }
    return true;
}

// Every command of the language: its name, the arguments its usage line shows, and the method
// that runs it. A handler that refuses its arguments answers usage(call), which prints
// "usage: NAME ARGUMENTS" from this table.
const std::vector<ScriptRunner::Command>& ScriptRunner::commands() {
    // Static, like the table, so both are built once, on the first call, and the reference handed
    // out stays valid.
    static const std::string fingered = "X Y [FINGER 0.." + std::to_string(kMaxFinger) + "]";
    static const std::vector<Command> table = {
        {"wait", "SECONDS", &ScriptRunner::runWait},
        {"clock", "SECONDS", &ScriptRunner::runClock},
        {"monkey", "EVENTS SEED", &ScriptRunner::runMonkey},
        {"frame", "SECONDS", &ScriptRunner::runFrame},
        {"resize", "WxH, each side 1.." + std::to_string(engine::Image::kMaxSide), &ScriptRunner::runResize},
        {"frames", "COUNT", &ScriptRunner::runFrames},
        {"down", fingered, &ScriptRunner::runTouch},
        {"move", fingered, &ScriptRunner::runTouch},
        {"up", fingered, &ScriptRunner::runTouch},
        {"tap", "X Y", &ScriptRunner::runTouch},
        {"tapnode", "PATH", &ScriptRunner::runTapNode},
        {"drag", "FROM TO SECONDS", &ScriptRunner::runDrag},
        {"key", "back", &ScriptRunner::runKey},
        {"background", "", &ScriptRunner::runLifecycle},
        {"foreground", "", &ScriptRunner::runLifecycle},
        {"platform", "CALLBACK", &ScriptRunner::runPlatform},
        {"shot", "FILE.png", &ScriptRunner::runShot},
        {"dump", "FILE.json", &ScriptRunner::runDump},
    };
    return table;
}

bool ScriptRunner::runLine(const std::string& line) {
    std::vector<std::string> w = words(line);
    if (w.empty()) return true;
    // Counts lines that hold a command, including start lines and ones that then fail.
    ++_linesRun;
    const std::string& cmd = w[0];

    if (ScriptStart::isStartCommand(cmd)) {
        // The host applied them before the game started; here they are only checked.
        if (_started) return fail(cmd + " sets up the run: it belongs at the top of the script, before every other command");
        // A throwaway object: what it reads is dropped, and only the verdict and the message are
        // used.
        ScriptStart start;
        return start.readLine(w, line, _error);
    }
    // Set before the lookup and never cleared here, so from now on a start command is refused.
    _started = true;

    for (const Command& command : commands()) {
        if (command.name != cmd) continue;
        // The command's own name is left out, so args[0] is the first argument.
        const Call call{command, std::vector<std::string>(w.begin() + 1, w.end())};
        return (this->*command.run)(call);
    }
    return fail("unknown command \"" + cmd + "\"");
}

bool ScriptRunner::usage(const Call& call) {
    const Command& command = call.command;
    return fail("usage: " + command.name + (command.arguments.empty() ? "" : " " + command.arguments));
}

// wait and clock: one number of seconds from 0 to `most`.
bool ScriptRunner::readSeconds(const Call& call, double most, double& seconds) {
    // toNumber must come before the sign test, as it is what fills in `seconds`.
    if (call.args.size() != 1 || !toNumber(call.args[0], seconds) || seconds < 0) return usage(call);
    if (seconds > most)
        return fail(call.command.name + " takes at most " + number(most) + " seconds, got " + call.args[0]);
    return true;
}

bool ScriptRunner::runWait(const Call& call) {
    double seconds = 0;
    if (!readSeconds(call, kMaxWaitSeconds, seconds)) return false;
    _session.wait(seconds);
    return true;
}

bool ScriptRunner::runClock(const Call& call) {
    double seconds = 0;
    if (!readSeconds(call, kMaxClockSeconds, seconds)) return false;
    _session.advanceWallClock(seconds);
    return true;
}

bool ScriptRunner::runMonkey(const Call& call) {
    int events = 0, seed = 0;
    if (call.args.size() != 2 || !toCount(call.args[0], events) || !toCount(call.args[1], seed)) return usage(call);
    if (events > kMaxMonkeyEvents)
        return fail("monkey takes at most " + std::to_string(kMaxMonkeyEvents) + " events, got " + call.args[0]);
    // A fresh Monkey for each command, so its random sequence depends on the seed given here and
    // not on earlier monkey lines.
    Monkey monkey(_session, static_cast<uint32_t>(seed));
    monkey.run(events);
    engine::Log::write("monkey", monkey.summary());
    return true;
}

bool ScriptRunner::runFrame(const Call& call) {
    double seconds = 0;
    // Zero is refused here, unlike for wait and clock: a frame has to take some time.
    if (call.args.size() != 1 || !toNumber(call.args[0], seconds) || !(seconds > 0)) return usage(call);
    if (seconds > kMaxFrameSeconds)
        return fail("frame takes at most " + number(kMaxFrameSeconds) + " seconds, got " + call.args[0]);
    _session.frame(seconds);
    return true;
}

bool ScriptRunner::runResize(const Call& call) {
    int width = 0, height = 0;
    // With a wrong number of arguments this is an empty string, which has no x and so ends in the
    // usage message. The reference keeps the temporary alive to the end of the function.
    const std::string& size = call.args.size() == 1 ? call.args[0] : std::string();
    const std::size_t x = size.find('x');
    // "540x960" splits at index 3 into 540 and 960. A second x, as in "540x960x2", stays in the
    // height and makes toCount refuse it.
    if (x == std::string::npos || !toCount(size.substr(0, x), width) || !toCount(size.substr(x + 1), height) ||
        width < 1 || height < 1 || width > engine::Image::kMaxSide || height > engine::Image::kMaxSide)
        return usage(call);
    _session.resize(width, height);
    return true;
}

bool ScriptRunner::runFrames(const Call& call) {
    int count = 0;
    // A count of 0 is accepted and passed on.
    if (call.args.size() != 1 || !toCount(call.args[0], count)) return usage(call);
    if (count > kMaxFrames) return fail("frames takes at most " + std::to_string(kMaxFrames) + ", got " + call.args[0]);
    _session.frames(count);
    return true;
}

// down, move, up and tap: a point in window pixels, and for all but tap an optional finger.
bool ScriptRunner::runTouch(const Call& call) {
    const std::string& cmd = call.command.name;
    const std::vector<std::string>& args = call.args;
    double x = 0, y = 0;
    int finger = 0;
    // A finger other than the first is named after the point (not for tap).
    const bool fingerGiven = args.size() == 3 && cmd != "tap";
    // The number of arguments is tested first, so args[0] and args[1] are read only when they
    // exist. A tap with three arguments fails here because fingerGiven is false.
    if ((args.size() != 2 && !fingerGiven) || !toNumber(args[0], x) || !toNumber(args[1], y) ||
        (fingerGiven && (!toCount(args[2], finger) || finger > kMaxFinger)))
        return usage(call);
    // Checked while still double, before the values are narrowed to float.
    if (!onWindowScale(x) || !onWindowScale(y))
        return fail(cmd + " wants coordinates within " + number(kMaxCoordinate) + " pixels");
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (cmd == "down") _session.touchDown(fx, fy, finger);
    else if (cmd == "move") _session.touchMove(fx, fy, finger);
    else if (cmd == "up") _session.touchUp(fx, fy, finger);
    else _session.tap(fx, fy);
    return true;
}

bool ScriptRunner::runTapNode(const Call& call) {
    engine::Vec2 at;
    if (call.args.size() != 1) return usage(call);
    // No message is set here, since point() has already stored its own.
    if (!point(call.args[0], at)) return false;
    _session.tap(at.x, at.y);
    return true;
}

bool ScriptRunner::runDrag(const Call& call) {
    engine::Vec2 from, to;
    double seconds = 0;
    if (call.args.size() != 3 || !toNumber(call.args[2], seconds) || seconds < 0) return usage(call);
    if (seconds > kMaxWaitSeconds)
        return fail("drag takes at most " + number(kMaxWaitSeconds) + " seconds, got " + call.args[2]);
    // Both ends are looked up before the finger goes down, so the target is where the node stood
    // at the start, even if the drag moves it.
    if (!point(call.args[0], from) || !point(call.args[1], to)) return false;
    return drag(from, to, seconds);
}

bool ScriptRunner::runKey(const Call& call) {
    if (call.args.size() != 1 || call.args[0] != "back") return usage(call);
    _session.keyBack();
    return true;
}

bool ScriptRunner::runLifecycle(const Call& call) {
    // background and foreground share this handler, and the table entry's name tells them apart.
    if (!call.args.empty()) return usage(call);
    if (call.command.name == "background") _session.background();
    else _session.foreground();
    return true;
}

bool ScriptRunner::runPlatform(const Call& call) {
    if (call.args.size() != 1) return usage(call);
    return deliverCallback(call.args[0]);
}

bool ScriptRunner::runShot(const Call& call) {
    if (call.args.size() != 1) return usage(call);
    // The session's saveFrame only reports success or failure, so the message names the resolved
    // path to show where the file was meant to go.
    if (!_session.saveFrame(resolve(call.args[0]))) return fail("cannot write screenshot " + resolve(call.args[0]));
    return true;
}

bool ScriptRunner::runDump(const Call& call) {
    if (call.args.size() != 1) return usage(call);
    return writeDump(call.args[0]);
}

// Takes either "X,Y" in window pixels or a node path. "270,480" is a point; a word with a comma
// but without two numbers around it, such as "menu,left", is searched for as a path.
bool ScriptRunner::point(const std::string& word, engine::Vec2& out) {
    auto comma = word.find(',');
    double x = 0, y = 0;
    if (comma != std::string::npos && toNumber(word.substr(0, comma), x) && toNumber(word.substr(comma + 1), y)) {
        if (!onWindowScale(x) || !onWindowScale(y))
            return fail("\"" + word + "\": coordinates must be within " + number(kMaxCoordinate) + " pixels");
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    engine::Node* node = SceneQuery::findByPath(engine::Director::getInstance()->getRunningScene(), word);
    if (!node) return fail("no node matches \"" + word + "\"");
    // The centre is taken at this moment; a node that moves afterwards is not followed.
    out = _session.windowCentreOf(node);
    return true;
}

bool ScriptRunner::drag(const engine::Vec2& from, const engine::Vec2& to, double seconds) {
    // At least one step, so that even a drag of 0 seconds has a frame between touching down and
    // lifting.
    int steps = std::max(1, GameSession::framesFor(seconds));
    _session.touchDown(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        _session.frames(1);
        // With 4 steps from x 0 to x 100 the moves go to 25, 50, 75 and 100, each after one frame.
        // The last fraction is exactly 1, and the finger lifts at the target with no further
        // frame.
        float f = static_cast<float>(i) / static_cast<float>(steps);
        _session.touchMove(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
    }
    _session.touchUp(to.x, to.y);
    return true;
}

bool ScriptRunner::deliverCallback(const std::string& name) {
    if (!PlatformCallbacks::isKnown(name)) return fail("unknown platform callback \"" + name + "\"");
    // The device delivers callbacks from its own threads; the bridge must queue them.
    std::thread device([name] { PlatformCallbacks::deliver(name); });
    // Waiting here means delivery has returned before the next script line runs, which keeps the
    // order of events the same in every run.
    device.join();
    return true;
}

// With base folder "/tmp/run", "a.png" becomes "/tmp/run/a.png". With an empty base the name is
// left relative to the working directory.
std::string ScriptRunner::resolve(const std::string& file) const {
    std::filesystem::path path(file);
    if (path.is_absolute() || _baseDir.empty()) return file;
    return (std::filesystem::path(_baseDir) / path).string();
}

bool ScriptRunner::writeDump(const std::string& file) {
    // The whole dump is built in memory before the write begins.
    if (!engine::SafeFile::writeAtomically(resolve(file), SceneQuery::dumpGame().dump(2) + "\n"))
        return fail("cannot write dump " + resolve(file));
    return true;
}
