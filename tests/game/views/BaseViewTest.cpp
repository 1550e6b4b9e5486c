/*
 * Checks how a view decides whether a point lies on a node, how it finds a node's shadow, and how
 * it receives touches. The hit tests and the shadow lookup are called directly on a small view
 * that never joins the stage. The later tests put CountingView objects on the UI layer, send input
 * through GameHarness and compare the counters. Window size and run-state count live in
 * singletons, so a test that changes them puts them back before it ends.
 */
#include "views/BaseView.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/UiLayer.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"
#include "game/views/ViewTestViews.h"

using namespace engine;

namespace {

// A 100 x 100 element at (200, 300) (anchor at its centre) inside a view at the origin.
struct Element {
    // The view never gets a parent, so this reference keeps it alive; the node in turn is held by
    // the view's child list.
    RefPtr<BaseView> view = BaseView::create();
    Sprite* node = Sprite::create();

    Element() {
        node->setContentSize({100, 100});
        node->setPosition(200, 300);
        view->addChild(node);
    }
};

}  // namespace

TEST(BaseView, HitTestsRespectVisibilityOpacityAndAncestors) {
    Element e;
    // The box spans x 150..250 and y 250..350, so the first point is 10 units inside its left edge
    // and the second 10 units outside.
    EXPECT_TRUE(e.view->getIsClickNode(e.node, {160, 260}));
    EXPECT_FALSE(e.view->getIsClickNode(e.node, {140, 260}));
    EXPECT_FALSE(e.view->getIsClickNode(nullptr, {200, 300}));

    e.node->setOpacity(254);  // animating or used: still hit
    EXPECT_TRUE(e.view->getIsClickNode(e.node, {200, 300}));
    e.node->setOpacity(0);
    EXPECT_FALSE(e.view->getIsClickNode(e.node, {200, 300}));
    EXPECT_FALSE(e.view->getIsClickNodeRect(e.node, {200, 300}, 10));
    EXPECT_FALSE(e.view->getIsClickNodeCircle(e.node, {200, 300}, 10));
    // Opaque again, so that the miss below can come only from the hidden parent.
    e.node->setOpacity(255);

    e.view->setVisible(false);
    EXPECT_FALSE(e.view->getIsClickNode(e.node, {200, 300}));
}

TEST(BaseView, RectAndCircleHitTests) {
    Director::getInstance()->setWinSize({680, 1210});  // small scale 1
    Element e;
    // The box spans x 150..250; a 20-unit square centred 9 units outside still touches it.
    EXPECT_TRUE(e.view->getIsClickNodeRect(e.node, {259, 300}, 20));
    // The square's left edge is now at 251, one unit beyond the box.
    EXPECT_FALSE(e.view->getIsClickNodeRect(e.node, {261, 300}, 20));
    // Strictly inside half the diameter of the position.
    EXPECT_TRUE(e.view->getIsClickNodeCircle(e.node, {229.9f, 300}, 60));
    // The distance is exactly 30, half of 60, and that already counts as a miss.
    EXPECT_FALSE(e.view->getIsClickNodeCircle(e.node, {230, 300}, 60));
    Director::getInstance()->resetForTests();
}

TEST(BaseView, ShadowIsTheYingZiWithTheSameTag) {
    Element e;
    e.node->setTag(5);
    // The shadow with the other tag goes in first, so a lookup by name alone would return the
    // wrong one.
    for (int tag : {3, 5}) {
        Node* shadow = Node::create();
        shadow->setName("yingzi");
        shadow->setTag(tag);
        e.view->addChild(shadow);
    }
    Node* shadow = e.view->getYingZi(e.node);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getTag(), 5);
    e.node->setTag(7);
    EXPECT_EQ(e.view->getYingZi(e.node), nullptr);
}

TEST(BaseView, TouchesReachTheVirtualOperationsOnlyWhenClaimed) {
    GameHarness game;
    CountingView* lower = CountingView::create();
    CountingView* upper = CountingView::create();
    upper->claims = false;  // like a view that does not override onTouchBegan
    UiLayer::getInstance()->addChild(lower);
    UiLayer::getInstance()->addChild(upper);

    game.down(50, 50);
    game.move(60, 60);
    game.up(60, 60);
    // The upper view is offered the press and refuses it; moves and releases then go to the view
    // that claimed the press.
    EXPECT_EQ(upper->began, 1);
    EXPECT_EQ(upper->moved + upper->ended, 0);
    EXPECT_EQ(lower->began, 1);
    EXPECT_EQ(lower->moved, 1);
    EXPECT_EQ(lower->ended, 1);

    // clearEvent(true) stops the view's touches, clearEvent(false) restores them.
    lower->clearEvent(true);
    game.tap(50, 50);
    EXPECT_EQ(lower->began, 1);
    lower->clearEvent(false);
    game.tap(50, 50);
    EXPECT_EQ(lower->began, 2);
}

TEST(BaseView, ACancelledTouchEndsOnce) {
    GameHarness game;
    CountingView* view = CountingView::create();
    UiLayer::getInstance()->addChild(view);
    game.down(50, 50);
    // No release is sent here: the cancel itself has to reach the same ending operation.
    Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    EXPECT_EQ(view->ended, 1);
}

TEST(BaseView, SuiEventRegistersModallyAndCountsInTheRunState) {
    GameHarness game;
    CountingView* a = CountingView::create();
    CountingView* b = CountingView::create();
    UiLayer::getInstance()->addChild(a);
    UiLayer::getInstance()->addChild(b);
    a->addSUIEvent();
    EXPECT_EQ(a->getTouchListener()->getFixedPriority(), -2);
    EXPECT_EQ(DataManager::getInstance()->getSUIView_index(), 1);

    game.tap(50, 50);
    EXPECT_EQ(a->began, 1) << "the modal listener comes before the scene graph";
    // `b` was added after `a` and would otherwise be the one on top.
    EXPECT_EQ(b->began, 0);

    a->removeSUIEvent();
    EXPECT_EQ(DataManager::getInstance()->getSUIView_index(), 0);
    a->removeSUIEvent();  // never below 0
    EXPECT_EQ(DataManager::getInstance()->getSUIView_index(), 0);
}
