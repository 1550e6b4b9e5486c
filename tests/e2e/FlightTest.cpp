// The whole flight played through real touches: every passenger seated by a drag, the open belts
// buckled, the take-off, every meal and rest wish served with the rest games, the arrival,
// five lost items handed back to their owners and 2000 coins paid, shown and stored. Screenshots
// of each stage go to $MV_SHOT_DIR (default: the test's temporary folder).
#include <gtest/gtest.h>

#include <string>

#include "e2e/E2eShots.h"
#include "engine/text/NumberLabel.h"
#include "engine/ui/MenuItemImage.h"
#include "game/travel/FeiXingTestUtil.h"
#include "shell/ButtonLayer.h"
#include "state/UserManager.h"

namespace {

using namespace flighttest;

using e2eshots::shot;

std::string counterText() {
    engine::Node* counter = UserManager::getCounterNode();
    auto* label = counter ? dynamic_cast<engine::NumberLabel*>(counter->findDescendantByName("num")) : nullptr;
    return label ? label->getString() : "(none)";
}

TEST(Flight, ACompleteFlightFromBoardingToTheReward) {
    GameHarness game(english());
    FeiXingView* view = reachFlight(game);
    ASSERT_NE(view, nullptr);
    game.wait(1.4);
    shot(game, "flight_line.png");
    tapLineAway(game);

    // Boarding: one passenger half-way to its seat, then everyone seated.
    engine::Node* first = waitForPassenger(game);
    ASSERT_NE(first, nullptr);
    game.wait(5.2);  // one heart gone
    shot(game, "flight_passenger.png");
    drag(game, first, view->getUIChild("guke_xin"), 6, false);
    shot(game, "flight_boarding.png");
    const engine::Vec2 seat = game.session().windowCentreOf(view->getSeat(first->getTag()));
    game.move(seat.x, seat.y);
    game.frames(1);
    game.up(seat.x, seat.y);
    for (int i = 1; i < 8; ++i) {
        engine::Node* passenger = waitForPassenger(game);
        ASSERT_NE(passenger, nullptr);
        drag(game, passenger, view->getSeat(passenger->getTag()));
    }
    ASSERT_TRUE(waitForStep(game, FEIXING_RESULT1, 2));
    EXPECT_EQ(view->getMoodScores(), (std::vector<int>{2, 3, 3, 3, 3, 3, 3, 3})) << "the first waited 5.2 s";
    game.wait(1.2);
    shot(game, "flight_result.png");
    tapResultAway(game);

    // Belts.
    tapLineAway(game);
    ASSERT_EQ(step(), FEIXING_BELTS);
    shot(game, "flight_belts.png");
    const std::vector<int> open = openBeltSeats();
    ASSERT_FALSE(open.empty());
    tapAt(game, view->getSeat(open.front()));
    game.wait(0.7);
    shot(game, "flight_belt_popup.png");
    ASSERT_NE(childOfType<FeiXingAnQuanDaiView>(), nullptr);
    tapAt(game, childOfType<FeiXingAnQuanDaiView>()->getUINode()->getChildByName("qu")->getChildByName("anquandai"));
    ASSERT_TRUE(waitUntil(game, [] { return childOfType<FeiXingAnQuanDaiView>() == nullptr; }, 4));
    for (std::size_t i = 1; i < open.size(); ++i) buckle(game, open[i]);
    ASSERT_TRUE(waitForStep(game, FEIXING_TAKEOFF, 2.5));
    game.wait(1.5);
    shot(game, "flight_takeoff.png");

    // Meal and rest: every wish served from the trolley and the rest tray, each rest game played
    // once, and the two three-star results.
    tapLineAway(game);
    ASSERT_EQ(step(), FEIXING_MEAL);
    game.wait(4.5);
    shot(game, "flight_meal.png");
    serveEveryWish(game);
    tapResultAway(game);
    tapLineAway(game);
    ASSERT_EQ(step(), FEIXING_REST);
    serveEveryWish(game);
    EXPECT_TRUE(dynamic_cast<FeiXingXiuXiView*>(view->getChildByName("xiuxi_view"))->isDone("uzhen"));
    tapResultAway(game);
    tapLineAway(game);

    // Arrival: the passengers leave, five items are left behind.
    ASSERT_EQ(step(), FEIXING_ARRIVAL);
    game.wait(5.5);
    shot(game, "flight_arrival.png");
    tapLineAway(game);
    ASSERT_EQ(step(), FEIXING_LOST_ITEMS);
    for (int i = 0; i < 5; ++i) {
        engine::Node* owner = waitForOwner(game);
        ASSERT_NE(owner, nullptr) << "owner " << i;
        EXPECT_EQ(owner, view->getUIChild("shiwu_guke")->getChildren()[view->getLostItems()[i]]);
        if (i == 0) shot(game, "flight_lost_item.png");
        drag(game, lostItem(view->getLostItems()[i]), owner);
    }
    ASSERT_TRUE(waitForStep(game, FEIXING_TALK7, 3));
    tapLineAway(game);

    ASSERT_EQ(step(), FEIXING_END);
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 3000);
    EXPECT_EQ(counterText(), "3000");
    EXPECT_TRUE(ButtonLayer::getInstance()->getNextButton()->isVisible());
    game.wait(0.3);
    shot(game, "flight_end.png");
    tapAt(game, ButtonLayer::getInstance()->getNextButton());
    game.wait(2);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_DITU) << "next leads to the map";
    ASSERT_TRUE(game.relaunch());
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 3000);
}

}  // namespace
