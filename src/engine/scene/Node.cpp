/*
 * A tree of nodes is positioned, kept in order and drawn here, with each parent holding one
 * reference to each of its children. Coordinates and opacity pass from parent to child: visit
 * multiplies them on the way down, while the conversion methods walk up the _parent links. The
 * child list is sorted lazily by z order and arrival, so code that reads it goes through
 * getChildren. The _running flag, set by onEnter and cleared by onExit, decides whether a new
 * child is entered at once and whether new actions and timers start paused. Actions, timers and
 * listeners live in the Director's managers, which are given the node's pointer as target.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {
// One counter for all nodes; a higher number means added or reordered later, which breaks ties
// between siblings of equal z.
unsigned g_globalArrival = 0;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children were retained by addChild; they lose their parent with this node.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    // The managers know this node by its address, so each must drop it before the memory goes.
    Director* director = Director::getInstance();
    director->getActionManager()->forgetTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() { return createAndInit<Node>(); }

bool Node::init() { return true; }

// ---- transform ------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { _position = position; }
void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
void Node::setScaleX(float sx) { _scaleX = sx; }
void Node::setScaleY(float sy) { _scaleY = sy; }
void Node::setRotation(float degrees) { _rotation = degrees; }
void Node::setContentSize(const Size& size) { _contentSize = size; }

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) on a 200 by 100 node gives (100, 50).
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

AffineTransform Node::getNodeToParentTransform() const {
    // X = px + sx·u'·cosθ + sy·v'·sinθ ; Y = py − sx·u'·sinθ + sy·v'·cosθ, with (u', v') = (u, v) − anchor.
    const float radians = _rotation * kPi / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    AffineTransform t;
    // Positive degrees turn clockwise with y up: at 90 degrees and scale 1, a = 0 and b = -1, so a
    // point one unit right of the anchor lands one unit below it.
    t.a = _scaleX * c;
    t.b = -_scaleX * s;
    t.c = _scaleY * s;
    t.d = _scaleY * c;
    const Vec2 anchor = getAnchorPointInPoints();
    // The translation takes back where the scaled and turned anchor went, so the anchor itself
    // lands exactly on _position and is the pivot of scale and rotation.
    t.tx = _position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = _position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform goes on the outside, so a point passes through this node's own
    // transform first and the root's last.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Rect Node::getBoundingBox() const {
    // The result is in the parent's coordinates and covers the content size alone; children
    // reaching outside it do not count.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Moves the origin from the lower-left corner to the anchor: with the anchor at (100, 50), the
    // node point (100, 50) comes out as (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

// ---- appearance ------------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
    float opacity = _opacity / 255.0f;
    for (const Node* p = _parent; p; p = p->_parent) opacity *= p->_opacity / 255.0f;
    // Rounded only once, after the whole product: 128 under a parent of 128 gives about 64.25,
    // hence 64.
    return static_cast<uint8_t>(std::lround(opacity * 255.0f));
}

// ---- children ----------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    assert(child->_parent == nullptr && "addChild: the node already has a parent; remove it first");
    assert(child != this && "addChild: a node cannot be its own child");
    // Where asserts are compiled out, a child that already has a parent stays where it is.
    if (child->_parent) return;
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++g_globalArrival;
    _children.push_back(child);
    _childrenDirty = true;
    // Comes last, so that an onEnter handler finds the child fully linked, with its parent and z
    // order set.
    if (_running) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before adding, because adding to a running node calls onEnter at once and its handler
    // may read the tag.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::sortChildrenIfNeeded() const {
    if (!_childrenDirty) return;
    // Lower z first, then earlier arrival: (z 0, arrival 5), (z 0, arrival 7), (z -1, arrival 9)
    // are ordered 9, 5, 7. Several additions in a row cost one sort, at the next read.
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    // This is the live list, not a copy; adding or removing children invalidates iterators into
    // it, so loops that call handlers copy it first.
    return _children;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->_name == name) return child;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    // Depth first: a child, then its whole subtree, before the next sibling. This node's own name
    // is not tested.
    for (Node* child : getChildren()) {
        if (child->_name == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    if (child->_running) child->onExit();
    // Without cleanup the child keeps its actions and timers, paused by onExit; they resume when
    // it enters a running parent again.
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    _children.erase(it);
    // Last, since this may destroy the child.
    child->release();
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    // An unknown name gives null, which removeChild ignores.
    removeChild(getChildByName(name), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Detach the whole list first: an onExit handler may touch this node's children.
    std::vector<Node*> children;
    children.swap(_children);
    for (Node* child : children) {
        // The child still has this node as _parent but has left _children, so a removeChild call
        // from its handler finds nothing and cannot release it twice.
        if (child->_running) child->onExit();
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
    }
    for (Node* child : children) child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // If the parent held the last reference, this node is destroyed when the call returns.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
    _localZOrder = z;
    // A fresh arrival number even when z is unchanged: of A and B, both at 0, setting A to 0 again
    // draws it after B.
    _orderOfArrival = ++g_globalArrival;
    if (_parent) _parent->_childrenDirty = true;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->_parent == this) child->setLocalZOrder(localZOrder);
}

// ---- stage ------------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before any handler runs, so a child added by one is entered by addChild itself.
    _running = true;
    // Iterate over a copy: an onEnter handler may add or remove siblings.
    std::vector<Node*> children = getChildren();
    // The extra references keep the copied pointers valid if a handler removes a sibling.
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        // Skips children that a handler has removed or that have already been entered.
        if (c->_parent == this && !c->_running) c->onEnter();
    }
    for (Node* c : children) c->release();
    resume();
}

void Node::onExit() {
    pause();
    _running = false;
    std::vector<Node*> children = getChildren();
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        // A child removed by a handler has already had its onExit from removeChild.
        if (c->_parent == this && c->_running) c->onExit();
    }
    for (Node* c : children) c->release();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : getChildren()) child->cleanup();
}

// ---- actions ----------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction: the action is null");
    if (!action) return nullptr;
    // On a node off the stage the action is added paused; the resume in onEnter starts it.
    Director::getInstance()->getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::pause() {
    Director* d = Director::getInstance();
    // Affects this node alone; children are paused by their own onExit.
    d->getActionManager()->pauseTarget(this);
    d->getScheduler()->pauseTarget(this);
}

void Node::resume() {
    Director* d = Director::getInstance();
    d->getActionManager()->resumeTarget(this);
    d->getScheduler()->resumeTarget(this);
}

// ---- timers -----------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    if (_updateScheduled) return;
    _updateScheduled = true;
    Director::getInstance()->getScheduler()->scheduleUpdate(this, !_running);
}

void Node::unscheduleUpdate() {
    if (!_updateScheduled) return;
    _updateScheduled = false;
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, int repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() {
    // Must be cleared along with the timers, or a later scheduleUpdate would return early and the
    // node would get no updates.
    _updateScheduled = false;
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// ---- drawing ----------------------------------------------------------------------------------------

void Node::visit(Canvas& canvas, const AffineTransform& parentToWindow, float parentOpacity) {
    // A hidden node hides its whole subtree.
    if (!_visible) return;
    const AffineTransform toWindow = parentToWindow.concat(getNodeToParentTransform());
    const float opacity = parentOpacity * (_opacity / 255.0f);
    // Rounded for this node's draw only; children receive the unrounded float, so rounding errors
    // do not build up with depth.
    const uint8_t drawnOpacity = static_cast<uint8_t>(std::lround(opacity * 255.0f));
    const std::vector<Node*>& children = getChildren();
    std::size_t i = 0;
    // Relies on the sorted order: children with negative z are drawn beneath this node, those at 0
    // and above over it. With z of -1, 0 and 2, the first is visited before draw and the other two
    // after.
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i)
        children[i]->visit(canvas, toWindow, opacity);
    // Set only now, because the visits to the children above set the drawer to themselves.
    canvas.setDrawer(this);
    draw(canvas, toWindow, drawnOpacity);
    for (; i < children.size(); ++i) children[i]->visit(canvas, toWindow, opacity);
}

}  // namespace engine
