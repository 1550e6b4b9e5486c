// How long each game frame of the desktop window lasts.
//
// While the window keeps up, every frame is exactly 1/60 s, so that long play does not drift and
// the window's frame N is the headless frame N. A frame that comes late (a busy machine, a window
// being dragged) steps the time that really passed since the previous one, in whole milliseconds
// and at most kMaxStep, so that the game keeps pace with the clock on the wall, as on a device.
// Steady mode always steps 1/60 s. Jitter mode (for tests) makes a machine look busy: each step is
// the larger of the measured one and one drawn from a seed (three in four 1/60 s, the others 17 to
// 100 ms), so frames vary even on a fast machine and a slow one is not slowed down further.
#pragma once

#include <cstdint>

class FrameClock {
public:
    static constexpr double kStandard = 1.0 / 60.0;
    static constexpr double kLate = 1.5 * kStandard;  // a frame this much after the previous is late
    static constexpr double kMaxStep = 0.25;          // longer stalls (a suspended machine) are cut

    enum class Mode { Real, Steady, Jitter };
    explicit FrameClock(Mode mode = Mode::Real, uint64_t seed = 0) : _mode(mode), _state(seed) {}

    // The step of the frame that runs now, `realSeconds` after the previous frame ran.
    double step(double realSeconds);
    Mode mode() const { return _mode; }

private:
    Mode _mode;
    uint64_t _state;
};
