#include "host/FrameClock.h"

#include <algorithm>
#include <cmath>

double FrameClock::step(double realSeconds) {
    switch (_mode) {
        case Mode::Steady:
            return kStandard;
        case Mode::Jitter: {
            // SplitMix64: the same seed gives the same steps on every machine.
            uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            if (z % 4 != 0) return kStandard;
            return static_cast<double>(17 + (z >> 8) % 84) / 1000.0;
        }
        case Mode::Real:
        default:
            if (!(realSeconds > kLate)) return kStandard;
            // Whole milliseconds: a recording writes the step as a short decimal that reads back exactly.
            return std::min(std::round(realSeconds * 1000.0), kMaxStep * 1000.0) / 1000.0;
    }
}
