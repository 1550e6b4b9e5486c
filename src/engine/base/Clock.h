// The wall clock the game reads (whole seconds since the epoch) and the seed of its random draws.
//
// The desktop host leaves both on the system clock. The headless host replaces the wall clock by
// one that starts at a fixed instant and moves only with the frames and the script's `clock`
// command, and fixes the start seed, so a scripted run is the same every time.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Clock {
public:
    // Seconds since the epoch, from the installed source (the system clock by default).
    static int64_t wallSeconds();
    // Replaces the source; an empty function restores the system clock.
    static void setWallSource(std::function<int64_t()> source);

    // The value the game seeds rand() with at start-up: the wall time, unless a seed is fixed.
    static unsigned startSeed();
    static void setFixedSeed(bool fixed, unsigned seed = 1);
};

}  // namespace engine
