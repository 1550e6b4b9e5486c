/*
 * Keeps the registered listeners in one list, in order of registration, and sorts the touch
 * listeners afresh whenever a touch begins. touchBegan offers the new touch to that order and
 * stores the listeners that claimed it under the touch id; the later phases go through
 * deliverLaterPhase to those claimers alone, in the order fixed at the beginning. Key events skip
 * the sorting and walk the list as it stands. The loops that call handlers run over copies that
 * hold references, and listenerActive is asked again before each call, so a handler may add or
 * remove listeners midway.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// The asserts vanish in release builds, where the test after them turns a bad call into a no-op. A
// listener can be in the list once only, but may be added again after its removal. _node is a
// plain pointer that keeps nothing alive, so removeEventListenersForTarget has to run before the
// node is destroyed.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener && node && "a scene-graph listener needs a listener and a node");
    assert(!listener->_registered && "the listener is registered already");
    if (!listener || !node || listener->_registered) return;
    listener->_node = node;
    listener->_fixedPriority = 0;
    listener->_registered = true;
    listener->_registrationOrder = ++_registrations;
    _listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    assert(listener && "the listener is null");
    assert(priority != 0 && "fixed priority 0 is reserved for scene-graph listeners");
    if (!listener || listener->_registered) return;
    // A null _node is what marks the listener as fixed-priority: touchOrder sorts it by number and
    // listenerActive asks no node whether it is running.
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_registered = true;
    listener->_registrationOrder = ++_registrations;
    _listeners.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    // The fields are cleared before the erase because erasing may drop the last reference to the
    // listener. A dispatch in progress holds its own copy of the list and skips this listener as
    // soon as _registered is false.
    listener->_registered = false;
    listener->_node = nullptr;
    auto it = std::find_if(_listeners.begin(), _listeners.end(),
                           [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it != _listeners.end()) _listeners.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node || _listeners.empty()) return;
    // Listeners of other nodes move to a new vector in their old order, which keeps the list
    // sorted by registration. The matching ones stay behind and are released when the swapped-out
    // vector goes out of scope.
    std::vector<RefPtr<EventListener>> keep;
    keep.reserve(_listeners.size());
    for (RefPtr<EventListener>& l : _listeners) {
        if (l->_node == node) {
            l->_registered = false;
            l->_node = nullptr;
        } else {
            keep.push_back(std::move(l));
        }
    }
    _listeners.swap(keep);
}

void EventDispatcher::removeAllEventListeners() {
    for (RefPtr<EventListener>& l : _listeners) {
        l->_registered = false;
        l->_node = nullptr;
    }
    _listeners.clear();
}

namespace {
// Numbers every running node by its draw order (later = drawn above).
void numberDrawOrder(Node* node, unsigned& counter, std::unordered_map<const Node*, unsigned>& order) {
    if (!node->isVisible()) {
        // Invisible subtrees still get numbers, so their listeners keep a stable place.
    }
    // Relies on the children being sorted by ascending local z: the first loop stops at the first
    // child that is not negative. With children at z -1, 0 and 2 the numbers are 1 for the child
    // at -1, 2 for the node itself, then 3 and 4, if none has children of its own.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberDrawOrder(children[i], counter, order);
    order[node] = ++counter;
    for (; i < children.size(); ++i) numberDrawOrder(children[i], counter, order);
}
}  // namespace

// Splits the touch listeners into three groups, sorts each and joins them. Keyboard listeners are
// left out, which is what allows the callers to cast each entry to EventListenerTouchOneByOne.
std::vector<RefPtr<EventListener>> EventDispatcher::touchOrder() const {
    std::vector<EventListener*> before, graph, after;
    for (const RefPtr<EventListener>& l : _listeners) {
        if (l->getType() != EventListener::Type::TouchOneByOne) continue;
        if (l->_node) graph.push_back(l.get());
        else if (l->_fixedPriority < 0) before.push_back(l.get());
        else after.push_back(l.get());
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
        return a->_registrationOrder < b->_registrationOrder;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        std::unordered_map<const Node*, unsigned> order;
        unsigned counter = 0;
        // Without a running scene the map stays empty, so all nodes get index 0 and the order of
        // registration decides.
        if (Scene* scene = Director::getInstance()->getRunningScene()) numberDrawOrder(scene, counter, order);
        auto drawIndex = [&order](const EventListener* l) {
            auto it = order.find(l->_node);
            // Numbering starts at 1, so 0 is free for nodes outside the running scene; in the
            // descending sort they come last.
            return it == order.end() ? 0u : it->second;
        };
        std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            const unsigned da = drawIndex(a), db = drawIndex(b);
            if (da != db) return da > db;
            return a->_registrationOrder < b->_registrationOrder;
        });
    }
    std::vector<RefPtr<EventListener>> result;
    result.reserve(before.size() + graph.size() + after.size());
    for (auto* l : before) result.emplace_back(l);
    for (auto* l : graph) result.emplace_back(l);
    for (auto* l : after) result.emplace_back(l);
    return result;
}

namespace {
// Asked right before each handler call, not once per dispatch, because an earlier handler may have
// removed or disabled the listener or taken its node off the stage.
bool listenerActive(const EventListener* l) {
    if (!l->isRegistered() || !l->isEnabled()) return false;
    if (Node* n = l->getSceneGraphNode()) return n->isRunning();
    return true;
}
}  // namespace

void EventDispatcher::touchBegan(int id, const Vec2& location) {
    // A new touch with the id of one in progress replaces it (the old one is cancelled).
    if (_touches.count(id)) touchCancelled(id, location);
    ActiveTouch active;
    active.touch = Touch::create(id, location);
    // The order is fixed here for the whole dispatch. Its references keep a listener alive even if
    // a handler removes it while its own callback is running.
    const std::vector<RefPtr<EventListener>> order = touchOrder();
    for (const RefPtr<EventListener>& l : order) {
        if (!listenerActive(l.get())) continue;
        auto* t = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!t->onTouchBegan) continue;
        Event event;
        if (t->onTouchBegan(active.touch.get(), &event)) {
            // The claim is recorded before either way out of the loop, so a listener that claims
            // the touch and also stops the event still gets the later phases.
            active.claimedBy.emplace_back(l);
            if (t->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    _touches[id] = std::move(active);
}

// Phase 0 is moved, 1 is ended and 2 is cancelled. An id with no touch in progress is ignored, so
// a second end or cancel for the same touch does nothing.
void EventDispatcher::deliverLaterPhase(int id, const Vec2& location, int phase) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    // Take the record out for ended / cancelled: a handler may start a new touch with this id.
    ActiveTouch active = phase == 0 ? it->second : std::move(it->second);
    if (phase != 0) _touches.erase(it);
    // The Touch object is shared with the stored record, so after a move the new location is
    // already in place for the next phase, though the record was copied.
    active.touch->moveTo(location);
    for (const RefPtr<EventListener>& l : active.claimedBy) {
        if (!listenerActive(l.get())) continue;
        auto* t = static_cast<EventListenerTouchOneByOne*>(l.get());
        Event event;
        const auto& handler = phase == 0 ? t->onTouchMoved : phase == 1 ? t->onTouchEnded : t->onTouchCancelled;
        if (handler) handler(active.touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::touchMoved(int id, const Vec2& location) { deliverLaterPhase(id, location, 0); }
void EventDispatcher::touchEnded(int id, const Vec2& location) { deliverLaterPhase(id, location, 1); }
void EventDispatcher::touchCancelled(int id, const Vec2& location) { deliverLaterPhase(id, location, 2); }

void EventDispatcher::cancelAllTouches() {
    // The ids are collected first because touchCancelled erases from _touches, which would
    // invalidate the iterator of a loop over the map itself. Each touch is cancelled at its last
    // known location.
    std::vector<std::pair<int, Vec2>> ids;
    for (auto& [id, active] : _touches) ids.emplace_back(id, active.touch->getLocation());
    for (auto& [id, where] : ids) touchCancelled(id, where);
}

void EventDispatcher::keyPressed(KeyCode key) {
    // The copy is in order of registration and keeps its listeners alive. Handlers may change
    // _listeners freely, which would otherwise invalidate this loop's iterators.
    const std::vector<RefPtr<EventListener>> snapshot = _listeners;
    for (const RefPtr<EventListener>& l : snapshot) {
        if (l->getType() != EventListener::Type::Keyboard || !listenerActive(l.get())) continue;
        auto* k = static_cast<EventListenerKeyboard*>(l.get());
        Event event;
        if (k->onKeyPressed) k->onKeyPressed(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::keyReleased(KeyCode key) {
    const std::vector<RefPtr<EventListener>> snapshot = _listeners;
    for (const RefPtr<EventListener>& l : snapshot) {
        if (l->getType() != EventListener::Type::Keyboard || !listenerActive(l.get())) continue;
        auto* k = static_cast<EventListenerKeyboard*>(l.get());
        Event event;
        if (k->onKeyReleased) k->onKeyReleased(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
