// A view rectangle onto a larger container that the finger scrolls.
//
// The scroll view's content size is its view size; its one child that scrolls is the container,
// whose position is the content offset. The offset ranges from the minimum (viewW − containerW·sx,
// viewH − containerH·sy) to the maximum (0, 0). Dragging beyond either end is damped; a released
// drag decelerates and then springs back into range. setContentOffsetInDuration moves the container
// linearly and reports did-scroll every frame. Touches: the view registers its own swallowing
// listener (scene-graph priority) while on the stage unless setTouchEnabled(false); the four touch
// handlers are public so that an owner with a listener of its own can drive them.
//
// What the view draws is clipped to its view rectangle (pixels whose centres lie inside it), so a
// cell half out of the view shows only its inside half; TableView also keeps only the cells that
// intersect the view.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

class ScrollView;
class Touch;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

class ScrollView : public Node {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    // A container is created when `container` is null. The view does not own the delegate.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init(const Size& viewSize, Node* container);
    const char* getTypeName() const override { return "ScrollView"; }

    // ---- geometry -------------------------------------------------------------------------------
    const Size& getViewSize() const { return getContentSize(); }
    void setViewSize(const Size& size) { setContentSize(size); }
    Node* getContainer() const { return _container; }
    // Size of the scrolled content (the container's content size).
    void setContainerSize(const Size& size);
    const Size& getContainerSize() const;
    Direction getDirection() const { return _direction; }
    virtual void setDirection(Direction direction) { _direction = direction; }

    // ---- offset -------------------------------------------------------------------------------
    Vec2 getContentOffset() const;
    // Jumps (or, animated, moves in 0.15 s) to `offset`; no clamping.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Moves linearly to `offset` over `seconds` of the virtual clock, reporting every frame.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isAnimating() const { return _animating; }
    bool isDecelerating() const { return _decelerating; }
    void stopAnimatedScroll();

    // ---- behaviour ------------------------------------------------------------------------------
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    // Whether the view registers its own touch listener while on the stage (default true).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    bool isDragging() const { return _dragging; }
    // Whether drawing is clipped to the view rectangle (default true).
    void setClippingToBounds(bool clipping) { _clipping = clipping; }
    bool isClippingToBounds() const { return _clipping; }
    // The touch has moved further than the tap tolerance along the scroll axis.
    bool isTouchMoved() const { return _touchMoved; }

    // ---- touch handling (the own listener or an owner calls these) --------------------------------
    // Claims the touch when the view and its ancestors are visible and the touch lies in the view.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Canvas& canvas, const AffineTransform& parentToWindow, float parentOpacity) override;

    // Distance (points, along the scroll axis) a touch may wander and still count as a tap.
    static constexpr float kTapTolerance = 7;

    ScrollView() = default;

protected:
    // Called after every change of the offset, before the delegate hears of it.
    virtual void onScrolled() {}
    bool touchIsInView(const Touch* touch) const;

private:
    void scrolled();
    Vec2 clampOffset(const Vec2& offset) const;
    void registerListener();
    void unregisterListener();
    void stepDeceleration();

    Node* _container = nullptr;  // a child
    Direction _direction = Direction::BOTH;
    ScrollViewDelegate* _delegate = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
    bool _touchEnabled = true;
    bool _bounceable = true;
    bool _clipping = true;

    bool _dragging = false;
    bool _touchMoved = false;
    int _touchId = -1;
    Vec2 _touchStart, _touchLast;  // in this view's space
    Vec2 _scrollDistance;          // last drag step, the initial deceleration speed per frame

    bool _decelerating = false;
    bool _animating = false;
    Vec2 _animFrom, _animTo;
    double _animDuration = 0, _animElapsed = 0;
};

}  // namespace engine
