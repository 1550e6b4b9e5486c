// The engine's own random numbers (particles, effects of the engine), kept apart from the game's
// rand() so that engine effects never change the game's draws. Seeded at start; same seed, same run.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t value);
    // Uniform in [0, 1).
    static float next01();
    // Uniform in [-1, 1), the variance draw of particle definitions.
    static float nextMinus1To1();
};

}  // namespace engine
