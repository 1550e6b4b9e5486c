// Playing the flight through the real game: reaching the screen, tapping the chapter lines and the
// result cards away, seating passengers, buckling belts and handing back lost items with real
// touches on the virtual clock. Shared by the flight's game tests and its end-to-end play-through.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/platform/PlatformTestUtil.h"
#include "shell/EffectLayer.h"
#include "shell/LoadingView.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "support/GameHarness.h"
#include "engine/scene/Sprite.h"
#include "travel/FeiXingAnQuanDaiView.h"
#include "travel/FeiXingFanView.h"
#include "travel/FeiXingXiuXiBaseView.h"
#include "travel/FeiXingXiuXiView.h"
#include "travel/FeiXingDuiHuaView.h"
#include "travel/FeiXingJieGuoView.h"
#include "travel/FeiXingView.h"

namespace flighttest {

inline GameHarness::Options english() {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "2"}};
    return options;
}

inline FeiXingView* flight() { return dynamic_cast<FeiXingView*>(MainLayer::getInstance()->getUINode()); }

// Runs frames until `done` holds or `seconds` have passed; whether it holds.
inline bool waitUntil(GameHarness& game, const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
        if (done()) return true;
        game.frames(1);
    }
    return done();
}

inline GAME_STEP step() { return flight() ? flight()->getStep() : XINGLI_START; }

inline bool waitForStep(GameHarness& game, GAME_STEP wanted, double seconds) {
    return waitUntil(game, [wanted] { return step() == wanted; }, seconds);
}

inline bool curtainUp() {
    for (engine::Node* child : EffectLayer::getInstance()->getChildren())
        if (dynamic_cast<LoadingView*>(child)) return true;
    return false;
}

// Home, then the flight, until its first line has begun (step 23) and the loading curtain, which
// takes every touch, has gone.
inline FeiXingView* reachFlight(GameHarness& game) {
    platformtest::reachHome(game);
    ScreenManager::getInstance()->changeScene(SCENE_FEIXING, true);
    EXPECT_TRUE(waitForStep(game, FEIXING_TALK1, 6));
    EXPECT_TRUE(waitUntil(game, [] { return !curtainUp(); }, 3));
    return flight();
}

// The first child of the flight screen of type T (its popups and the dialogue), or null.
template <typename T>
T* childOfType() {
    return flight() ? flight()->getChildOfType<T>() : nullptr;
}

inline engine::Node* childTagged(engine::Node* parent, int tag) {
    for (engine::Node* child : parent->getChildren())
        if (child->getTag() == tag) return child;
    return nullptr;
}

inline void tapAt(GameHarness& game, const engine::Node* node) {
    const engine::Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

// Waits for the line's bubble to take taps, taps it, and waits until the flight goes on.
inline void tapLineAway(GameHarness& game) {
    FeiXingDuiHuaView* line = nullptr;
    ASSERT_TRUE(waitUntil(game, [&] { return (line = childOfType<FeiXingDuiHuaView>()) != nullptr; }, 3));
    engine::Node* bubble = line->getUINode()->getChildByName("duihua");
    ASSERT_TRUE(waitUntil(game, [&] { return bubble->isVisible() && bubble->getOpacity() == 255; }, 3));
    const GAME_STEP shown = line->getDialogueStep();
    tapAt(game, bubble);
    ASSERT_TRUE(waitUntil(game, [shown] { return step() != shown; }, 3));
}

// Waits for the result card to open, taps it, and waits until the flight goes on.
inline void tapResultAway(GameHarness& game) {
    FeiXingJieGuoView* result = nullptr;
    ASSERT_TRUE(waitUntil(game, [&] { return (result = childOfType<FeiXingJieGuoView>()) != nullptr; }, 3));
    game.wait(0.6);
    const GAME_STEP rated = result->getResultStep();
    tapAt(game, result->getUINode()->getChildren().front());
    ASSERT_TRUE(waitUntil(game, [rated] { return step() != rated; }, 2));
}

// The passenger boarding now once its walk-in has ended (its mood countdown runs).
inline engine::Node* waitForPassenger(GameHarness& game) {
    FeiXingView* view = flight();
    engine::Node* bubble = view->getUIChild("guke_xin");
    waitUntil(game, [&] { return bubble->isVisible() && bubble->getNumberOfRunningActions() > 0; }, 2);
    return view->getCurrentPassenger();
}

// Picks the node up, moves the finger in `moves` frames to the centre of `target` (plus an offset
// in window pixels), and lets go unless `release` is false.
inline void drag(GameHarness& game, const engine::Node* from, const engine::Node* target, int moves = 6,
                 bool release = true, engine::Vec2 offset = engine::Vec2()) {
    const engine::Vec2 a = game.session().windowCentreOf(from);
    const engine::Vec2 b = game.session().windowCentreOf(target) + offset;
    game.down(a.x, a.y);
    game.frames(1);
    for (int i = 1; i <= moves; ++i) {
        game.move(a.x + (b.x - a.x) * i / moves, a.y + (b.y - a.y) * i / moves);
        game.frames(1);
    }
    if (release) {
        game.up(b.x, b.y);
        game.frames(1);
    }
}

// Seats every passenger as soon as it has walked in, then taps the boarding result away.
inline void boardEveryone(GameHarness& game) {
    for (int i = 0; i < 8; ++i) {
        engine::Node* passenger = waitForPassenger(game);
        ASSERT_NE(passenger, nullptr);
        drag(game, passenger, flight()->getSeat(passenger->getTag()));
        ASSERT_EQ(flight()->getMoodScores().size(), std::size_t(i + 1));
    }
    ASSERT_TRUE(waitForStep(game, FEIXING_RESULT1, 2));
}

// Taps seat `tag`, then the belt's tongue in its popup, and waits until the popup has gone.
inline void buckle(GameHarness& game, int tag) {
    tapAt(game, flight()->getSeat(tag));
    FeiXingAnQuanDaiView* popup = childOfType<FeiXingAnQuanDaiView>();
    ASSERT_NE(popup, nullptr) << "seat " << tag;
    game.wait(0.6);
    tapAt(game, popup->getUINode()->getChildByName("qu")->getChildByName("anquandai"));
    ASSERT_TRUE(waitUntil(game, [] { return childOfType<FeiXingAnQuanDaiView>() == nullptr; }, 4));
}

// The tags of the seats whose belt the player fastens, in seat order.
inline std::vector<int> openBeltSeats() {
    std::vector<int> tags;
    for (engine::Node* seat : flight()->getUIChild("zuowei")->getChildren())
        if (seat->getChildByName("anquandai_kai")) tags.push_back(seat->getTag());
    return tags;
}

// The owner now asking for an item, once the bubble takes drops.
inline engine::Node* waitForOwner(GameHarness& game) {
    engine::Node* bubble = flight()->getUIChild("shiwu_xiangfa");
    if (!waitUntil(game, [&] { return bubble->isVisible() && bubble->getOpacity() == 255; }, 3)) return nullptr;
    for (engine::Node* owner : flight()->getUIChild("shiwu_guke")->getChildren())
        if (owner->isVisible()) return owner;
    return nullptr;
}

inline engine::Node* lostItem(int index) { return flight()->getUIChild("shiwu")->getChildren()[index]; }

// ---- the meal and rest services ------------------------------------------------------------------

// A wish a passenger shows now and that takes a drop: its bubble has grown and its picture is live.
inline engine::Node* liveWish() {
    for (engine::Node* bubble : flight()->getUIChild("xiangfa")->getChildren()) {
        if (!bubble->isVisible() || bubble->getChildrenCount() != 1 || bubble->getNumberOfRunningActions() > 0) continue;
        engine::Node* wish = bubble->getChildren().front();
        if (wish->getOpacity() == 255) return wish;
    }
    return nullptr;
}

// Picks up `item` and moves the finger so that the floating copy's centre (0.3 of its size up-left
// of the finger) comes over `target`, where the trays test a drop. Lets go unless `release` is false.
inline void dragCopyOnto(GameHarness& game, engine::Node* item, engine::Node* target, bool release = true) {
    const engine::Vec2 from = game.session().windowCentreOf(item);
    game.down(from.x, from.y);
    game.frames(36);  // the copy swings upright and reaches its size
    const engine::Sprite* copy = EffectLayer::getInstance()->getChildByName<engine::Sprite>("drop_view");
    ASSERT_NE(copy, nullptr) << "no drag copy";
    const engine::Vec2 to = game.session().windowCentreOf(target) +
                            engine::Vec2(0.3f * copy->getContentSize().width * copy->getScaleX(),
                                         0.3f * copy->getContentSize().height * copy->getScaleY());
    for (int i = 1; i <= 6; ++i) {
        game.move(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
        game.frames(1);
    }
    if (release) {
        game.up(to.x, to.y);
        game.frames(1);
    }
}

// The seat under a wish's bubble.
inline engine::Node* seatOf(engine::Node* wish) { return flight()->getSeat(wish->getParent()->getTag()); }

// The item of the meal trolley that a wish asks for, after opening its tray by its tab.
inline engine::Node* mealItemFor(GameHarness& game, engine::Node* wish) {
    engine::Node* ui = flight()->getChildByName("fan_view")->getChildren().front();
    engine::Node* tray = ui->getChildByName(wish->getName());
    if (!tray->isVisible()) {
        tapAt(game, ui->getChildByName("leibie")->getChildByName(wish->getName()));
        game.frames(2);
    }
    return childTagged(tray, wish->getTag())->getChildren().front();
}

inline engine::Node* restItemFor(engine::Node* wish) {
    engine::Node* ui = flight()->getChildByName("xiuxi_view")->getChildren().front();
    return ui->getChildByName("tool")->getChildByName(wish->getName())->getChildren().front();
}

// Plays the rest game now open on the rest tray to its end, and waits until it has closed.
inline void playRestGame(GameHarness& game) {
    auto* tray = dynamic_cast<FeiXingXiuXiView*>(flight()->getChildByName("xiuxi_view"));
    ASSERT_NE(tray, nullptr);
    FeiXingXiuXiBaseView* popup = nullptr;
    for (engine::Node* child : tray->getChildren())
        if ((popup = dynamic_cast<FeiXingXiuXiBaseView*>(child))) break;
    ASSERT_NE(popup, nullptr) << "no rest game open";
    game.wait(0.7);  // it grows in, and the drag copy that opened it flies home
    auto node = [&](const char* name) { return popup->getUINode()->findDescendantByName(name); };
    const std::string item = popup->getItemName();
    if (item == "maotan") {
        tapAt(game, node("maotan1"));
        game.wait(0.6);
        tapAt(game, node("maotan2"));
    } else if (item == "yanzhao") {
        const std::vector<engine::Node*> pieces = node("mianhua")->getChildren();
        for (engine::Node* piece : pieces) {
            dragCopyOnto(game, piece, node("yanzhao_ping"));
            game.wait(0.4);
        }
    } else if (item == "erji") {
        tapAt(game, node("tai"));
        game.frames(1);
        tapAt(game, node("tai"));
        engine::Node* marker = node("bar");
        ASSERT_TRUE(waitUntil(game, [&] { return marker->getPositionX() > 130 && marker->getPositionX() < 190; }, 5));
        game.tap(10, 10);
    } else if (item == "uzhen") {
        tapAt(game, node("daqitong"));
    }
    const std::string name = item;
    ASSERT_TRUE(waitUntil(game, [&] { return tray->isDone(name); }, 6)) << item << " did not end";
}

// Serves every wish of the meal or rest stage now running, by drags, playing each rest game the
// first time its item is used, until the stage ends.
inline void serveEveryWish(GameHarness& game) {
    const GAME_STEP stage = step();
    ASSERT_TRUE(stage == FEIXING_MEAL || stage == FEIXING_REST);
    while (step() == stage) {
        engine::Node* wish = nullptr;
        ASSERT_TRUE(waitUntil(game, [&] { return (wish = liveWish()) != nullptr || step() != stage; }, 8))
            << "no wish to serve";
        if (!wish) break;
        const bool meal = stage == FEIXING_MEAL;
        auto* tray = meal ? nullptr : dynamic_cast<FeiXingXiuXiView*>(flight()->getChildByName("xiuxi_view"));
        const bool opensGame = tray && !tray->isDone(wish->getName());
        engine::Node* item = meal ? mealItemFor(game, wish) : restItemFor(wish);
        dragCopyOnto(game, item, seatOf(wish));
        if (opensGame) playRestGame(game);
        game.wait(0.4);
    }
}

}  // namespace flighttest
