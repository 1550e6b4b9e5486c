/*
 * Slides a strip of tool pages under the finger and snaps it to a page on release. Each touch
 * method lets ToolView act first and then goes by whether a node is still held: if so, the strip
 * follows or turns a page. initPage is the common end of these paths; it moves the strip, redraws
 * the dots and reports a changed page through decodePage. The current page number drives it, so
 * callers set that first.
 */
#include "views/MoveToolView.h"

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr float kPageWidth = kDesignWidth;
constexpr double kSnapSeconds = 0.2;
constexpr double kOpeningSecondsPerPage = 0.4;
}  // namespace

void MoveToolView::onEnter() {
    ToolView::onEnter();
    // Set after the base's entry so that this value is the one that stands.
    setDropType(TOOL_DROP_MOVE);
}

bool MoveToolView::onTouchBegan(Touch* touch, Event* event) {
    if (ToolView::onTouchBegan(touch, event)) return true;
    Node* bg = _uiNode ? _uiNode->getChildByName("bg") : nullptr;
    if (!getIsClickNode(bg, touch->getLocation())) return false;
    // Marking the background as the held node lets the move and release code treat a swipe on it
    // like one on a tool.
    setClickNode(bg);
    return true;
}

void MoveToolView::onTouchMoved(Touch* touch, Event* event) {
    // Read before the base runs, since the base may let go of the node when a drag begins; held
    // before and not after is how that moment is recognised.
    const bool held = getClickNode() != nullptr;
    ToolView::onTouchMoved(touch, event);
    Node* tool = getToolNode();
    if (!tool) return;
    if (getClickNode()) {
        Node* page = tool->getChildByName("tool" + std::to_string(getCurrentPage()));
        const float pageX = page ? page->getPositionX() : (getCurrentPage() - 1) * kPageWidth;
        const float scaleX = _uiNode->getScaleX() != 0 ? _uiNode->getScaleX() : 1;
        // The finger's path is in window units and is divided by the UI scale. On page 2 (x = 680)
        // at scale 1.5, moving 90 to the right gives 90 / 1.5 − 680 = −620. The position is worked
        // out from the start of the touch, so errors do not add up.
        tool->setPositionX((touch->getLocation().x - _touchBeganPoint.x) / scaleX - pageX);
    } else if (held) {
        initPage(true);  // a drag began: the strip goes back to its page
    }
}

void MoveToolView::onTouchEnded(Touch* touch, Event* event) {
    ToolView::onTouchEnded(touch, event);
    if (!getClickNode()) return;
    // In a window 700 wide the limit is 100: a move of 120 right goes back a page, 120 left goes
    // on, and 80 springs back. The page checks keep the number within 1 and the maximum.
    const float t = Director::getInstance()->getWinSize().width / 7;
    const float dx = touch->getLocation().x - _touchBeganPoint.x;
    if (getCurrentPage() >= 2 && dx > t) setCurrentPage(getCurrentPage() - 1);
    else if (getCurrentPage() < getMaxPage() && -dx > t) setCurrentPage(getCurrentPage() + 1);
    initPage(true);
}

void MoveToolView::decodePage() {}

void MoveToolView::initPage(bool animate) {
    if (!_uiNode) return;
    if (Node* tool = getToolNode()) {
        // A missing "tool" skips the movement, but the dots and the page change are still handled.
        const Vec2 shown((1 - getCurrentPage()) * kPageWidth, 0);
        if (animate) {
            tool->stopAllActions();
            tool->runAction(MoveTo::create(kSnapSeconds, shown));
        } else {
            // The opening: every page scrolls past, from the last to the current one.
            tool->setPositionX((1 - getMaxPage()) * kPageWidth);
            tool->stopAllActions();
            tool->runAction(MoveTo::create(kOpeningSecondsPerPage * getMaxPage(), shown));
        }
    }

    if (!_pageDots) {
        _pageDots = Node::create();
        _uiNode->addChild(_pageDots);
    }
    // The dots are rebuilt on each call, so a changed page or page count shows at once.
    _pageDots->removeAllChildren();
    for (int i = 1; i <= getMaxPage(); ++i) {
        Sprite* dot = Sprite::create(i == getCurrentPage() ? "common/page_c.png" : "common/page_n.png");
        _pageDots->addChild(dot);
        // Dots are spaced 1.5 times their width and centred as a row. With dots 20 wide and 3
        // pages, s is 30 and they stand at 310, 340 and 370 on a width of 680.
        const float s = 1.5f * dot->getContentSize().width;
        dot->setPosition((i - 1) * s + (kPageWidth - s * getMaxPage()) / 2 + s / 2, dot->getContentSize().height);
    }

    if (getLastPage() != getCurrentPage()) {
        // Stored before decodePage, so an override that calls initPage again does not recurse. As
        // the last page starts at 1, opening on page 1 does not call decodePage.
        setLastPage(getCurrentPage());
        decodePage();
    }
}
