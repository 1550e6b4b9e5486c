// The headless host: the game on the virtual clock, driven by a script, with no window and no
// sound device. Same script, seed and size give the same dumps, screenshots and log, byte for
// byte. See docs/headless-scripts.md.
#pragma once

#include "host/HostOptions.h"

class HeadlessHost {
public:
    // Runs the whole script; the process exit code (0 when the script ran to its end).
    static int run(const HostOptions& options);
};
