/*
 * Reads time from an installed function or, when that is empty, from std::time; the start seed
 * comes from the same clock unless one is fixed.
 */
#include "engine/base/Clock.h"

#include <ctime>

namespace engine {

namespace {
std::function<int64_t()>& source() {
    static std::function<int64_t()> s;
    return s;
}
bool g_seedFixed = false;
unsigned g_seed = 1;
}  // namespace

int64_t Clock::wallSeconds() {
    if (source()) return source()();
    return static_cast<int64_t>(std::time(nullptr));
}

void Clock::setWallSource(std::function<int64_t()> s) { source() = std::move(s); }

unsigned Clock::startSeed() {
    // An installed source therefore also determines an unfixed seed.
    return g_seedFixed ? g_seed : static_cast<unsigned>(wallSeconds());
}

void Clock::setFixedSeed(bool fixed, unsigned seed) {
    g_seedFixed = fixed;
    g_seed = seed;
}

}  // namespace engine
