// The base of every screen, popup, tool panel, list, list cell and root layer of the game.
//
// A view builds its whole content in onRun(), which init() calls, so a view is complete when
// create() returns, before it has a parent. When it enters the stage it registers one swallowing
// touch listener at scene-graph priority whose four callbacks reach the virtual touch operations
// below. Subclasses test their named elements in onTouchBegan with the hit tests, remember the
// element hit as the click node, and act on it in onTouchEnded.
//
// The click node, UI node and UI background node point at descendants; they do not own them.
#pragma once

#include <functional>
#include <string>

#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

// The game's opacity rule for the elements a child taps: at opacity 255 an element takes taps; at
// 254, which looks the same, it is busy (still growing, moving or fading in) or already used and
// ignores them; at 0 it is hidden and the hit tests pass it over. Elsewhere 255 is only a colour.
inline bool isTappable(const engine::Node* node) { return node->getOpacity() == 255; }
inline void markBusy(engine::Node* node) { node->setOpacity(254); }
inline void markTappable(engine::Node* node) { node->setOpacity(255); }

class BaseView : public engine::Node {
public:
    // Allocates, runs init() (and so onRun()), autoreleases; null when init() fails.
    template <typename T>
    static T* createView() {
        return engine::createAndInit<T>();
    }
    static BaseView* create() { return createView<BaseView>(); }
    bool init() override;
    const char* getTypeName() const override { return "BaseView"; }

    void onEnter() override;
    void onExit() override;

    // ---- overridable operations, in slot order ------------------------------------------------
    // Whether the view claims the touch; the default claims nothing, so touches pass below.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // A cancelled touch ends like a lifted one.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // Builds the content; called once, by init().
    virtual void onRun();
    virtual engine::Node* getClickNode() const { return _clickNode; }
    virtual void setClickNode(engine::Node* node) { _clickNode = node; }
    virtual engine::Node* getUINode() const { return _uiNode; }
    virtual void setUINode(engine::Node* node) { _uiNode = node; }
    virtual engine::Node* getUIBgNode() const { return _uiBgNode; }
    virtual void setUIBgNode(engine::Node* node) { _uiBgNode = node; }

    // ---- a screen's two scene files -------------------------------------------------------------
    // Loads a screen's background (centred, covering the window) as the UI background node and its
    // foreground (placed by `uiAlign`, fitting the window) as the UI node, both for the 680 x 1210
    // design, adds them in that order and returns the UI node.
    engine::Node* addScreenNodes(const std::string& backgroundFile, const std::string& uiFile, int uiAlign);
    // The same for two animated files: each root runs its file's timeline (tag
    // ReaderManager::kTimelineTag) from frame 0, looping when `loop` is set.
    engine::Node* addAnimatedScreenNodes(const std::string& backgroundFile, const std::string& uiFile, int uiAlign,
                                         bool loop);

    // ---- hit tests (points in world coordinates) -----------------------------------------------
    // False for a null, invisible or fully transparent node, or one under an invisible ancestor.
    bool getIsClickNode(engine::Node* node, const engine::Vec2& point) const;
    // Whether a square of side `size` design units (scaled to the window) around the point touches it.
    bool getIsClickNodeRect(engine::Node* node, const engine::Vec2& point, float size) const;
    // Whether the point lies strictly within diameter / 2 of the node's position (parent space).
    bool getIsClickNodeCircle(engine::Node* node, const engine::Vec2& point, float diameter) const;

    // The sibling named "yingzi" with the node's tag (its shadow), or null.
    engine::Node* getYingZi(engine::Node* node) const;

    // clearEvent(true) stops the view's touches, clearEvent(false) restores them.
    void clearEvent(bool flag);
    // The listener of the last entry (or of addSUIEvent), null before the first entry.
    engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener.get(); }

    // ---- popups -------------------------------------------------------------------------------
    // The dimming layer "grayLayer": three window sizes of "common/hui.png", fading in over 0.5 s.
    void addGrayLayer();
    void removeGrayLayer();
    // Shows a popup as a child of this view: a sound, then its UI node grows with ease-back-out.
    void addSUINode(BaseView* popup);
    // Closes a child popup: its listener stops at once, it shrinks for 0.5 s, then `callback`
    // (may be empty) runs and the popup is removed.
    void removeSUINode(BaseView* popup, const std::function<void()>& callback);
    // Modal registration for a view that is not a popup, counted in the run state.
    void addSUIEvent();
    void removeSUIEvent();

protected:
    ~BaseView() override;

    // Builds the swallowing listener bound to the virtual touch operations.
    engine::EventListenerTouchOneByOne* makeTouchListener();
    // Replaces touchListener by a new one registered at a fixed (modal) priority.
    void registerFixedListener(int priority);
    // Removes touchListener from the dispatcher, if it is registered.
    void unregisterListener();
    // Adds the two loaded roots of a screen as the UI background node and UI node, in that order.
    engine::Node* addScreenNodes(engine::Node* background, engine::Node* ui);
    static bool passesHitGuard(const engine::Node* node);

    // Registered with the dispatcher, which owns it; the view keeps a reference too, so that
    // clearEvent and the removal of a fixed-priority listener never reach a freed listener.
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    engine::Node* _clickNode = nullptr;
    engine::Node* _uiNode = nullptr;
    engine::Node* _uiBgNode = nullptr;
};
