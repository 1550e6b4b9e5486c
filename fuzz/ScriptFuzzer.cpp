// The headless script language from arbitrary bytes, run against a freshly booted game each time.
// Lines that write files (shot, dump) are dropped, so a fuzzed path can never name a file outside
// the scratch folder, and inputs that ask for more than a few seconds of frames are skipped: the
// fuzzer looks for crashes and sanitizer reports, not for long waits.
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "host/GameSession.h"
#include "host/ScriptRunner.h"

namespace {

constexpr double kMostSeconds = 10;

// The input without file-writing lines; empty when it asks for too much time.
bool tameScript(const std::string& text, std::string& out) {
    std::istringstream lines(text);
    std::string line;
    double seconds = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command, a, b, c;
        words >> command >> a >> b >> c;
        if (command == "shot" || command == "dump") continue;
        if (command == "wait") seconds += std::abs(std::atof(a.c_str()));
        if (command == "frames") seconds += std::abs(std::atof(a.c_str())) / 60;
        if (command == "drag") seconds += std::abs(std::atof(c.c_str()));
        if (!(seconds <= kMostSeconds)) return false;  // also refuses NaN
        out += line + "\n";
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static bool ready = (fuzz::silenceLog(), fuzz::scratchDir(), true);
    (void)ready;
    std::string script;
    if (!tameScript(std::string(reinterpret_cast<const char*>(data), size), script)) return -1;
    SessionConfig config;
    config.width = 90;
    config.height = 160;
    config.settingsFile = fuzz::scratchDir() + "/settings.json";
    config.resourceDir = MV_RESOURCE_DIR;
    config.keepEvents = false;
    fuzz::removeScratchFiles("settings.json");
    GameSession session;
    if (!session.start(config, nullptr)) return 0;
    ScriptRunner runner(session, fuzz::scratchDir());
    runner.runText(script, "fuzz");
    session.stop();
    return 0;
}
