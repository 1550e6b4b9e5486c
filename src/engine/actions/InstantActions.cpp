/*
 * Does the whole work of an action in one update call and ignores the fraction passed in. CallFunc
 * keeps a flag so that repeated updates run its function once per start; Show, Hide and Place just
 * set the same state again.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) { return createAndInit<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function) {
    _function = std::move(function);
    return true;
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    // Cleared on each start, so a CallFunc inside a Repeat fires once per loop.
    _fired = false;
}

void CallFunc::update(float) {
    if (_fired || _cancelled) return;
    // Set before the call, so an update made from inside the function does not fire it again.
    _fired = true;
    // Keep a copy: the function may destroy this action (by removing its node).
    RefPtr<CallFunc> keep(this);
    // Calling an empty std::function throws, so an empty one is passed over.
    if (_function) _function();
}

Show* Show::create() { return createAndInit<Show>(); }
void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return createAndInit<Hide>(); }
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

RemoveSelf* RemoveSelf::create() { return createAndInit<RemoveSelf>(); }
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(true);
}

Place* Place::create(const Vec2& position) { return createAndInit<Place>(position); }
void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

}  // namespace engine
