/*
 * Runs child actions as one action by turning the composite's time into each child's own fraction.
 * Sequence and Repeat start a child when its turn comes, finish it with update(1) and stop(), then
 * go on with the time left; Spawn starts its children together and marks those that end.
 * RepeatForever steps its inner action in seconds and restarts it. A child may cancel the
 * composite from inside its update, so the loops test the cancel flag, and cancel() is passed down
 * to the children.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

namespace engine {

// ---- Sequence -------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        // A null adds to neither list, so one index serves both _actions and _ends: children of
        // 0.3 and 0.5 give ends of 0.3 and 0.8.
        _actions.emplace_back(a);
        total += a->getDuration();
        _ends.push_back(total);
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the child at the cursor can be running: earlier ones were stopped on completion and
    // later ones have not started.
    if (_current < _actions.size() && _currentStarted) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::step(double dt) {
    // _elapsed may run past the duration; RepeatForever needs that excess to carry it into the
    // next loop.
    _elapsed = _firstTick ? dt : _elapsed + dt;
    _firstTick = false;
    advanceTo(_elapsed);
}

void Sequence::update(float t) { advanceTo(static_cast<double>(t) * _duration); }

bool Sequence::isDone() const { return !_firstTick && _current >= _actions.size(); }

void Sequence::cancel() {
    ActionInterval::cancel();
    for (auto& a : _actions) a->cancel();
}

void Sequence::advanceTo(double time) {
    while (_current < _actions.size() && !_cancelled) {
        FiniteTimeAction* child = _actions[_current].get();
        if (!_currentStarted) {
            child->startWithTarget(_target);
            _currentStarted = true;
        }
        const double start = _current == 0 ? 0.0 : _ends[_current - 1];
        if (time >= _ends[_current] - kTimeEpsilon) {
            child->update(1);
            // Returning before the cursor moves leaves _currentStarted set, so stop() still
            // reaches this child.
            if (_cancelled) return;  // the child's callback stopped this sequence
            child->stop();
            ++_current;
            _currentStarted = false;
            continue;
        }
        const double d = child->getDuration();
        // The previous child may end up to kTimeEpsilon early, so time can lie just before start;
        // max keeps the fraction from going negative.
        child->update(static_cast<float>(std::max(0.0, time - start) / d));
        return;
    }
}

// ---- Spawn ----------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createAndInit<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        _actions.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (auto& a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    // _finished is empty until the first startWithTarget, so the bounds test passes over children
    // that never started.
    for (std::size_t i = 0; i < _actions.size(); ++i)
        if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
    _finished.assign(_actions.size(), true);
    ActionInterval::stop();
}

// Children of 1 and 2 give a duration of 2: t = 0.75 is time 1.5, which completes the first and
// gives the second 1.5 / 2 = 0.75.
void Spawn::update(float t) {
    const double time = static_cast<double>(t) * _duration;
    for (std::size_t i = 0; i < _actions.size() && !_cancelled; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* child = _actions[i].get();
        const double d = child->getDuration();
        if (time >= d - kTimeEpsilon) {
            child->update(1);
            if (_cancelled) return;
            child->stop();
            _finished[i] = true;
        } else {
            child->update(static_cast<float>(time / d));
        }
    }
}

void Spawn::cancel() {
    ActionInterval::cancel();
    for (auto& a : _actions) a->cancel();
}

// ---- Repeat ---------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createAndInit<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    _inner = action;
    _times = times;
    return initWithDuration(action->getDuration() * times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _loop = 0;
    _innerStarted = false;
}

void Repeat::stop() {
    if (_innerStarted) _inner->stop();
    _innerStarted = false;
    ActionInterval::stop();
}

// With an inner duration of 0.5 and 3 times, t = 0.8 is time 1.2: loops 0 and 1 complete, and loop
// 2 gets 0.2 / 0.5 = 0.4. Each loop starts the inner action anew, so an inner MoveBy goes on from
// where the last loop left the node.
void Repeat::update(float t) {
    const double time = static_cast<double>(t) * _duration;
    const double d = _inner->getDuration();
    while (_loop < _times && !_cancelled) {
        if (!_innerStarted) {
            _inner->startWithTarget(_target);
            _innerStarted = true;
        }
        const double local = time - d * _loop;
        if (local >= d - kTimeEpsilon) {
            _inner->update(1);
            if (_cancelled) return;
            _inner->stop();
            _innerStarted = false;
            ++_loop;
            continue;
        }
        _inner->update(static_cast<float>(std::max(0.0, local) / d));
        return;
    }
}

// Counts finished loops, not time; with zero times it is done as soon as _firstTick is cleared.
bool Repeat::isDone() const { return !_firstTick && _loop >= _times; }

void Repeat::cancel() {
    ActionInterval::cancel();
    _inner->cancel();
}

// ---- RepeatForever --------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAndInit<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

void RepeatForever::step(double dt) {
    _inner->step(dt);
    // A loop shorter than a frame may finish several times in one step; a zero-length loop
    // would never consume time, so it runs once per frame.
    int guard = 0;
    while (!_cancelled && _inner->isDone() && guard++ < 10000) {
        // Read before the inner action is restarted: one of duration 0.5 that reached 0.6 hands
        // 0.1 to its next loop.
        const double overshoot = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        if (_cancelled || !_target) return;
        _inner->startWithTarget(_target);
        if (_inner->getDuration() <= 0) break;
        _inner->step(overshoot);
    }
}

void RepeatForever::cancel() {
    Action::cancel();
    _inner->cancel();
}

}  // namespace engine
