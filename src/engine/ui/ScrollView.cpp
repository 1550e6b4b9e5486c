/*
 * Scrolls a container node by changing its position, from three sources: a finger drag, a coast
 * after release and a timed linear move. Each moves the container and then calls scrolled, which
 * tells the subclass hook before the delegate. update runs the timed move in preference to the
 * coast, and a new touch stops both. When a coast ends out of range, it hands over to a timed move
 * that brings the container back.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {

constexpr float kBounceSeconds = 0.15f;      // spring back and the short animated jump
constexpr float kDecelerationFactor = 0.95f;  // speed kept per frame after a release
constexpr float kOutOfRangeDamping = 0.5f;    // a drag or coast beyond an end moves half as far
constexpr float kStopSpeed = 1;               // points per frame below which coasting stops

// A node counts as shown only if it and its whole chain of parents are visible, so one hidden
// ancestor is enough to refuse a touch.
bool isShown(const Node* node) {
    for (; node; node = node->getParent()) if (!node->isVisible()) return false;
    return true;
}

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAndInit<ScrollView>(viewSize, container);
}

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    setContentSize(viewSize);
    _container = container ? container : Node::create();
    // With the anchor at the lower-left corner, the container's position is the offset itself, and
    // scaling leaves that corner in place, as minContainerOffset assumes.
    _container->setAnchorPoint(Vec2(0, 0));
    _container->setPosition(0, 0);
    addChild(_container);
    return true;
}

void ScrollView::setContainerSize(const Size& size) { _container->setContentSize(size); }
const Size& ScrollView::getContainerSize() const { return _container->getContentSize(); }

Vec2 ScrollView::getContentOffset() const { return _container->getPosition(); }

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

Vec2 ScrollView::minContainerOffset() const {
    const Size& view = getViewSize();
    const Size& content = getContainerSize();
    return Vec2(view.width - content.width * _container->getScaleX(),
                view.height - content.height * _container->getScaleY());
}

// For a view 100 high and an unscaled container 300 high, y runs from -200 to 0: -250 becomes -200
// and 30 becomes 0. A container 60 high gives a minimum of 40, which is then the result for any y.
Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // A container shorter than the view has min above max: its resting place is the minimum.
    auto clamp = [](float v, float a, float b) { return a > b ? a : std::clamp(v, a, b); };
    return Vec2(clamp(offset.x, lo.x, hi.x), clamp(offset.y, lo.y, hi.y));
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceSeconds);
        return;
    }
    _container->setPosition(offset);
    scrolled();
}

// Only records the move; the container first shifts at the next update. A duration of zero or less
// jumps at once, which also keeps update from dividing by zero.
void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    _decelerating = false;
    if (seconds <= 0) {
        _animating = false;
        setContentOffset(offset);
        return;
    }
    _animating = true;
    _animFrom = getContentOffset();
    _animTo = offset;
    _animDuration = seconds;
    _animElapsed = 0;
}

void ScrollView::stopAnimatedScroll() {
    _animating = false;
    _decelerating = false;
}

void ScrollView::scrolled() {
    onScrolled();
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void ScrollView::update(float dt) {
    if (_animating) {
        _animElapsed += dt;
        const bool done = _animElapsed >= _animDuration - Action::kTimeEpsilon;
        const float t = done ? 1.0f : static_cast<float>(_animElapsed / _animDuration);
        // Cleared before scrolled runs, so that a callback may start another timed move without
        // having it cancelled here.
        if (done) _animating = false;
        _container->setPosition(_animFrom + (_animTo - _animFrom) * t);
        scrolled();
    } else if (_decelerating) {
        stepDeceleration();
    }
}

// One frame of coasting: move by the current speed, then reduce it. A speed of 10 falls to 9.5 in
// range but to 4.75 when the step leads outside. Speed is counted per call, not per second, so dt
// plays no part.
void ScrollView::stepDeceleration() {
    Vec2 offset = getContentOffset() + _scrollDistance;
    const bool outside = clampOffset(offset) != offset;
    _scrollDistance = _scrollDistance * (outside ? kDecelerationFactor * kOutOfRangeDamping : kDecelerationFactor);
    // Without bounce the container stops at the end, yet the speed still decays at the faster rate
    // because outside was worked out before this clamp.
    if (!_bounceable) offset = clampOffset(offset);
    _container->setPosition(offset);
    scrolled();
    if (std::fabs(_scrollDistance.x) <= kStopSpeed && std::fabs(_scrollDistance.y) <= kStopSpeed) {
        _decelerating = false;
        // Both axes must be slow before the coast ends. Only then is the container sent back into
        // range, if it lies outside.
        const Vec2 rest = clampOffset(getContentOffset());
        if (rest != getContentOffset()) setContentOffsetInDuration(rest, kBounceSeconds);
    }
}

void ScrollView::visit(Canvas& canvas, const AffineTransform& parentToWindow, float parentOpacity) {
    if (!_clipping || !isVisible()) {
        Node::visit(canvas, parentToWindow, parentOpacity);
        return;
    }
    // The clip rectangle needs this node's own transform added, while Node::visit takes the
    // parent's. The push must be matched by the pop below, or later nodes would be clipped too.
    canvas.pushClip(parentToWindow.concat(getNodeToParentTransform()), getViewSize());
    Node::visit(canvas, parentToWindow, parentOpacity);
    canvas.popClip();
}

// ---- touches --------------------------------------------------------------------------------------

bool ScrollView::touchIsInView(const Touch* touch) const {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    const Size& view = getViewSize();
    return Rect(0, 0, view.width, view.height).containsPoint(p);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // One finger at a time: while a drag is on, further touches are refused.
    if (_dragging || !isShown(this) || !touchIsInView(touch)) return false;
    _animating = false;
    _decelerating = false;
    _dragging = true;
    _touchMoved = false;
    _touchId = touch->getID();
    _touchStart = _touchLast = convertToNodeSpace(touch->getLocation());
    // A zero speed lets a plain tap end its coast in the first step.
    _scrollDistance = Vec2();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!_dragging || touch->getID() != _touchId) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    Vec2 delta = point - _touchLast;
    // Points are in the view's space, not the container's, so moving the container does not
    // disturb the next delta. The locked axis is zeroed in total as well, so sideways wandering
    // does not count towards the tolerance.
    Vec2 total = point - _touchStart;
    if (_direction == Direction::VERTICAL) { delta.x = 0; total.x = 0; }
    if (_direction == Direction::HORIZONTAL) { delta.y = 0; total.y = 0; }
    if (_direction == Direction::NONE) return;
    if (!_touchMoved && total.length() <= kTapTolerance) return;  // still a tap: do not move yet
    // Two moves of 4 points each: the first is ignored, the second makes a total of 8, above 7,
    // and the container moves by all 8.
    if (!_touchMoved) delta = total;  // the first real move takes the whole distance so far
    _touchMoved = true;
    _touchLast = point;
    Vec2 offset = getContentOffset();
    const Vec2 target = offset + delta;
    if (clampOffset(target) != target) delta = delta * kOutOfRangeDamping;
    offset = offset + delta;
    if (!_bounceable) offset = clampOffset(offset);
    // Stored after damping, so a release beyond an end starts its coast at the reduced speed.
    _scrollDistance = delta;
    _container->setPosition(offset);
    scrolled();
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (!_dragging || touch->getID() != _touchId) return;
    _dragging = false;
    _touchId = -1;
    _decelerating = true;  // coasts, then springs back; a plain tap just settles into range
    // The first step runs within the release itself, so a tap is no longer decelerating when this
    // returns.
    stepDeceleration();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void ScrollView::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    if (!enabled) unregisterListener();
    else if (isRunning()) registerListener();
}

void ScrollView::registerListener() {
    if (_listener || !_touchEnabled) return;
    _listener = EventListenerTouchOneByOne::createBoundTo(this);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void ScrollView::unregisterListener() {
    if (!_listener) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    _listener.reset();
}

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    registerListener();
}

void ScrollView::onExit() {
    unregisterListener();
    // Ends a drag whose release will not arrive here. Otherwise onTouchBegan would refuse touches
    // after the view enters again.
    _dragging = false;
    _touchId = -1;
    Node::onExit();
}

}  // namespace engine
