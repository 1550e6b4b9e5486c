// The command line of the `marivellonza` executable, for both hosts.
//
//   marivellonza [--size WxH] [--fullscreen] [--data DIR] [--seed N] [--ads simulated]
//                [--shot-after FRAMES FILE.png] [--resources DIR] [--no-parent-check]
//                [--record FILE | --replay FILE] [--full-redraw]
//   marivellonza --version | --help
//   marivellonza --headless --script FILE [--size WxH] [--safe-top PX] [--data DIR] [--seed N]
//                [--platform FILE.json] [--log FILE.jsonl] [--resources DIR] [--monkey N]
//   marivellonza --headless --monkey N [--seed S] [...]
#pragma once

#include <string>
#include <vector>

struct HostOptions {
    bool help = false;
    bool version = false;      // print the version and the resource folder, then quit
    bool headless = false;
    std::string script;
    int monkeyEvents = 0;      // headless: random play after the script (seeded by --seed)
    int width = 540, height = 960;
    int safeTop = 0;
    std::string dataDir;       // "" = the host's default settings folder
    bool seedGiven = false;
    unsigned seed = 1;
    std::string platformFile;  // headless: which helper methods exist
    std::string logFile;       // headless: JSON-lines event log
    std::string resourceDir;   // "" = HostPaths::resourceDir(): beside the executable, installed, or the build tree
    bool fullscreen = false;
    bool fullRedraw = false;   // desktop: draw and present the whole window every frame
    bool simulatedAds = false;
    bool parentCheck = true;   // desktop: the grown-up check before a door out of the game
    int shotAfterFrames = -1;  // desktop: write the presented frame after this many frames
    std::string shotFile;
    std::string recordFile;    // desktop: write the session as a headless script
    std::string replayFile;    // desktop: play a script in the window, for watching
    // Desktop, for tests (not in the usage text): --jitter-frames SEED steps frames of seeded
    // varying lengths, as a busy machine does (see FrameClock).
    bool jitterFrames = false;
    unsigned jitterSeed = 0;

    // Parses argv; false with `error` set on an unknown option or a bad value.
    bool parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};
