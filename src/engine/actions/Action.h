// Timed actions: the engine's only way to do something later or over time.
//
// An action runs on one target node (Node::runAction). Each frame the ActionManager calls step(dt);
// an interval action turns its elapsed time into t = elapsed / duration (0..1) and calls
// update(t). Time is exact on the frame clock: a D-second action completes on the first frame at
// which D seconds have passed since it was run, and time past its end is carried into the next
// action of a sequence or the next loop of a repeat.
//
// Stopping an action (stop by tag, stop all, removing the node with cleanup) cancels it at once:
// no final update, and pending call-functions of a sequence never fire.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Elapsed-time comparisons tolerate this much rounding (seconds), far below one frame.
    static constexpr double kTimeEpsilon = 1e-4;

    // ---- lifecycle (called by the manager and by composite actions) --------------------------
    virtual void startWithTarget(Node* target);
    // Called after the last update or on cancellation; the target is forgotten.
    virtual void stop();
    virtual void step(double dt) = 0;
    // t in 0..1 (easing may push it slightly outside).
    virtual void update(float t) {}
    virtual bool isDone() const = 0;
    // Marks this action (and its children) cancelled; a sequence stops between children.
    virtual void cancel() { _cancelled = true; }
    bool isCancelled() const { return _cancelled; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
    bool _cancelled = false;
};

// An action with a known duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return _duration; }
    void setDuration(double d) { _duration = d; }

protected:
    double _duration = 0;
};

// An action that spreads update(t) over its duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double getElapsed() const { return _elapsed; }

protected:
    bool initWithDuration(double duration);
    double _elapsed = 0;
    bool _firstTick = true;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return _done; }

protected:
    bool _done = false;
};

}  // namespace engine
