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

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// The whole word must be a finite number.
bool toNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(out);
}

bool toCount(const std::string& word, int& out) {
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 9) return false;
    out = std::atoi(word.c_str());
    return true;
}

bool onWindowScale(double v) { return std::fabs(v) <= ScriptRunner::kMaxCoordinate; }

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

ScriptRunner::ScriptRunner(GameSession& session, std::string baseDir)
    : _session(session), _baseDir(std::move(baseDir)) {}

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
    while (std::getline(in, line) && !_session.stopRequested()) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        if (!runLine(line)) {
            _error = name + ":" + std::to_string(number) + ": " + _error;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::runLine(const std::string& line) {
    std::vector<std::string> w = words(line);
    if (w.empty()) return true;
    ++_linesRun;
    const std::string& cmd = w[0];
    const std::size_t args = w.size() - 1;
    auto usage = [&](const char* form) { return fail("usage: " + std::string(form)); };

    if (ScriptStart::isStartCommand(cmd)) {
        // The host applied them before the game started; here they are only checked.
        if (_started) return fail(cmd + " sets up the run: it belongs at the top of the script, before every other command");
        ScriptStart start;
        return start.readLine(w, line, _error);
    }
    _started = true;

    if (cmd == "wait" || cmd == "clock") {
        double seconds = 0;
        if (args != 1 || !toNumber(w[1], seconds) || seconds < 0) return usage(cmd == "wait" ? "wait SECONDS" : "clock SECONDS");
        const double most = cmd == "wait" ? kMaxWaitSeconds : kMaxClockSeconds;
        if (seconds > most) return fail(cmd + " takes at most " + number(most) + " seconds, got " + w[1]);
        if (cmd == "wait") _session.wait(seconds);
        else _session.advanceWallClock(seconds);
        return true;
    }
    if (cmd == "monkey") {
        int events = 0, seed = 0;
        if (args != 2 || !toCount(w[1], events) || !toCount(w[2], seed)) return usage("monkey EVENTS SEED");
        if (events > kMaxMonkeyEvents)
            return fail("monkey takes at most " + std::to_string(kMaxMonkeyEvents) + " events, got " + w[1]);
        Monkey monkey(_session, static_cast<uint32_t>(seed));
        monkey.run(events);
        engine::Log::write("monkey", monkey.summary());
        return true;
    }
    if (cmd == "frame") {
        double seconds = 0;
        if (args != 1 || !toNumber(w[1], seconds) || !(seconds > 0)) return usage("frame SECONDS");
        if (seconds > kMaxFrameSeconds)
            return fail("frame takes at most " + number(kMaxFrameSeconds) + " seconds, got " + w[1]);
        _session.frame(seconds);
        return true;
    }
    if (cmd == "resize") {
        int width = 0, height = 0;
        const std::size_t x = args == 1 ? w[1].find('x') : std::string::npos;
        if (x == std::string::npos || !toCount(w[1].substr(0, x), width) || !toCount(w[1].substr(x + 1), height) ||
            width < 1 || height < 1 || width > engine::Image::kMaxSide || height > engine::Image::kMaxSide)
            return fail("usage: resize WxH, each side 1.." + std::to_string(engine::Image::kMaxSide));
        _session.resize(width, height);
        return true;
    }
    if (cmd == "frames") {
        int count = 0;
        if (args != 1 || !toCount(w[1], count)) return usage("frames COUNT");
        if (count > kMaxFrames) return fail("frames takes at most " + std::to_string(kMaxFrames) + ", got " + w[1]);
        _session.frames(count);
        return true;
    }
    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
        double x = 0, y = 0;
        int finger = 0;
        // A finger other than the first is named after the point (not for tap).
        const bool fingerGiven = args == 3 && cmd != "tap";
        if ((args != 2 && !fingerGiven) || !toNumber(w[1], x) || !toNumber(w[2], y) ||
            (fingerGiven && (!toCount(w[3], finger) || finger > kMaxFinger)))
            return fail(cmd == "tap" ? std::string("usage: tap X Y")
                                     : "usage: " + cmd + " X Y [FINGER 0.." + std::to_string(kMaxFinger) + "]");
        if (!onWindowScale(x) || !onWindowScale(y))
            return fail(cmd + " wants coordinates within " + number(kMaxCoordinate) + " pixels");
        float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (cmd == "down") _session.touchDown(fx, fy, finger);
        else if (cmd == "move") _session.touchMove(fx, fy, finger);
        else if (cmd == "up") _session.touchUp(fx, fy, finger);
        else _session.tap(fx, fy);
        return true;
    }
    if (cmd == "tapnode") {
        engine::Vec2 at;
        if (args != 1) return usage("tapnode PATH");
        if (!point(w[1], at)) return false;
        _session.tap(at.x, at.y);
        return true;
    }
    if (cmd == "drag") {
        engine::Vec2 from, to;
        double seconds = 0;
        if (args != 3 || !toNumber(w[3], seconds) || seconds < 0) return usage("drag FROM TO SECONDS");
        if (seconds > kMaxWaitSeconds)
            return fail("drag takes at most " + number(kMaxWaitSeconds) + " seconds, got " + w[3]);
        if (!point(w[1], from) || !point(w[2], to)) return false;
        return drag(from, to, seconds);
    }
    if (cmd == "key") {
        if (args != 1 || w[1] != "back") return usage("key back");
        _session.keyBack();
        return true;
    }
    if (cmd == "background" || cmd == "foreground") {
        if (args != 0) return fail("usage: " + cmd);
        if (cmd == "background") _session.background();
        else _session.foreground();
        return true;
    }
    if (cmd == "platform") {
        if (args != 1) return usage("platform CALLBACK");
        return deliverCallback(w[1]);
    }
    if (cmd == "shot") {
        if (args != 1) return usage("shot FILE.png");
        if (!_session.saveFrame(resolve(w[1]))) return fail("cannot write screenshot " + resolve(w[1]));
        return true;
    }
    if (cmd == "dump") {
        if (args != 1) return usage("dump FILE.json");
        return writeDump(w[1]);
    }
    return fail("unknown command \"" + cmd + "\"");
}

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
    out = _session.windowCentreOf(node);
    return true;
}

bool ScriptRunner::drag(const engine::Vec2& from, const engine::Vec2& to, double seconds) {
    int steps = std::max(1, GameSession::framesFor(seconds));
    _session.touchDown(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        _session.frames(1);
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
    device.join();
    return true;
}

std::string ScriptRunner::resolve(const std::string& file) const {
    std::filesystem::path path(file);
    if (path.is_absolute() || _baseDir.empty()) return file;
    return (std::filesystem::path(_baseDir) / path).string();
}

bool ScriptRunner::writeDump(const std::string& file) {
    if (!engine::SafeFile::writeAtomically(resolve(file), SceneQuery::dumpGame().dump(2) + "\n"))
        return fail("cannot write dump " + resolve(file));
    return true;
}
