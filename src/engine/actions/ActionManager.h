// Runs the actions of every node, once per frame, in the order the nodes got their first action.
//
// Safe against anything an action's callback does: running new actions (they start stepping on the
// next frame), stopping actions or removing and destroying nodes (cancelled actions get no further
// update). Targets and actions being stepped are retained for the duration of their step.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // ---- adding and removing -------------------------------------------------------------------
    // Starts `action` on `target` (the manager retains the action). `paused` for off-stage targets.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // Called by a node's destructor.
    void forgetTarget(Node* target);

    // ---- queries -------------------------------------------------------------------------------
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- pausing -------------------------------------------------------------------------------
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // ---- the frame -----------------------------------------------------------------------------
    // Steps every running action by dt seconds and removes those that finished.
    void update(double dt);

private:
    struct Element {
        Node* target = nullptr;  // not owned; the node removes itself when it is destroyed
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool removed = false;
    };
    Element* find(const Node* target) const;
    void cancelSlot(RefPtr<Action>& slot);
    void compact();

    std::vector<Element*> _elements;
    bool _updating = false;
    bool _needsCompact = false;
};

}  // namespace engine
