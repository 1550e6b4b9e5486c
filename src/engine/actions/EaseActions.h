// Easing: wraps an interval action with the same duration and feeds it f(t) instead of t.
//   back in      f = t²·((s + 1)·t − s), s = 1.70158 (dips to −0.1 before moving)
//   back out     u = t − 1, f = u²·((s + 1)·u + s) + 1 (overshoots to 1.1, ends at 1)
//   exponential out  f = 1 − 2^(−10t), exactly 1 at t = 1
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void cancel() override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> _inner;
};

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);
    static float curve(float t);

protected:
    float ease(float t) const override { return curve(t); }
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);
    static float curve(float t);

protected:
    float ease(float t) const override { return curve(t); }
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    static float curve(float t);

protected:
    float ease(float t) const override { return curve(t); }
};

}  // namespace engine
