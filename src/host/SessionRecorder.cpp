/*
 * Turns the window's events into script lines. Standard frames are only counted, and each input
 * writes the pending count before its own line, so the script keeps the order in which things
 * happened. The calls go open(), writeStart(), the events, then finish(), which closes the file.
 * The session's clock and the count of seconds already added together give the wall time that the
 * replay will see.
 */
#include "host/SessionRecorder.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/io/JsonInput.h"
#include "engine/io/SafeFile.h"
#include "host/FrameClock.h"
#include "host/GameSession.h"
#include "host/SceneQuery.h"

namespace {

namespace fs = std::filesystem;

// The screens by their number in the game's screen switch events.
const char* screenName(int scene) {
    static const char* const names[] = {"none",   "logo",          "home",            "map",
                                        "luggage", "makeup",       "dress-up",        "flight",
                                        "shop",    "travel makeup", "travel dress-up", "travel stop"};
    return scene >= 0 && scene < static_cast<int>(std::size(names)) ? names[scene] : "unknown";
}

std::string utcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

}  // namespace

// finish() clears _file, so this closes only a recording that was never finished.
SessionRecorder::~SessionRecorder() {
    if (_file) std::fclose(_file);
}

bool SessionRecorder::open(const std::string& path, std::string& error) {
    // Checked before fopen, since opening a pipe for writing can block until a reader appears.
    if (engine::SafeFile::isNonRegular(path)) return (error = path + " is not a regular file", false);
    _file = std::fopen(path.c_str(), "w");
    if (!_file) return (error = "cannot write " + path + ": " + std::strerror(errno), false);
    _path = path;
    // Script words cannot hold blanks: the closing dump and shot get a name without them.
    _stem = fs::path(path).stem().string();
    // "my run.txt" gives the stem "my-run", while _path keeps the real name. The cast matters
    // because std::isspace is undefined for negative char values.
    for (char& c : _stem)
        if (std::isspace(static_cast<unsigned char>(c))) c = '-';
    if (_stem.empty()) _stem = "recording";
    return true;
}

std::string SessionRecorder::number(double value) {
    char text[40];
    // Tries one more significant digit each time until the text reads back as the same value; 17
    // are enough for any double. For 270 the tries are "3e+02", "2.7e+02" and "270". A value such
    // as 0.00001 has an exponent at every precision, so it ends as the 17-digit form.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        // Plain decimals read best: "270", not "2.7e+02".
        if (std::strchr(text, 'e') == nullptr && std::strtod(text, nullptr) == value) break;
    }
    return text;
}

std::string SessionRecorder::number(float value) {
    // Scripts read numbers as doubles and hand floats to the game: the decimal must come back as this float.
    char text[40];
    // Comparing as float keeps the text short: 0.1f becomes "0.1", where the double overload would
    // write 0.10000000149011612.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strchr(text, 'e') == nullptr && static_cast<float>(std::strtod(text, nullptr)) == value) break;
    }
    return text;
}

void SessionRecorder::line(const std::string& text) {
    if (!_file) return;
    std::fputs(text.c_str(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
}

void SessionRecorder::flushFrames() {
    // Several inputs within one frame come here with a count of zero, and no "frames 0" line is
    // written between them.
    if (_pendingFrames == 0) return;
    const int count = _pendingFrames;
    _pendingFrames = 0;
    line("frames " + std::to_string(count));
}

// Needs open() to have run, since the file name comes from _path and line() drops text while no
// file is open.
void SessionRecorder::writeStart(const Start& start) {
    line("# Marivellonza, recorded in the window on " + utcNow() + ".");
    const std::string name = fs::path(_path).filename().string();
    line("# Play it again with: marivellonza --headless --script " + name + "   (or watch it: marivellonza --replay " +
         name + ")");
    line("# Lines up to the first frame set up the run; then every input at the frame it came.");
    line("size " + std::to_string(start.width) + "x" + std::to_string(start.height));
    line("seed " + std::to_string(start.seed));
    line(start.simulatedAds ? "# adverts: simulated" : "# adverts: none");
    // The JSON dump adds quotes and escapes, the form ScriptStart::readLine() expects. An empty
    // answer is left out and reads back as "".
    for (const auto& [name, answer] : start.methods)
        line("method " + name + (answer.empty() ? "" : " " + nlohmann::json(answer).dump()));

    std::string text;
    nlohmann::json settings;
    std::string why;
    // Parsing and dumping again without indentation puts a settings file of many lines on the
    // single line a script command needs.
    const engine::SafeFile::Status status = engine::SafeFile::read(start.settingsFile, engine::SafeFile::kMaxTextBytes, text);
    if (status == engine::SafeFile::Status::Missing)
        line("# no settings file: a first start");
    else if (status == engine::SafeFile::Status::Ok && engine::JsonInput::parse(text, settings, why) && settings.is_object())
        line("settings " + settings.dump());
    else
        line("# the settings file could not be used (" + (why.empty() ? engine::SafeFile::describe(status, engine::SafeFile::kMaxTextBytes) : why) +
             "): the game set it aside and started from the defaults");
    // Real time is measured from here, so time spent before this point never shows up as a clock
    // jump.
    _started = std::chrono::steady_clock::now();
}

void SessionRecorder::frame(double seconds) {
    // 130 standard frames followed by a touch give "frames 60", "frames 60", "frames 10" and then
    // the touch line. A frame of another length also writes the pending count first.
    if (seconds == FrameClock::kStandard) {
        if (++_pendingFrames >= kMaxFrameRun) flushFrames();
        return;
    }
    flushFrames();
    line("frame " + number(seconds));
}

void SessionRecorder::touch(const char* phase, int finger, float x, float y) {
    flushFrames();
    // A phase other than "began" or "moved" is written as up. Finger 0 is left off the line.
    const char* command = std::strcmp(phase, "began") == 0 ? "down" : std::strcmp(phase, "moved") == 0 ? "move" : "up";
    line(std::string(command) + " " + number(x) + " " + number(y) + (finger == 0 ? "" : " " + std::to_string(finger)));
}

void SessionRecorder::keyBack() {
    flushFrames();
    line("key back");
}

void SessionRecorder::syncWallClock() {
    // Only forward: the wall clock never runs back.
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
    // Real time less the session's seconds and the jumps already made. With 12.3456 s real, 10 s
    // played and nothing added, behind is 2.345. Rounding down to whole milliseconds never
    // overshoots, and the remainder is picked up by the next call. The session and the script get
    // the same value.
    const double behind = std::floor((real - _session.seconds() - _wallAdded) * 1000.0) / 1000.0;
    if (behind <= 0) return;
    _wallAdded += behind;
    _session.advanceWallClock(behind);
    line("clock " + number(behind));
}

void SessionRecorder::background() {
    // The order matters: pending frames belong before the clock jump, and the jump before the
    // command, so that the game meets the new time when it is told of the switch.
    flushFrames();
    syncWallClock();
    line("background");
}

void SessionRecorder::foreground() {
    // Time spent away without frames becomes a "clock" line between "background" and "foreground";
    // about 30 s away gives a jump of about 30.
    flushFrames();
    syncWallClock();
    line("foreground");
}

void SessionRecorder::resize(int width, int height) {
    flushFrames();
    line("resize " + std::to_string(width) + "x" + std::to_string(height));
}

void SessionRecorder::callback(const std::string& name) {
    flushFrames();
    line("platform " + name);
}

void SessionRecorder::event(const nlohmann::json& event) {
    // Events without a whole-number scene leave no trace. The rest add just a blank line and a
    // comment, which a replay skips; splitting a run of frames does not change its total.
    if (!event.contains("scene") || !event["scene"].is_number_integer()) return;
    flushFrames();
    const int scene = event["scene"].get<int>();
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", _session.seconds());
    line("");
    line(std::string("# ---- screen ") + std::to_string(scene) + ": " + screenName(scene) + " (at " + at + " s)");
}

bool SessionRecorder::finish() {
    // A second call, or one without an open file, returns false and writes nothing.
    if (!_file) return false;
    flushFrames();
    const fs::path folder = fs::path(_path).parent_path();
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", _session.seconds());
    line("");
    line(std::string("# The window closed here, at ") + at + " s (frame " + std::to_string(_session.frameCount()) +
         "); it wrote " + _stem + ".window.json and " + _stem + ".window.png of this frame.");
    // Names without a folder, because a script resolves them against its own folder, where the
    // window's pair below is written too.
    line("dump " + _stem + ".replay.json");
    line("shot " + _stem + ".replay.png");
    // Closed before the window's own files are written, so the script is complete even if those
    // fail.
    std::fclose(_file);
    _file = nullptr;

    const std::string dump = (folder / (_stem + ".window.json")).string();
    _windowShot = (folder / (_stem + ".window.png")).string();
    bool ok = engine::SafeFile::writeAtomically(dump, SceneQuery::dumpGame().dump(2) + "\n");
    // saveFrame() stands left of && so that the picture is still tried after the dump has failed.
    ok = _session.saveFrame(_windowShot) && ok;
    if (!ok) std::fprintf(stderr, "marivellonza: cannot write %s or %s\n", dump.c_str(), _windowShot.c_str());
    return ok;
}
