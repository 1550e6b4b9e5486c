// Delivers touches and keys to listeners, in the order mainstream mobile engines use:
//
//   1. fixed-priority listeners with priority < 0, lowest first (−100 before −99 before −1);
//   2. scene-graph listeners, from the topmost drawn node down (draw order reversed);
//   3. fixed-priority listeners with priority > 0, lowest first.
// Ties keep the order of registration. The dispatcher does not hit-test: listeners do.
//
// Disabled listeners are skipped, also for later phases of a touch they claimed; scene-graph
// listeners are skipped while their node is off the stage. A listener added during a dispatch
// joins after it; one removed during a dispatch is skipped at once.
#pragma once

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // ---- registration ---------------------------------------------------------------------------
    // The dispatcher retains the listener until it is removed (or its node is destroyed).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    std::size_t getListenerCount() const { return _listeners.size(); }

    // ---- delivery (hosts and tests call these; locations in engine space, origin bottom-left) ---
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // Cancels every touch in progress (the app going to the background).
    void cancelAllTouches();

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> claimedBy;
    };
    std::vector<RefPtr<EventListener>> touchOrder() const;
    void deliverLaterPhase(int id, const Vec2& location, int phase);

    std::vector<RefPtr<EventListener>> _listeners;
    std::map<int, ActiveTouch> _touches;
    unsigned _registrations = 0;
};

}  // namespace engine
