/*
 * Keeps the clock of timed actions: step adds up frame time and passes update a fraction from 0 to
 * 1, while an instant action finishes in its first step. Starting resets this progress.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
    _cancelled = false;
}

void Action::stop() { _target = nullptr; }

bool ActionInterval::initWithDuration(double duration) {
    _duration = std::max(0.0, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

void ActionInterval::step(double dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = dt;
    } else {
        _elapsed += dt;
    }
    double t = _duration <= 0 ? 1.0 : _elapsed / _duration;
    // For 0.5 s, an elapsed 0.49995 already counts as the end. isDone uses the same limit, so
    // update(1) comes before the action is removed.
    if (_elapsed >= _duration - kTimeEpsilon) t = 1.0;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

// Without the first-tick test a zero-length action would be done before its only update.
bool ActionInterval::isDone() const { return !_firstTick && _elapsed >= _duration - kTimeEpsilon; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(double) {
    _done = true;
    update(1);
}

}  // namespace engine
