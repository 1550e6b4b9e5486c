// Actions made of actions: Sequence (one after the other), Spawn (all at once), Repeat (n times)
// and RepeatForever. Children keep the time exactly: a child whose end is crossed inside a frame
// gets its final update before the next one starts, and leftover time flows into the next child or
// loop. A child's start values are captured when the composite reaches it.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Nulls in the list are skipped.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    void update(float t) override;
    bool isDone() const override;
    void cancel() override;

private:
    void advanceTo(double time);
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<double> _ends;  // end time of each child from the sequence's start
    std::size_t _current = 0;
    bool _currentStarted = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <typename... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void cancel() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    void cancel() override;

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _loop = 0;
    bool _innerStarted = false;
};

// Loops an interval action for ever; never done. The overshoot of each loop is carried into the
// next, so the phase holds over any length of time.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    void cancel() override;

private:
    RefPtr<ActionInterval> _inner;
};

}  // namespace engine
