// Listeners the EventDispatcher delivers input to.
//
// EventListenerTouchOneByOne: one touch at a time. onTouchBegan decides whether the listener
// claims the touch (returns true); only a claiming listener gets moved / ended / cancelled for it.
// With swallowing on, a claimed touch reaches no later listener.
//
// EventListenerKeyboard: key pressed and released, with the engine's key codes.
#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class Node;
class Touch;

enum class KeyCode {
    None = 0,
    Back,     // the Android back key; the desktop's Escape maps here too
    Escape = Back,
    Menu,
    Space,
    Enter,
    Other,
};

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };
    Type getType() const { return _type; }

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // ---- dispatcher bookkeeping ---------------------------------------------------------------
    bool isRegistered() const { return _registered; }
    Node* getSceneGraphNode() const { return _node; }  // null for fixed-priority listeners
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned _registrationOrder = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    // A swallowing listener whose four callbacks call the target's onTouchBegan / Moved / Ended /
    // Cancelled (virtual ones dispatch as usual). The target must outlive the listener's
    // registration, as a node does for the listeners registered on it.
    template <typename T>
    static EventListenerTouchOneByOne* createBoundTo(T* target) {
        EventListenerTouchOneByOne* listener = create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [target](Touch* t, Event* e) { return target->onTouchBegan(t, e); };
        listener->onTouchMoved = [target](Touch* t, Event* e) { target->onTouchMoved(t, e); };
        listener->onTouchEnded = [target](Touch* t, Event* e) { target->onTouchEnded(t, e); };
        listener->onTouchCancelled = [target](Touch* t, Event* e) { target->onTouchCancelled(t, e); };
        return listener;
    }
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    bool _swallow = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

// The event handed to listeners; stopPropagation() ends the dispatch after the current listener.
class Event {
public:
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    bool _stopped = false;
};

}  // namespace engine
