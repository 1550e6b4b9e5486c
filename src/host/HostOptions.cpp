#include "host/HostOptions.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "host/ScriptRunner.h"

namespace {

// Accepts plain digits, without sign or spaces. The limit of nine characters keeps atoi within an
// int, as 999999999 is the largest text that gets through. The number is stored before the range
// test, so `out` may have changed even when the result is false.
bool toInt(const std::string& text, int low, int& out, int high = 999999999) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::atoi(text.c_str());
    return out >= low && out <= high;
}

// Each side up to the engine's picture limit: every frame and screenshot is a picture that big.
bool toSize(const std::string& text, int& w, int& h) {
    // Splits at the first x: "540x960" gives 540 and 960. With "540x960x2" the second part is
    // "960x2", which toInt refuses because of the letter.
    auto x = text.find('x');
    return x != std::string::npos && toInt(text.substr(0, x), 1, w, engine::Image::kMaxSide) &&
           toInt(text.substr(x + 1), 1, h, engine::Image::kMaxSide);
}

}  // namespace

const char* HostOptions::usage() {
    return "usage: marivellonza [options]            play in a window\n"
           "       marivellonza --headless --script FILE [options]\n"
           "\n"
           "window and headless:\n"
           "  --size WxH            window size in pixels, each side 1..8192 (default 540x960)\n"
           "  --data DIR            folder of settings.json (window default: ~/.config/marivellonza;\n"
           "                        headless default: a fresh temporary folder)\n"
           "  --seed N              fix the game's random seed (headless default 1)\n"
           "  --resources DIR       resource folder (default: found from the executable: resources/ beside\n"
           "                        it, ../share/marivellonza when installed, else the build tree)\n"
           "window only:\n"
           "  --fullscreen          fill the screen\n"
           "  --ads simulated       pretend adverts exist and report back like a device\n"
           "  --shot-after N FILE   write the frame presented after N frames to FILE.png\n"
           "  --no-parent-check     open the privacy policy, more games, rating and photo mail at once,\n"
           "                        without the grown-up check (for grown-up players)\n"
           "  --record FILE         write the session as a headless script (replay it with\n"
           "                        --headless --script FILE)\n"
           "  --replay FILE         play a recording (or any headless script) in the window\n"
           "  --full-redraw         draw and present the whole window every frame, not only what changed\n"
           "headless only:\n"
           "  --script FILE         the commands to run (see docs/headless-scripts.md)\n"
           "  --safe-top PX         pixels hidden under a notch at the top\n"
           "  --platform FILE.json  platform methods that exist and their answers\n"
           "  --log FILE.jsonl      one JSON line per platform call, sound and screen switch\n"
           "  --monkey N            after the script (if any), N events of random play seeded by --seed\n"
           "  --version             the version and the resource folder it would use\n"
           "  --help                this text\n";
}

bool HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--fullscreen") {
            fullscreen = true;
        } else if (arg == "--no-parent-check") {
            parentCheck = false;
        } else if (arg == "--full-redraw") {
            fullRedraw = true;
        } else if (arg == "--script") {
            if (!value(script)) return false;
        } else if (arg == "--monkey") {
            std::string v;
            if (!value(v)) return false;
            if (!toInt(v, 1, monkeyEvents, ScriptRunner::kMaxMonkeyEvents))
                return (error = "--monkey wants 1.." + std::to_string(ScriptRunner::kMaxMonkeyEvents) + " events, got \"" + v + "\"", false);
        } else if (arg == "--data") {
            if (!value(dataDir)) return false;
        } else if (arg == "--platform") {
            if (!value(platformFile)) return false;
        } else if (arg == "--log") {
            if (!value(logFile)) return false;
        } else if (arg == "--resources") {
            if (!value(resourceDir)) return false;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!toSize(v, width, height))
                return (error = "--size wants WxH with each side 1.." + std::to_string(engine::Image::kMaxSide) +
                                ", got \"" + v + "\"",
                        false);
        } else if (arg == "--safe-top") {
            if (!value(v)) return false;
            if (!toInt(v, 0, safeTop)) return (error = "--safe-top wants pixels, got \"" + v + "\"", false);
        } else if (arg == "--seed") {
            int n = 0;
            if (!value(v)) return false;
            if (!toInt(v, 0, n)) return (error = "--seed wants a whole number, got \"" + v + "\"", false);
            seed = static_cast<unsigned>(n);
            seedGiven = true;
        } else if (arg == "--ads") {
            if (!value(v)) return false;
            if (v != "simulated") return (error = "--ads knows only \"simulated\"", false);
            simulatedAds = true;
        } else if (arg == "--record") {
            if (!value(recordFile)) return false;
        } else if (arg == "--replay") {
            if (!value(replayFile)) return false;
        } else if (arg == "--jitter-frames") {
            int n = 0;
            if (!value(v)) return false;
            if (!toInt(v, 0, n)) return (error = "--jitter-frames wants a seed", false);
            jitterFrames = true;
            jitterSeed = static_cast<unsigned>(n);
        } else if (arg == "--shot-after") {
            if (!value(v)) return false;
            if (!toInt(v, 0, shotAfterFrames)) return (error = "--shot-after wants a frame count", false);
            if (!value(shotFile)) return false;
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    if (headless && script.empty() && monkeyEvents == 0 && !help && !version) {
        error = "--headless needs --script FILE or --monkey N";
        return false;
    }
    if (!recordFile.empty() && !replayFile.empty()) {
        error = "--record and --replay cannot go together";
        return false;
    }
    if (headless && (!recordFile.empty() || !replayFile.empty())) {
        error = "--record and --replay are for the window; a recording plays headless with --script";
        return false;
    }
    if (safeTop >= height) {
        error = "--safe-top must be smaller than the window height";
        return false;
    }
    std::error_code noFolder;
    // (--version only names the folder it would use, so that one need not exist.)
    if (!version && !resourceDir.empty() && !std::filesystem::is_directory(resourceDir, noFolder)) {
        error = "--resources \"" + resourceDir + "\" is not a folder";
        return false;
    }
    return true;
}
