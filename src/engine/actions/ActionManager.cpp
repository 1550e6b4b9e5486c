/*
 * Steps the actions of each target and lets their callbacks change the lists while they are being
 * walked. Removal empties slots and flags elements, and compact erases them afterwards: at once
 * outside an update, or after the loops inside one. Indexes and element pointers therefore stay
 * valid during a frame. The node's _actionElement leads find to the live element without a search,
 * so it has to change together with the element list.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::Element* ActionManager::find(const Node* target) const {
    // The node keeps a pointer to its element; the manager clears it when the element goes.
    if (!target) return nullptr;
    auto* e = static_cast<Element*>(target->_actionElement);
    // A flagged element may exist until compact but counts as gone, so a new action for its node
    // gets a fresh element at the end of the list.
    return (e && !e->removed) ? e : nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "addAction needs an action and a target");
    if (!action || !target) return;
    Element* element = find(target);
    // The paused argument counts only for a new element. An action added to a target that already
    // has one follows that element's state.
    if (!element) {
        element = new Element();
        element->target = target;
        element->paused = paused;
        _elements.push_back(element);
        target->_actionElement = element;
    }
    // Adding may move the vector's storage, which is why update goes by index and holds its own
    // reference to the action.
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

// The slot is emptied before cancel and stop run, so a removal started from either cannot cancel
// the action twice. The local reference keeps the action alive until both have returned.
void ActionManager::cancelSlot(RefPtr<Action>& slot) {
    if (!slot) return;
    RefPtr<Action> action = slot;
    slot.reset();
    action->cancel();
    action->stop();
    _needsCompact = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Element* e : _elements) {
        if (e->removed) continue;
        for (RefPtr<Action>& slot : e->actions) {
            if (slot.get() == action) {
                cancelSlot(slot);
                if (!_updating) compact();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    // Only the oldest match goes: of two actions with tag 7, the one added first is cancelled and
    // the other runs on.
    for (RefPtr<Action>& slot : e->actions) {
        if (slot && slot->getTag() == tag) {
            cancelSlot(slot);
            break;
        }
    }
    if (!_updating) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (RefPtr<Action>& slot : e->actions)
        if (slot && slot->getTag() == tag) cancelSlot(slot);
    if (!_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (RefPtr<Action>& slot : e->actions) cancelSlot(slot);
    // The flag ends update's inner loop for this element at its next test and hides the element
    // from find.
    e->removed = true;
    _needsCompact = true;
    if (!_updating) compact();
}

void ActionManager::forgetTarget(Node* target) {
    auto* e = static_cast<Element*>(target->_actionElement);
    if (!e) return;
    removeAllActionsFromTarget(target);  // may delete the element and clear the node's pointer
    // The node is being destroyed: an element still listed must not point back at it.
    if (target->_actionElement == e) {
        // During an update the element outlives the node. With a null target, update skips it and
        // compact deletes it without touching the node.
        e->target = nullptr;
        target->_actionElement = nullptr;
    }
}

void ActionManager::removeAllActions() {
    for (Element* e : _elements) {
        for (RefPtr<Action>& slot : e->actions) cancelSlot(slot);
        e->removed = true;
    }
    _needsCompact = true;
    if (!_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (const RefPtr<Action>& slot : e->actions)
        if (slot && slot->getTag() == tag) return slot.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    // Slots emptied during an update stay in the vector until compact, so its size could be too
    // high.
    return static_cast<std::size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const RefPtr<Action>& a) { return bool(a); }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (Element* e : _elements)
        if (!e->removed)
            n += static_cast<std::size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                                        [](const RefPtr<Action>& a) { return bool(a); }));
    return n;
}

// A node without an element has nowhere to keep the pause, so actions added later depend on the
// argument of addAction.
void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(double dt) {
    _updating = true;
    // Targets and actions added during this update start stepping on the next frame.
    const std::size_t elementCount = _elements.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        Element* e = _elements[i];
        if (e->removed || e->paused || !e->target) continue;
        // A callback may drop the last other reference to the node. This one delays the destructor
        // until the node's actions are through, while _updating still holds compact back.
        RefPtr<Node> keepTarget(e->target);
        const std::size_t actionCount = e->actions.size();
        for (std::size_t k = 0; k < actionCount && !e->removed; ++k) {
            if (!e->actions[k]) continue;
            RefPtr<Action> action = e->actions[k];
            action->step(dt);
            // The step may have cancelled it (a callback stopped the node's actions).
            if (e->removed || !e->actions[k] || e->actions[k].get() != action.get()) continue;
            if (action->isDone()) {
                // A finished action is stopped without cancel, so isCancelled tells a natural end
                // from a removal.
                action->stop();
                e->actions[k].reset();
                _needsCompact = true;
            }
            // A callback that pauses its own node also holds back the node's later actions in this
            // frame. The finished action has already been cleared above.
            if (e->paused) break;
        }
    }
    _updating = false;
    compact();
}

void ActionManager::compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    for (Element* e : _elements) {
        e->actions.erase(std::remove_if(e->actions.begin(), e->actions.end(),
                                        [](const RefPtr<Action>& a) { return !a; }),
                         e->actions.end());
        if (e->actions.empty()) e->removed = true;
    }
    auto end = std::remove_if(_elements.begin(), _elements.end(), [](Element* e) {
        if (!e->removed) return false;
        // The pointer is cleared only if it still names this element. When a callback removes all
        // of a node's actions and then runs a new one, the node already points at the newer
        // element, which must stay reachable.
        if (e->target && e->target->_actionElement == e) e->target->_actionElement = nullptr;
        delete e;
        return true;
    });
    _elements.erase(end, _elements.end());
}

}  // namespace engine
