/*
 * Bends the time of an inner interval action. ActionEase takes over the inner duration, starts,
 * stops and cancels the inner action along with itself, and passes ease(t) to the inner update.
 * The back curves leave the range 0..1, so the inner action has to cope with such fractions.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kBack = 1.70158f;
}

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    _inner = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { _inner->update(ease(t)); }

void ActionEase::cancel() {
    ActionInterval::cancel();
    _inner->cancel();
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return createAndInit<EaseBackIn>(inner); }
// At t = 0.5 this is 0.25 · (1.35079 − 1.70158), about −0.088, so the inner action is still behind
// its start.
float EaseBackIn::curve(float t) { return t * t * ((kBack + 1) * t - kBack); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return createAndInit<EaseBackOut>(inner); }
float EaseBackOut::curve(float t) {
    const float u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) {
    return createAndInit<EaseExponentialOut>(inner);
}
// Without the case for t >= 1 the end would be 1 − 2^(−10), about 0.999, and the inner action
// would stop just short of its goal.
float EaseExponentialOut::curve(float t) { return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

}  // namespace engine
