/*
 * Produces repeatable engine randomness from one 64-bit state shared by all callers without a
 * lock; each draw advances that state.
 */
#include "engine/base/Random.h"

namespace engine {

namespace {
// SplitMix64: tiny, fast and plenty for visual randomness.
uint64_t g_state = 0x9E3779B97F4A7C15ull;
uint64_t nextRaw() {
    uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::seed(uint64_t value) { g_state = value * 0x9E3779B97F4A7C15ull + 1; }

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
// and rounding cannot produce 1.
float Random::next01() { return static_cast<float>(nextRaw() >> 40) / static_cast<float>(1ull << 24); }

float Random::nextMinus1To1() { return next01() * 2.0f - 1.0f; }

}  // namespace engine
