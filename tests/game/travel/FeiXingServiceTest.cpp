// The flight's meal and rest services through the real game: wishes issued every 4 s while a bubble
// is free and exactly fifteen a stage, bubble sizes by seat, a meal wish needing both its tray and
// its number, a wish taken while the finger still moves, and each rest game opened only by the first
// use of its item.
#include <gtest/gtest.h>

#include "game/travel/FeiXingTestUtil.h"

namespace {

using namespace flighttest;

// The flight from its start to the first wish of the meal.
void playToMeal(GameHarness& game) {
    reachFlight(game);
    tapLineAway(game);
    boardEveryone(game);
    tapResultAway(game);
    tapLineAway(game);
    for (int tag : openBeltSeats()) buckle(game, tag);
    ASSERT_TRUE(waitForStep(game, FEIXING_TALK3, 6));
    tapLineAway(game);
    ASSERT_EQ(step(), FEIXING_MEAL);
}

int visibleBubbles() {
    int count = 0;
    for (engine::Node* bubble : flight()->getUIChild("xiangfa")->getChildren()) count += bubble->isVisible();
    return count;
}

TEST(FeiXingService, WishesComeEveryFourSecondsWhileABubbleIsFreeAndFifteenInAll) {
    GameHarness game(english());
    playToMeal(game);
    FeiXingView* view = flight();
    EXPECT_EQ(view->getMealWishCount(), 1) << "the first wish comes at once";
    game.wait(4.1);
    EXPECT_EQ(view->getMealWishCount(), 2);
    // Nobody is served: after eight wishes every bubble is busy and the issues are skipped.
    game.wait(40);
    EXPECT_EQ(visibleBubbles(), 8);
    EXPECT_EQ(view->getMealWishCount(), 8) << "a skipped issue does not count";

    // Sizes by seat: the front row's bubbles are the largest.
    for (engine::Node* bubble : view->getUIChild("xiangfa")->getChildren()) {
        static constexpr float kScale[] = {1.0f, 0.82f, 0.75f, 0.65f};
        EXPECT_FLOAT_EQ(bubble->getScaleX(), kScale[(bubble->getTag() - 1) % 4]) << "bubble " << bubble->getTag();
    }

    // A served bubble is free again and takes the next wish.
    engine::Node* wish = liveWish();
    engine::Node* bubble = wish->getParent();
    dragCopyOnto(game, mealItemFor(game, wish), seatOf(wish));
    game.wait(0.4);
    EXPECT_FALSE(bubble->isVisible());
    game.wait(4);
    EXPECT_EQ(view->getMealWishCount(), 9);
    EXPECT_TRUE(bubble->isVisible()) << "the only free bubble gets the new wish";

    serveEveryWish(game);
    EXPECT_EQ(view->getMealWishCount(), 15);
    EXPECT_EQ(step(), FEIXING_RESULT2);
}

TEST(FeiXingService, AFreeBubbleBeyondTheEighthSeatIsNeverWaitedFor) {
    // A scene file with a ninth bubble: wishes go to the eight seats only, so once those are busy
    // the issue is skipped instead of drawing for ever.
    GameHarness game(english());
    playToMeal(game);
    engine::Node* extra = engine::Node::create();
    extra->setVisible(false);
    extra->setTag(9);
    flight()->getUIChild("xiangfa")->addChild(extra);
    game.wait(44);
    EXPECT_EQ(flight()->getMealWishCount(), 8);
    EXPECT_FALSE(extra->isVisible());
}

TEST(FeiXingService, AMealWishNeedsItsTrayAndItsNumberAndIsTakenWhileTheFingerMoves) {
    GameHarness game(english());
    playToMeal(game);
    FeiXingView* view = flight();
    engine::Node* wish = nullptr;
    ASSERT_TRUE(waitUntil(game, [&] { return (wish = liveWish()) != nullptr; }, 2));
    // The right tray, the wrong number: it flies back and nothing changes.
    engine::Node* right = mealItemFor(game, wish);
    engine::Node* tray = right->getParent()->getParent();
    engine::Node* wrong = childTagged(tray, wish->getTag() % 5 + 1)->getChildren().front();
    dragCopyOnto(game, wrong, seatOf(wish));
    game.wait(0.5);
    EXPECT_EQ(wish->getOpacity(), 255);
    EXPECT_FLOAT_EQ(view->getProgress(), 0);
    EXPECT_TRUE(wrong->isVisible()) << "the item is back on its plate";

    // The right one counts before the finger lifts.
    dragCopyOnto(game, right, seatOf(wish), false);
    EXPECT_NEAR(view->getProgress(), 100.0f / 15, 1e-4);
    EXPECT_NE(wish->getOpacity(), 255);
    game.up(10, 10);
    game.wait(0.5);
    EXPECT_TRUE(right->isVisible()) << "every item can be served again";
}

TEST(FeiXingService, EachRestGameOpensOnlyAtTheFirstUseOfItsItem) {
    GameHarness game(english());
    playToMeal(game);
    serveEveryWish(game);
    tapResultAway(game);
    tapLineAway(game);
    ASSERT_EQ(step(), FEIXING_REST);
    auto* tray = dynamic_cast<FeiXingXiuXiView*>(flight()->getChildByName("xiuxi_view"));
    ASSERT_NE(tray, nullptr);

    int gamesOpened = 0;
    while (step() == FEIXING_REST) {
        engine::Node* wish = nullptr;
        ASSERT_TRUE(waitUntil(game, [&] { return (wish = liveWish()) != nullptr || step() != FEIXING_REST; }, 8));
        if (!wish) break;
        const bool firstUse = !tray->isDone(wish->getName());
        const float before = flight()->getProgress();
        dragCopyOnto(game, restItemFor(wish), seatOf(wish));
        bool opened = false;
        for (engine::Node* child : tray->getChildren()) opened = opened || dynamic_cast<FeiXingXiuXiBaseView*>(child);
        EXPECT_EQ(opened, firstUse) << wish->getName();
        if (opened) {
            ++gamesOpened;
            EXPECT_FLOAT_EQ(flight()->getProgress(), before) << "the wish counts when the game is done";
            playRestGame(game);
        }
        EXPECT_GT(flight()->getProgress(), before);
        game.wait(0.4);
    }
    EXPECT_EQ(gamesOpened, 4);
    EXPECT_EQ(step(), FEIXING_RESULT3);
}

}  // namespace
