/*
 * Opens popups on the UI layer inside a GameHarness and checks which one gets a touch, how opening
 * and closing animate, and when a closed popup leaves its parent. A popup's touch priority is -1
 * minus the count held by SUIManager, so a newer popup has the lower number and is asked first.
 * Assertions made before the next wait see an animation at its start.
 */
#include "views/SUIView.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "shell/EffectLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"
#include "game/views/ViewTestViews.h"
#include "views/SUIManager.h"

using namespace engine;

namespace {

int priorityOf(const BaseView* view) { return view->getTouchListener()->getFixedPriority(); }

// Returns a plain pointer while the UI layer holds the popup. Tests that close it or switch
// screens keep it in a RefPtr, because they still read its counters and parent after the layer has
// let go.
CountingPopup* openPopup() {
    CountingPopup* popup = CountingPopup::create();
    UiLayer::getInstance()->addSUINode(popup);
    return popup;
}

}  // namespace

TEST(SUIView, PopupsListenAheadOfOneAnotherNewestFirst) {
    GameHarness game;
    RefPtr<CountingPopup> a = openPopup(), b = openPopup(), c = openPopup();
    EXPECT_EQ(priorityOf(a), -2);
    EXPECT_EQ(priorityOf(b), -3);
    EXPECT_EQ(priorityOf(c), -4);

    game.tap(100, 100);
    EXPECT_EQ(c->began, 1);
    EXPECT_EQ(c->ended, 1);
    EXPECT_EQ(a->began + b->began, 0);

    // Closing gives nothing back: the next popup on this screen listens at -5.
    UiLayer::getInstance()->removeSUINode(c, nullptr);
    game.wait(0.5);
    EXPECT_EQ(c->getParent(), nullptr);
    RefPtr<CountingPopup> d = openPopup();
    EXPECT_EQ(priorityOf(d), -5);
    game.tap(100, 100);
    EXPECT_EQ(d->began, 1);
    EXPECT_EQ(b->began, 0);
}

TEST(SUIView, AScreenSwitchStartsTheCountAgain) {
    GameHarness game;
    RefPtr<CountingPopup> a = openPopup(), b = openPopup();
    EXPECT_EQ(SUIManager::getInstance()->getSUIView_index(), 2);
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    game.wait(3.1);
    EXPECT_EQ(a->getParent(), nullptr) << "the switch clears the UI layer";
    RefPtr<CountingPopup> next = openPopup();
    EXPECT_EQ(priorityOf(next), -2);
}

TEST(SUIView, ATouchDuringTheClosingReachesTheViewBelow) {
    GameHarness game;
    RefPtr<CountingPopup> below = openPopup(), top = openPopup();
    bool closed = false;
    UiLayer::getInstance()->removeSUINode(top, [&closed] { closed = true; });

    // Halfway through the closing, the top popup is still a child of the layer but no longer takes
    // touches.
    game.wait(0.25);
    game.tap(100, 100);
    EXPECT_EQ(top->began, 0);
    EXPECT_EQ(below->began, 1);
    EXPECT_FALSE(closed);
    EXPECT_EQ(top->getParent(), UiLayer::getInstance());

    game.wait(0.25);
    EXPECT_TRUE(closed) << "the callback runs when the 0.5 s closing ends";
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_FALSE(top->getTouchListener()->isRegistered());
}

TEST(SUIView, OpeningGrowsTheUiNodeAndClosingShrinksIt) {
    GameHarness game;
    CountingPopup* popup = CountingPopup::create();
    // Set before the popup is added: the opening starts at 0 and grows to the scale the node
    // already had, here 0.8 and not 1.
    popup->getUINode()->setScale(0.8f);
    popup->addGrayLayer();
    UiLayer::getInstance()->addSUINode(popup);
    Node* ui = popup->getUINode();
    Node* gray = popup->getChildByName("grayLayer");
    ASSERT_NE(gray, nullptr);
    EXPECT_FLOAT_EQ(ui->getScale(), 0);
    EXPECT_EQ(gray->getOpacity(), 0);
    const float grayScale = gray->getScaleX();

    game.wait(0.5);
    EXPECT_FLOAT_EQ(ui->getScale(), 0.8f);
    EXPECT_EQ(gray->getOpacity(), 255);
    EXPECT_FLOAT_EQ(gray->getScaleX(), grayScale) << "the grey layer is not scaled by the opening";

    RefPtr<CountingPopup> keep(popup);
    UiLayer::getInstance()->removeSUINode(popup, {});  // an empty callback is fine
    // With 0.1 s of 0.5 s left, a linear fade would stand at 255 * 0.2 = 51, under the bound of
    // 60.
    game.wait(0.4);
    EXPECT_LT(ui->getScale(), 0.6f);
    EXPECT_LT(gray->getOpacity(), 60);
    game.wait(0.1);
    EXPECT_EQ(popup->getParent(), nullptr);

    const std::vector<std::string> sounds = effectsPlayed(game);
    // Stops the test here, since size() - 2 would wrap around with fewer than two sounds.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2], "caidanchu.mp3");
    EXPECT_EQ(sounds.back(), "caidantui.mp3");
}
