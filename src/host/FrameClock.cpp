#include "host/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace {

double measured(double realSeconds) {
    if (!(realSeconds > FrameClock::kLate)) return FrameClock::kStandard;
    // Whole milliseconds: a recording writes the step as a short decimal that reads back exactly.
    return std::min(std::round(realSeconds * 1000.0), FrameClock::kMaxStep * 1000.0) / 1000.0;
}

}  // namespace

double FrameClock::step(double realSeconds) {
    if (_mode == Mode::Steady) return kStandard;
    if (_mode == Mode::Real) return measured(realSeconds);
    // SplitMix64: the same seed draws the same steps on every machine.
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const double drawn = z % 4 != 0 ? kStandard : static_cast<double>(17 + (z >> 8) % 84) / 1000.0;
    return std::max(drawn, measured(realSeconds));
}
