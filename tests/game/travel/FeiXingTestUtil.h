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
#include "travel/FeiXingAnQuanDaiView.h"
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
    if (!flight()) return nullptr;
    for (engine::Node* child : flight()->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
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

}  // namespace flighttest
