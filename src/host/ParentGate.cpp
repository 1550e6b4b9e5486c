/*
 * Runs the check as a count of digits entered so far, and works out the layout afresh from the
 * output size on each call. begin() has to come before the first press(), and keyAt() tests the
 * very boxes that key() returns.
 */
#include "host/ParentGate.h"

#include <algorithm>

namespace {

// On 540 x 960 the width allows 121 and the height 106, so a key is 106 pixels wide.
int keySize(int w, int h) { return std::max(std::min(w * 9 / 10 / 4, h / 9), 24); }

}  // namespace

void ParentGate::begin() {
    // Plain modulo of the generator's output: the same on every standard library.
    for (int& digit : _challenge) digit = 1 + static_cast<int>(_random() % 9);
    _entered = 0;
}

ParentGate::Result ParentGate::press(int digit) {
    // After a pass or a failure the count stays at kLength, so further taps fail until begin().
    // Testing the count first also keeps the index inside the challenge.
    if (_entered >= kLength || digit != _challenge[static_cast<std::size_t>(_entered)]) {
        _entered = kLength;
        return Result::Failed;
    }
    return ++_entered == kLength ? Result::Passed : Result::Going;
}

ParentGate::Box ParentGate::card(int w, int h) {
    const int size = keySize(w, h), gap = size / 4;
    const int top = h / 8, keypadBottom = h * 2 / 5 + 3 * size + 2 * gap;
    return {w / 20, top, w - w / 10, keypadBottom + size / 2 - top};
}

ParentGate::Box ParentGate::key(int w, int h, int digit) {
    const int size = keySize(w, h), gap = size / 4;
    const int row = (std::clamp(digit, 1, 9) - 1) / 3, column = (std::clamp(digit, 1, 9) - 1) % 3;
    const int left = (w - 3 * size - 2 * gap) / 2;
    return {left + column * (size + gap), h * 2 / 5 + row * (size + gap), size, size};
}

int ParentGate::keyAt(int w, int h, float x, float y) {
    for (int digit = 1; digit <= 9; ++digit)
        if (key(w, h, digit).contains(x, y)) return digit;
    return 0;
}

ParentGate::Box ParentGate::cancel(int w, int h) {
    const Box c = card(w, h);
    const int size = std::max(keySize(w, h) * 2 / 3, 24);
    return {c.x + c.w - size - size / 4, c.y + size / 4, size, size};
}
