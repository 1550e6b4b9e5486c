// The stages of the whole-game run whose screens land one by one: makeup and dress-up (map stop 2),
// the flight (stop 3), and the travel chain of makeup, dress-up and the travel stop (stop 5). Each
// is compiled only when its screen's headers are in the tree (WHOLE_GAME_HAS_...), so a tree with
// a placeholder screen still builds and runs the other stages.
#pragma once

#include "e2e/WholeGamePlay.h"

#if __has_include("game/makeup/MakeupTestUtil.h")
#define WHOLE_GAME_HAS_MAKEUP 1
#include "game/makeup/MakeupTestUtil.h"
#include "state/DataManager.h"
#else
#define WHOLE_GAME_HAS_MAKEUP 0
#endif

#if WHOLE_GAME_HAS_MAKEUP && __has_include("dressup/ZhuangBanToolView.h")
#define WHOLE_GAME_HAS_DRESSUP 1
#include "dressup/ZhuangBanListView.h"
#include "dressup/ZhuangBanToolView.h"
#include "dressup/ZhuangBanView.h"
#else
#define WHOLE_GAME_HAS_DRESSUP 0
#endif

#if __has_include("game/travel/FeiXingTestUtil.h")
#define WHOLE_GAME_HAS_FLIGHT 1
#include "game/travel/FeiXingTestUtil.h"
#else
#define WHOLE_GAME_HAS_FLIGHT 0
#endif

// The meal trolley and the rest tray with its games; without them the services end at once.
#if WHOLE_GAME_HAS_FLIGHT && __has_include("travel/FeiXingXiuXiView.h")
#define WHOLE_GAME_HAS_SERVICES 1
#include "travel/FeiXingXiuXiView.h"
#else
#define WHOLE_GAME_HAS_SERVICES 0
#endif

// The travel chain: each screen compiled in on its own; a missing one is passed by its next button.
#if WHOLE_GAME_HAS_MAKEUP && __has_include("makeup/LvXingHuaZhuangToolView.h")
#define WHOLE_GAME_HAS_TRAVEL_MAKEUP 1
#include "makeup/LvXingHuaZhuangView.h"
#else
#define WHOLE_GAME_HAS_TRAVEL_MAKEUP 0
#endif

#if WHOLE_GAME_HAS_DRESSUP && __has_include("dressup/LvXingZhuangBanListView.h")
#define WHOLE_GAME_HAS_TRAVEL_DRESSUP 1
#include "dressup/LvXingZhuangBanListView.h"
#include "dressup/LvXingZhuangBanView.h"
#else
#define WHOLE_GAME_HAS_TRAVEL_DRESSUP 0
#endif

#if __has_include("travel/LvXingToolView.h")
#define WHOLE_GAME_HAS_TRAVEL_STOP 1
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "platform/PrintScreenView.h"
#include "travel/LvXingToolView.h"
#include "travel/LvXingView.h"
#else
#define WHOLE_GAME_HAS_TRAVEL_STOP 0
#endif

namespace wholegame {

#if WHOLE_GAME_HAS_MAKEUP
// The first tool of the panel's pages with that name, its page number in `page`.
inline Node* findTool(HuaZhuangView* view, const char* name, int& page) {
    for (page = 1; page <= 6; ++page)
        if (Node* found = makeuptest::tool(view, page, name)) return found;
    return nullptr;
}

// The icon numbered `item` of a list, or null.
template <typename List>
Node* iconNumbered(List* list, int item) {
    for (ListIconView* icon : list->getIcons())
        if (icon->getIconNum() == item) return icon;
    return nullptr;
}

// Taps a tool that opens a list and then the icon numbered `item` in it, until `chosen` holds.
inline void pickFromList(Play& run, HuaZhuangView* view, const char* toolName, int item,
                         const std::function<bool()>& chosen) {
    int page = 0;
    Node* toolNode = findTool(view, toolName, page);
    ASSERT_NE(toolNode, nullptr) << toolName;
    makeuptest::showPage(run.game, view, page);
    tapAt(run.game, toolNode);
    run.game.wait(1.2);
    pickItem(run, [view, item] { return iconNumbered(view->getListView(), item); }, chosen,
             std::string(toolName) + " item " + std::to_string(item));
}

// Lifts the paint tool `toolName` and sweeps its tip (at kx, ky of the copy from its top-left) along
// the middle of the face part `part`, from one side to the other, then lets go.
inline void paintAcross(Play& run, HuaZhuangView* view, const char* toolName, const char* part, float kx, float ky,
                        const char* shotName = nullptr) {
    GameHarness& game = run.game;
    int page = 0;
    Node* toolNode = findTool(view, toolName, page);
    ASSERT_NE(toolNode, nullptr) << toolName;
    makeuptest::showPage(game, view, page);
    engine::Vec2 finger = makeuptest::pullUp(game, toolNode);
    game.wait(0.6);
    engine::Sprite* copy = makeuptest::dragCopy();
    ASSERT_NE(copy, nullptr) << toolName << " lifts a copy";
    Node* face = makeuptest::facePart(view, part);
    ASSERT_NE(face, nullptr) << part;
    const engine::Size size = face->getContentSize();
    for (int i = 0; i <= 24; ++i) {
        const engine::Vec2 target = makeuptest::world(face, engine::Vec2(size.width * (0.1f + 0.8f * i / 24), size.height * 0.55f));
        const engine::Vec2 to = makeuptest::fingerFor(game, copy, target, kx, ky);
        const int moves = i == 0 ? 8 : 1;
        for (int m = 1; m <= moves; ++m) {
            game.move(finger.x + (to.x - finger.x) * m / moves, finger.y + (to.y - finger.y) * m / moves);
            game.frames(1);
        }
        finger = to;
    }
    if (shotName) run.shot(shotName);
    game.up(finger.x, finger.y);
    game.wait(0.6);
}

// Stop 2: the makeup screen, eye shadow chosen and brushed on, a hat picked; next to dress-up.
inline void playMakeup(Play& run) {
    GameHarness& game = run.game;
    chooseStop(run, 2, SCENE_HUAZHUANG);
    HuaZhuangView* view = makeuptest::screen();
    ASSERT_NE(view, nullptr);
    game.wait(2.2);
    run.shot("makeup_bubble");
    makeuptest::openPanel(game, view);
    run.shot("makeup_panel");
    pickFromList(run, view, "yanying_ping", 2, [] { return DataManager::getInstance()->getHuaZhuangYanYing() == 2; });
    paintAcross(run, view, "yanying", "yanying", 0.8f, 0.8f, "makeup_painting");
    EXPECT_FALSE(makeuptest::unpainted("r_2/huazhuang/ren/r_yanying_0.png")) << "the eye shadow is on her lids";
    pickFromList(run, view, "maozi", 3, [] { return DataManager::getInstance()->getZhuangBanMaoZi() == 3; });
    run.shot("makeup_done");
    tapNext(game);
    ASSERT_TRUE(arrive(game, SCENE_ZHUANGBAN));
    run.ran("makeup");
}

// The way back to the map from any screen: the map button of the bar.
inline void mapButtonToMap(Play& run) {
    tapAt(run.game, ButtonLayer::getInstance()->getMapButton());
    ASSERT_TRUE(arrive(run.game, SCENE_DITU)) << "the map button leads to the map";
    run.game.wait(0.5);
    run.shot("map_after_makeup");
}
#endif

#if WHOLE_GAME_HAS_DRESSUP
// The dress-up screen after the makeup: each category dressed, the bubble, the celebration, and
// next to the map.
inline void playDressUp(Play& run) {
    GameHarness& game = run.game;
    auto* dressUp = current<ZhuangBanView>();
    ASSERT_NE(dressUp, nullptr);
    EXPECT_NE(DataManager::getInstance()->getSaveFace(), nullptr) << "leaving the makeup screen captured the face";
    game.wait(1);
    run.shot("dressup");
    const struct {
        const char* button;
        int item;
        int (DataManager::*worn)() const;
    } outfit[] = {{"shangyi", 5, &DataManager::getZhuangBanShangYi},
                  {"xiayi", 4, &DataManager::getZhuangBanXiaYi},
                  {"weijin", 2, &DataManager::getZhuangBanWeiJin},
                  {"xiezi", 3, &DataManager::getZhuangBanXieZi}};
    Node* buttons = dressUp->getToolView()->getUINode()->getChildByName("tool")->getChildByName("tool1");
    for (const auto& piece : outfit) {
        tapAt(game, buttons->getChildByName(piece.button));
        game.wait(1.1);
        if (std::string(piece.button) == "shangyi") run.shot("dressup_list");
        const auto worn = piece.worn;
        const int item = piece.item;
        pickItem(run, [dressUp, item] { return iconNumbered(dressUp->getListView(), item); },
                 [worn, item] { return (DataManager::getInstance()->*worn)() == item; },
                 std::string(piece.button) + " item " + std::to_string(item));
        if (::testing::Test::HasFatalFailure()) return;
        game.wait(0.1);
    }
    game.tap(20, game.session().height() / 2.0f);  // beside the list: it closes
    game.wait(2.5);
    run.shot("dressup_dressed");
    tapNext(game);
    Node* bubble = dressUp->getUINode()->getChildByName("duihua");
    ASSERT_TRUE(waitUntil(game, [bubble] { return bubble->isVisible() && bubble->getOpacity() == 255; }, 2));
    tapAt(game, bubble);
    game.wait(1);
    run.shot("dressup_celebration");
    nextToMap(run, "map_after_dressup");
    run.ran("dress-up");
}
#endif

#if WHOLE_GAME_HAS_FLIGHT
// Stop 3: the whole flight, boarding to the reward; the coins counted on the counter and stored.
inline void playFlight(Play& run) {
    using namespace flighttest;
    GameHarness& game = run.game;
    const int coinsBefore = UserManager::getInstance()->getJinBi();
    chooseStop(run, 3, SCENE_FEIXING);
    FeiXingView* view = flight();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(flighttest::waitForStep(game, FEIXING_TALK1, 6));
    game.wait(1.4);
    run.shot("flight_line");
    tapLineAway(game);
    boardEveryone(game);
    if (::testing::Test::HasFatalFailure()) return;
    game.wait(1.2);
    run.shot("flight_boarded");
    tapResultAway(game);
    tapLineAway(game);
    ASSERT_EQ(flighttest::step(), FEIXING_BELTS);
    const std::vector<int> open = openBeltSeats();
    for (int seat : open) buckle(game, seat);
    ASSERT_TRUE(flighttest::waitForStep(game, FEIXING_TAKEOFF, 2.5));
    game.wait(1.5);
    run.shot("flight_takeoff");
    // The meal and the rest: each a line, the service (every wish served, each rest game played),
    // and its result card.
    const GAME_STEP services[] = {FEIXING_MEAL, FEIXING_REST};
    for (int service = 0; service < 2; ++service) {
        tapLineAway(game);
#if WHOLE_GAME_HAS_SERVICES
        ASSERT_EQ(flighttest::step(), services[service]);
        game.wait(4.5);
        run.shot(service == 0 ? "flight_meal" : "flight_rest");
        serveEveryWish(game);
        if (::testing::Test::HasFatalFailure()) return;
        run.ran(service == 0 ? "meal service" : "rest service and games");
#else
        (void)services;
        if (service == 0) run.skipped("meal and rest services", "their trays are not in this build");
#endif
        game.wait(1.2);  // the card has grown and shows its stars
        run.shot(service == 0 ? "flight_meal_result" : "flight_rest_result");
        tapResultAway(game);
    }
    tapLineAway(game);
    ASSERT_EQ(flighttest::step(), FEIXING_ARRIVAL);
    game.wait(5.5);
    run.shot("flight_arrival");
    tapLineAway(game);
    ASSERT_EQ(flighttest::step(), FEIXING_LOST_ITEMS);
    for (int i = 0; i < 5; ++i) {
        Node* owner = waitForOwner(game);
        ASSERT_NE(owner, nullptr) << "owner " << i;
        if (i == 0) run.shot("flight_lost_item");
        drag(game, lostItem(view->getLostItems()[i]), owner);
    }
    ASSERT_TRUE(flighttest::waitForStep(game, FEIXING_TALK7, 3));
    tapLineAway(game);
    ASSERT_EQ(flighttest::step(), FEIXING_END);
    game.wait(1.5);
    run.shot("flight_reward");
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), coinsBefore + 2000);
    EXPECT_EQ(counterText(), std::to_string(coinsBefore + 2000));
    EXPECT_EQ(storedCoins(game), coinsBefore + 2000);
    nextToMap(run, "map_after_flight");
    run.ran("flight");
}
#endif

// Passes a screen this tree has only as a placeholder: its arrival, then its next button.
inline void passPlaceholder(Play& run, const std::string& stage, CURRENTSCENE next) {
    run.skipped(stage, "its screen is a placeholder in this build");
    tapNext(run.game);
    ASSERT_TRUE(arrive(run.game, next));
}

#if WHOLE_GAME_HAS_TRAVEL_MAKEUP
// Stop 5: the travel makeup screen with blush brushed on; next to the travel dress-up screen.
inline void playTravelMakeup(Play& run) {
    GameHarness& game = run.game;
    auto* makeup = current<LvXingHuaZhuangView>();
    ASSERT_NE(makeup, nullptr);
    game.wait(2.2);
    run.shot("travel_makeup");
    makeuptest::openPanel(game, makeup);
    paintAcross(run, makeup, "saihong", "saihong", 0.8f, 0.2f, "travel_makeup_painting");
    EXPECT_FALSE(makeuptest::unpainted("r_5/huazhuang/ren/r_saihong_0.png")) << "the blush is on her cheeks";
    run.ran("travel makeup");

    tapNext(game);
    ASSERT_TRUE(arrive(game, SCENE_LVXINGZHUANGBAN));
}
#endif

#if WHOLE_GAME_HAS_TRAVEL_DRESSUP
// The travel dress-up screen wearing what was bought; next to the travel stop.
inline void playTravelDressUp(Play& run, const std::vector<GOUMAI_TYPE>& bought) {
    GameHarness& game = run.game;
    auto* dressUp = current<LvXingZhuangBanView>();
    ASSERT_NE(dressUp, nullptr);
    game.wait(1);
    run.shot("travel_dressup");
    bool listShot = false;
    for (const GOUMAI_TYPE& piece : bought) {
        Node* button = game.node("tool1/" + piece.type);
        ASSERT_NE(button, nullptr) << piece.type;
        tapAt(game, button);
        game.wait(1.1);
        ASSERT_NE(iconNumbered(dressUp->getListView(), piece.index), nullptr)
            << "the bought " << piece.type << " " << piece.index << " is listed";
        if (!listShot) run.shot("travel_dressup_list");
        listShot = true;
        tapAt(game, iconNumbered(dressUp->getListView(), piece.index));
        game.wait(0.6);
        game.tap(60, game.session().height() / 2.0f);  // beside the list: it closes
        game.wait(0.8);
    }
    game.wait(1.5);
    run.shot("travel_dressed");
    run.ran("travel dress-up");

    tapNext(game);
    ASSERT_TRUE(arrive(game, SCENE_LVXING));
}
#endif

#if WHOLE_GAME_HAS_TRAVEL_STOP
// The travel stop: a background chosen, the photo taken and saved through the platform.
inline void playTravelStop(Play& run, const std::string& photoFile) {
    GameHarness& game = run.game;
    auto* stop = current<LvXingView>();
    ASSERT_NE(stop, nullptr);
    game.wait(1);
    run.shot("travel_stop");
    Node* cards = stop->getToolView()->getToolNode()->getChildByName("tool1");
    tapAt(game, cards->getChildByTag(3));
    game.wait(2.5);
    for (Node* background : stop->getUIBgNode()->getChildren())
        EXPECT_EQ(background->isVisible(), background->getTag() == 3) << "background " << background->getTag();
    run.shot("travel_stop_background");
    tapAt(game, stop->getUINode()->getChildByName("paizhao"));
    PrintScreenView* photo = nullptr;
    ASSERT_TRUE(waitUntil(game, [&] {
        for (Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* view = dynamic_cast<PrintScreenView*>(child)) photo = view;
        return photo != nullptr;
    }, 1));
    game.wait(1);
    run.shot("travel_photo_view");
    const int saves = game.platform().callCount("savePrintScreen");
    tapAt(game, photo->getUINode()->findDescendantByName("photo"));
    game.wait(1);
    EXPECT_EQ(game.platform().callCount("savePrintScreen"), saves + 1) << "the platform is asked to save the photo";
    EXPECT_TRUE(std::filesystem::exists(photoFile)) << "the photo is written where the platform said";
    run.ran("travel stop");
}
#endif

// ---- the whole game -------------------------------------------------------------------------------

// Every stage in the order a child plays them, from the logo to the travel stop's photo (written
// to `photoFile`), with the coins asserted between them.
inline void playEveryStage(Play& run, const std::string& photoFile) {
    playLogoAndHome(run);
    if (::testing::Test::HasFatalFailure()) return;
    playLuggage(run);
    if (::testing::Test::HasFatalFailure()) return;

#if WHOLE_GAME_HAS_MAKEUP
    playMakeup(run);
    if (::testing::Test::HasFatalFailure()) return;
#if WHOLE_GAME_HAS_DRESSUP
    playDressUp(run);
#else
    run.skipped("dress-up", "the dress-up screen is a placeholder in this build");
    mapButtonToMap(run);
#endif
    if (::testing::Test::HasFatalFailure()) return;
#else
    run.skipped("makeup and dress-up", "the makeup screen is a placeholder in this build");
#endif

#if WHOLE_GAME_HAS_FLIGHT
    playFlight(run);
    if (::testing::Test::HasFatalFailure()) return;
#else
    run.skipped("flight", "the flight screen is a placeholder in this build");
#endif
    const int coinsForTheShop = UserManager::getInstance()->getJinBi();
    EXPECT_EQ(coinsForTheShop, WHOLE_GAME_HAS_FLIGHT ? 3000 : 1000) << "the flight pays 2000";

    std::vector<GOUMAI_TYPE> bought;
    playShop(run, bought);
    if (::testing::Test::HasFatalFailure()) return;

    chooseStop(run, 5, SCENE_LVXINGHUAZHUANG);
    if (::testing::Test::HasFatalFailure()) return;
#if WHOLE_GAME_HAS_TRAVEL_MAKEUP
    playTravelMakeup(run);
#else
    passPlaceholder(run, "travel makeup", SCENE_LVXINGZHUANGBAN);
#endif
    if (::testing::Test::HasFatalFailure()) return;
#if WHOLE_GAME_HAS_TRAVEL_DRESSUP
    playTravelDressUp(run, bought);
#else
    passPlaceholder(run, "travel dress-up", SCENE_LVXING);
#endif
    if (::testing::Test::HasFatalFailure()) return;
#if WHOLE_GAME_HAS_TRAVEL_STOP
    playTravelStop(run, photoFile);
    if (::testing::Test::HasFatalFailure()) return;
    engine::RefPtr<engine::Image> photo(engine::Image::create());
    ASSERT_TRUE(photo->initWithImageFile(photoFile));
    run.sheet.add(photo.get());
    run.shots.push_back(std::to_string(run.sheet.count()) + " the saved photo");
#else
    run.skipped("travel stop", "its screen is a placeholder in this build");
#endif
}

}  // namespace wholegame
