// The scene-graph node: the base of everything drawn or touched.
//
// A node has a transform (position, anchor point, scale, rotation in degrees clockwise), a content
// size, visibility, opacity (0..255, cascading: a node is drawn at its own opacity times its
// parents'), a colour tint, a name and a tag, and children ordered by (local z-order, order of
// arrival). The parent owns its children: addChild retains, removal releases. A node is "running"
// while it is part of the running scene; onEnter/onExit are called as it joins and leaves the stage,
// and actions and scene-graph touch listeners of a node that is off the stage are paused.
//
// Removing a node from its parent with cleanup (the default) also stops its actions, timers and
// listeners and those of its whole subtree, so pending callbacks never fire.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Canvas;
class Touch;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // ---- identity -----------------------------------------------------------------------------
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    // A short type name for dumps and logs ("Node", "Sprite", "Label", ...).
    virtual const char* getTypeName() const { return "Node"; }

    // ---- transform ------------------------------------------------------------------------------
    const Vec2& getPosition() const { return _position; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

    // Normalised (0..1) point of the content that sits at the position.
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchor);
    // The anchor in content units (anchor · content size).
    Vec2 getAnchorPointInPoints() const;

    float getScale() const { return _scaleX; }  // meaningful when x and y scale are equal
    void setScale(float scale) { setScaleX(scale); setScaleY(scale); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);

    // Degrees, clockwise positive.
    float getRotation() const { return _rotation; }
    virtual void setRotation(float degrees);

    const Size& getContentSize() const { return _contentSize; }
    virtual void setContentSize(const Size& size);

    // Content-to-parent transform: translate(position) · rotate · scale · translate(−anchorInPoints).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // The axis-aligned box of the content rectangle, in the parent's space.
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Content-space point relative to the anchor.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // ---- appearance -------------------------------------------------------------------------------
    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }
    uint8_t getOpacity() const { return _opacity; }
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    // The opacity the node is drawn with: its own times its parents' (0..255).
    uint8_t getDisplayedOpacity() const;
    const Color3B& getColor() const { return _color; }
    virtual void setColor(const Color3B& color) { _color = color; }

    // ---- children -----------------------------------------------------------------------------------
    // Adding null does nothing. A node already under a parent must be removed first.
    virtual void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return _parent; }
    // Children in draw order (local z-order, then arrival). Valid until the children change.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return _children.size(); }
    // First direct child with that name / tag, or null.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    template <typename T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // First direct child of class T in draw order (a panel or popup known by its class), or null.
    template <typename T> T* getChildOfType() const {
        for (Node* child : getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    // Depth-first search of the whole subtree (not the node itself), in child order.
    Node* findDescendantByName(const std::string& name) const;

    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    int getLocalZOrder() const { return _localZOrder; }
    virtual void setLocalZOrder(int z);
    void reorderChild(Node* child, int localZOrder);
    // Arrival order among siblings; bumped by addChild and by a change of local z-order.
    unsigned getOrderOfArrival() const { return _orderOfArrival; }

    // ---- stage --------------------------------------------------------------------------------------
    bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its whole subtree.
    virtual void cleanup();

    // ---- actions --------------------------------------------------------------------------------------
    // Runs `action` on this node and returns it. An action run on a node that is not on the stage
    // waits, paused, until the node enters.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    void pause();   // pauses actions, timers and scene-graph listeners of this node
    void resume();

    // ---- timers -------------------------------------------------------------------------------------
    // update(dt) every frame while the node is running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // A named timer: `callback(dt)` every `interval` seconds (0 = every frame), `repeat` extra times
    // after the first (-1 for ever), starting after `delay`.
    void schedule(const std::function<void(float)>& callback, float interval, int repeat, float delay,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
        schedule(callback, interval, -1, 0, key);
    }
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
        schedule(callback, 0, 0, delay, key);
    }
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    // ---- drawing --------------------------------------------------------------------------------------
    // Draws this node's own content. `toWindow` maps content space to window pixels (y up);
    // `opacity` is the displayed opacity (0..255). The base node draws nothing.
    virtual void draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) {}
    // Draws the subtree: children with z < 0, the node, the other children. Skips invisible nodes.
    virtual void visit(Canvas& canvas, const AffineTransform& parentToWindow, float parentOpacity);

    // Prefer create(): it initialises and autoreleases.
    Node();

protected:
    ~Node() override;

    void sortChildrenIfNeeded() const;

private:
    friend class ActionManager;
    std::string _name;
    int _tag = -1;
    Vec2 _position;
    Vec2 _anchorPoint;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    Size _contentSize;
    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;
    Node* _parent = nullptr;
    mutable std::vector<Node*> _children;
    mutable bool _childrenDirty = false;
    bool _running = false;
    bool _updateScheduled = false;
    void* _actionElement = nullptr;  // the ActionManager's bookkeeping for this node
};

}  // namespace engine
