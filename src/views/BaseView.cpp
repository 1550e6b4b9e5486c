/*
 * Gives a view its touch listener, hit tests, popup animations and two-layer screen loading.
 * init() builds the content through onRun(), and entering the stage then registers a listener
 * whose callbacks land in the virtual touch operations. The field _touchListener holds whichever
 * listener was made last, so clearEvent(), removeSUINode() and unregisterListener() act on that
 * one alone. A parent opens a popup with addSUINode() and closes it with removeSUINode(), while
 * addSUIEvent() and removeSUIEvent() pair up around a counter in DataManager that sets the modal
 * priority.
 */
#include "views/BaseView.h"

#include <cassert>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "views/ReaderManager.h"
#include "shell/ScreenManager.h"
#include "state/DataManager.h"
#include "state/SoundManager.h"

using namespace engine;

namespace {
constexpr const char* kGrayLayer = "grayLayer";
constexpr double kPopupSeconds = 0.5;
}  // namespace

bool BaseView::init() {
    if (!Node::init()) return false;
    // Called from here and not from a constructor, where a virtual call would not reach the
    // subclass's onRun().
    onRun();
    return true;
}

EventListenerTouchOneByOne* BaseView::makeTouchListener() {
    // Through the virtual operations, so subclasses' overrides are reached.
    return EventListenerTouchOneByOne::createBoundTo(this);
}

BaseView::~BaseView() {
    // A fixed-priority listener is not tied to the node: without this a popup destroyed without
    // leaving the stage first (or a view that kept its addSUIEvent registration) would leave a
    // listener calling into freed memory.
    unregisterListener();
}

void BaseView::registerFixedListener(int priority) {
    // The old listener must go first: removal works through _touchListener, which the next line
    // overwrites.
    unregisterListener();
    _touchListener = makeTouchListener();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_touchListener.get(), priority);
}

void BaseView::unregisterListener() {
    // The field keeps its reference after removal, so the isRegistered() check is what makes a
    // repeated call do nothing.
    if (_touchListener && _touchListener->isRegistered())
        Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
}

void BaseView::onEnter() {
    // Views are not re-added after leaving, but if one is, it must not listen twice.
    unregisterListener();
    _touchListener = makeTouchListener();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
    Node::onEnter();
}

void BaseView::onExit() { Node::onExit(); }

bool BaseView::onTouchBegan(Touch*, Event*) { return false; }
void BaseView::onTouchMoved(Touch*, Event*) {}
void BaseView::onTouchEnded(Touch*, Event*) {}
void BaseView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }
void BaseView::onRun() {}

// ---- hit tests --------------------------------------------------------------------------------------

bool BaseView::passesHitGuard(const Node* node) {
    if (!node || !node->isVisible() || node->getOpacity() == 0) return false;
    return ScreenManager::getScreenNodeVisible(node);
}

namespace {
// Bounding boxes and positions are in the parent's coordinates, so the hit tests bring the world
// point there first. A node without a parent takes the point unchanged.
Vec2 toParentSpace(const Node* node, const Vec2& worldPoint) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
}
}  // namespace

bool BaseView::getIsClickNode(Node* node, const Vec2& point) const {
    if (!passesHitGuard(node)) return false;
    return node->getBoundingBox().containsPoint(toParentSpace(node, point));
}

bool BaseView::getIsClickNodeRect(Node* node, const Vec2& point, float size) const {
    if (!passesHitGuard(node)) return false;
    // With size 40 and a design scale of 0.5 the side is 20, so the square reaches 10 to each side
    // of the point.
    const float side = size * designSmallScale();
    const Vec2 p = toParentSpace(node, point);
    return Rect(p.x - side / 2, p.y - side / 2, side, side).intersectsRect(node->getBoundingBox());
}

bool BaseView::getIsClickNodeCircle(Node* node, const Vec2& point, float diameter) const {
    if (!passesHitGuard(node)) return false;
    const Vec2 d = toParentSpace(node, point) - node->getPosition();
    const float radius = diameter / 2;
    // Comparing squares avoids a square root. With diameter 100, an offset of (30, 40) gives 2500
    // < 2500, so a point exactly on the rim misses.
    return d.x * d.x + d.y * d.y < radius * radius;
}

Node* BaseView::getYingZi(Node* node) const {
    if (!node || !node->getParent()) return nullptr;
    // The tag pairs an element with its shadow when several shadows share a parent; the first
    // match in child order wins.
    for (Node* sibling : node->getParent()->getChildren())
        if (sibling->getName() == "yingzi" && sibling->getTag() == node->getTag()) return sibling;
    return nullptr;
}

void BaseView::clearEvent(bool flag) {
    // Switches only the listener held now: before the first entry nothing happens, and a listener
    // made later does not inherit the setting.
    if (_touchListener) _touchListener->setEnabled(!flag);
}

// ---- popups -----------------------------------------------------------------------------------------

void BaseView::addGrayLayer() {
    Sprite* gray = Sprite::create("common/hui.png");
    gray->setName(kGrayLayer);
    addChild(gray);
    const Size win = Director::getInstance()->getWinSize();
    gray->setPosition(win.width * 0.5f, win.height * 0.5f);
    const Size picture = gray->getContentSize();
    // The check avoids dividing by zero for an empty picture. A window 600 wide and a picture 60
    // wide give 600 / 60 * 3 = 30, which draws it 1800 wide.
    if (picture.width > 0 && picture.height > 0)
        gray->setScale(win.width / picture.width * 3, win.height / picture.height * 3);
    gray->setOpacity(0);
    gray->runAction(FadeTo::create(kPopupSeconds, 255));
}

void BaseView::removeGrayLayer() { removeChildByName(kGrayLayer); }

void BaseView::addSUINode(BaseView* popup) {
    SoundManager::getInstance()->playEffect("caidanchu.mp3");
    if (!popup) return;
    addChild(popup);
    if (Node* ui = popup->getUINode()) {
        // Read before the scale is set to 0, because this is the size the growth has to end at.
        const float s = ui->getScale();
        ui->setScale(0);
        ui->runAction(EaseBackOut::create(ScaleTo::create(kPopupSeconds, s)));
    }
}

void BaseView::removeSUINode(BaseView* popup, const std::function<void()>& callback) {
    SoundManager::getInstance()->playEffect("caidantui.mp3");
    assert((!popup || popup->getParent() == this) &&
           "BaseView::removeSUINode: call it on the view the popup was opened on (its parent)");
    if (!popup) return;
    // Touches fall through to what lies below from now on.
    if (popup->_touchListener) popup->_touchListener->setEnabled(false);
    RefPtr<BaseView> keep(popup);
    // The callback runs while the popup is still a child of its parent. The captured reference
    // keeps the popup alive even if the callback removes it.
    auto finish = [keep, callback] {
        if (callback) callback();
        keep->removeFromParent();
    };
    if (Node* ui = popup->getUINode()) {
        ui->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kPopupSeconds, 0)), CallFunc::create(finish)));
    } else {
        // Without a UI node there is nothing to shrink, so a plain delay makes the callback come
        // just as late.
        popup->runAction(Sequence::create(DelayTime::create(kPopupSeconds), CallFunc::create(finish)));
    }
    if (Node* gray = popup->getChildByName(kGrayLayer)) gray->runAction(FadeTo::create(kPopupSeconds, 0));
}

void BaseView::addSUIEvent() {
    DataManager* data = DataManager::getInstance();
    // The scene-graph listener of the entry stays registered (and is no longer reachable through
    // touchListener); the modal one, ahead of it, gets the touches first.
    _touchListener = makeTouchListener();
    // Each registration lowers the priority by one: a counter of 0 gives -2, a counter of 1 gives
    // -3. The counter must be read before it is raised below.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_touchListener.get(),
                                                                                    -2 - data->getSUIView_index());
    data->setSUIView_index(data->getSUIView_index() + 1);
}

void BaseView::removeSUIEvent() {
    DataManager* data = DataManager::getInstance();
    unregisterListener();
    // Clamped at zero, so a call without a matching addSUIEvent() cannot push the counter negative
    // and upset later priorities.
    const int count = data->getSUIView_index() - 1;
    data->setSUIView_index(count > 0 ? count : 0);
}

Node* BaseView::addScreenNodes(const std::string& backgroundFile, const std::string& uiFile, int uiAlign) {
    Node* background =
        ReaderManager::getNodeFromStudio(backgroundFile, ALIGN_CENTER, SCALE_BIG, kDesignWidth, kDesignHeight);
    return addScreenNodes(background,
                          ReaderManager::getNodeFromStudio(uiFile, uiAlign, SCALE_SMALL, kDesignWidth, kDesignHeight));
}

Node* BaseView::addAnimatedScreenNodes(const std::string& backgroundFile, const std::string& uiFile, int uiAlign,
                                       bool loop) {
    Node* background = ReaderManager::getActionNodeFromStudio(backgroundFile, ALIGN_CENTER, SCALE_BIG, loop,
                                                              kDesignWidth, kDesignHeight);
    return addScreenNodes(background, ReaderManager::getActionNodeFromStudio(uiFile, uiAlign, SCALE_SMALL, loop,
                                                                             kDesignWidth, kDesignHeight));
}

Node* BaseView::addScreenNodes(Node* background, Node* ui) {
    // The setters only store plain pointers; addChild() makes the nodes part of the view. Adding
    // the background first keeps it beneath the UI.
    setUIBgNode(background);
    addChild(background);
    setUINode(ui);
    addChild(ui);
    return ui;
}
