// The whole game played from a fresh install, one helper per stage, each by real touches on the
// virtual clock (positions read from the scene). A Play carries the harness, the screenshots of
// every screen (numbered files and a contact sheet) and the list of stages that ran.
//
// Stages whose screens are still placeholders in this build are left out at compile time (their
// headers are missing); the run then stays on the map and goes on to the next stop, and the Play
// records the stage as not played, with the reason, so that a partial run still asserts all it can.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/text/NumberLabel.h"
#include "engine/ui/MenuItemImage.h"
#include "game/platform/PlatformTestUtil.h"
#include "game/travel/XingLiTestUtil.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"
#include "shell/LoadingView.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "state/UserManager.h"
#include "support/ContactSheet.h"
#include "support/GameHarness.h"
#include "travel/DiTuView.h"
#include "travel/GouMaiBuGouView.h"
#include "travel/GouMaiManager.h"
#include "travel/GouMaiView.h"
#include "travel/GouWu1View.h"
#include "travel/GouWu2ToolView.h"
#include "travel/GouWu2View.h"
#include "travel/GouWuView.h"

namespace wholegame {

using engine::Node;

// ---- the run -------------------------------------------------------------------------------------

struct Play {
    explicit Play(GameHarness& harness, std::filesystem::path shots)
        : game(harness), folder(std::move(shots)) {
        std::filesystem::create_directories(folder);
    }

    GameHarness& game;
    std::filesystem::path folder;
    ContactSheet sheet{4, 8};
    std::vector<std::string> shots, played, notPlayed;
    bool unlocked = false;  // a rewarded video has opened a locked item
    // Called at every shot with its name, before the picture is taken (a layout check, say).
    std::function<void(const std::string&)> look;

    // The current frame into the folder as NN_name.png and onto the sheet.
    void shot(const std::string& name) {
        if (look) look(name);
        engine::RefPtr<engine::Image> frame = game.session().renderFrame();
        sheet.add(frame.get());
        const std::string number = (sheet.count() < 10 ? "0" : "") + std::to_string(sheet.count());
        shots.push_back(number + " " + name);
        ASSERT_TRUE(frame && frame->saveToFile((folder / (number + "_" + name + ".png")).string())) << name;
    }
    void ran(const std::string& stage) { played.push_back(stage); }
    void skipped(const std::string& stage, const std::string& why) {
        notPlayed.push_back(stage + " (" + why + ")");
        std::cout << "[ whole game ] stage not played: " << stage << ": " << why << "\n";
    }
};

// ---- waiting and touching ------------------------------------------------------------------------

inline bool waitUntil(GameHarness& game, const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
        if (done()) return true;
        game.frames(1);
    }
    return done();
}

inline CURRENTSCENE scene() { return ScreenManager::getInstance()->getCurrentScene(); }

template <typename View>
View* current() {
    return dynamic_cast<View*>(MainLayer::getInstance()->getUINode());
}

inline bool curtainUp() {
    for (Node* child : EffectLayer::getInstance()->getChildren())
        if (dynamic_cast<LoadingView*>(child)) return true;
    return false;
}

// Waits for the switch to `target` and for the loading curtain (which takes every touch) to go.
inline bool arrive(GameHarness& game, CURRENTSCENE target, double seconds = 6) {
    return waitUntil(game, [target] { return scene() == target && MainLayer::getInstance()->getUINode() && !curtainUp(); },
                     seconds);
}

inline void tapAt(GameHarness& game, const Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

inline void tapNext(GameHarness& game) {
    ASSERT_TRUE(ButtonLayer::getInstance()->getNextButton()->isVisible()) << "the next button shows";
    tapAt(game, ButtonLayer::getInstance()->getNextButton());
}

template <typename T>
T* childOf(Node* parent) {
    return parent ? parent->getChildOfType<T>() : nullptr;
}

// Taps a list item (found anew by `find` each time) so that `chosen` holds. An item under a padlock
// offers a rewarded video instead: the platform has one ready, it plays to its end, the padlock
// goes, and a second tap chooses the item.
inline void pickItem(Play& run, const std::function<Node*()>& find, const std::function<bool()>& chosen,
                     const std::string& what) {
    GameHarness& game = run.game;
    game.platformCallback("onRewardVideoSuccess");  // a video is loaded and ready
    game.frames(1);
    Node* item = find();
    ASSERT_NE(item, nullptr) << what;
    tapAt(game, item);
    game.wait(0.5);
    if (chosen()) return;
    ASSERT_EQ(game.platform().callCount("showRewardVideo") > 0, true) << what << " is neither chosen nor offers a video";
    if (!run.unlocked) run.shot("rewarded_video");
    game.platformCallback("onRewardVideoCloseComplete");
    game.wait(0.6);
    if (!run.unlocked) run.ran("rewarded-video unlock");
    run.unlocked = true;
    item = find();
    ASSERT_NE(item, nullptr) << what << " after its video";
    tapAt(game, item);
    game.wait(0.5);
    ASSERT_TRUE(chosen()) << what << " is chosen once its video has played";
}

// The coins the counter in the corner shows, as text.
inline std::string counterText() {
    Node* counter = UserManager::getCounterNode();
    auto* label = counter ? dynamic_cast<engine::NumberLabel*>(counter->findDescendantByName("num")) : nullptr;
    return label ? label->getString() : "(no counter)";
}

// The coins the settings file holds (-1 when it holds none).
inline int storedCoins(GameHarness& game) {
    std::ifstream in(game.settingsFile());
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded() || !file.contains("values") || !file["values"].contains("jinbi")) return -1;
    return file["values"]["jinbi"].value("value", -1);
}

// ---- logo, home, map -----------------------------------------------------------------------------

// The logo plays its course with no advert answer; the home screen's intro plays; start.
inline void playLogoAndHome(Play& run) {
    GameHarness& game = run.game;
    game.wait(3.5);
    ASSERT_EQ(scene(), SCENE_LOGO);
    run.shot("logo");
    ASSERT_TRUE(waitUntil(game, [] { return scene() == SCENE_HOME; }, 10));
    game.wait(4);
    ASSERT_NE(game.node("start"), nullptr);
    run.shot("home");
    ASSERT_TRUE(game.tapNode("start"));
    ASSERT_TRUE(arrive(game, SCENE_DITU));
    ASSERT_NE(current<DiTuView>(), nullptr);
    game.wait(0.5);
    run.shot("map");
    run.ran("logo");
    run.ran("home");
    run.ran("map");
}

inline Node* stopOnMap(int tag) {
    DiTuView* map = current<DiTuView>();
    if (!map) return nullptr;
    for (Node* node : map->getUINode()->getChildren())
        if (node->getName() == "step" && node->getTag() == tag) return node;
    return nullptr;
}

// On the map, taps stop `tag` and waits until its screen is up.
inline void chooseStop(Play& run, int tag, CURRENTSCENE target) {
    ASSERT_EQ(scene(), SCENE_DITU);
    ASSERT_TRUE(waitUntil(run.game, [] { return !curtainUp(); }, 3));
    tapAt(run.game, stopOnMap(tag));
    ASSERT_TRUE(arrive(run.game, target)) << "stop " << tag << " opens scene " << target;
}

// Taps next on a finished stage and waits for the map.
inline void nextToMap(Play& run, const std::string& shotName) {
    tapNext(run.game);
    ASSERT_TRUE(arrive(run.game, SCENE_DITU)) << "next leads to the map";
    run.game.wait(0.5);
    run.shot(shotName);
}

// ---- luggage (map stop 1) -------------------------------------------------------------------------

inline void playLuggage(Play& run) {
    using namespace xinglitest;
    GameHarness& game = run.game;
    chooseStop(run, 1, SCENE_XINGLI);
    XingLiView* view = xinglitest::screen();
    ASSERT_NE(view, nullptr);
    playToUnzip(game, view, [&](const char* stage) {
        if (std::string(stage) == "bedroom") run.shot("luggage_bedroom");
        if (std::string(stage) == "checklist") run.shot("luggage_checklist");
    });
    traceZipper(game, view);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_PACK1, 3.5));
    const auto packing = PackingSolver(view->findUINode("xingli/wupin")->getChildren()).solve(2);
    ASSERT_TRUE(packing.has_value());
    const GAME_STEP packSteps[] = {XINGLI_PACK1, XINGLI_PACK2};
    for (std::size_t layer = 0; layer < 2; ++layer) {
        ASSERT_TRUE(waitForStep(game, view, packSteps[layer], 1.2));
        for (const Placement& p : (*packing)[layer]) packItem(game, view, p.tag, p.column, p.row);
        game.wait(0.6);
        if (layer == 0) run.shot("luggage_packed");
    }
    xinglitest::tapNode(game, view->findUINode("xingli/xiangzi/kai"));
    ASSERT_TRUE(waitForStep(game, view, XINGLI_ZIP, 1));
    game.wait(0.4);
    traceZipper(game, view);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_END, 2.5));
    game.wait(0.8);
    run.shot("luggage_end");
    nextToMap(run, "map_after_luggage");
    run.ran("luggage");
}

// ---- shop (map stop 4) ----------------------------------------------------------------------------

inline GouWuView* shopScreen() { return current<GouWuView>(); }

// The shopkeeper's two lines, the shop behind the curtain, then as many pieces bought as the coins
// allow, dearest first, one from each category before a second from any. Returns what was bought.
inline void playShop(Play& run, std::vector<GOUMAI_TYPE>& bought) {
    GameHarness& game = run.game;
    chooseStop(run, 4, SCENE_GOUWU);
    GouWu1View* intro = childOf<GouWu1View>(shopScreen());
    ASSERT_NE(intro, nullptr) << "from the map the shopkeeper speaks first";
    Node* line = intro->getUINode()->findDescendantByName("duihua");
    ASSERT_TRUE(waitUntil(game, [line] { return line->isVisible() && line->getOpacity() == 255; }, 3));
    run.shot("shop_shopkeeper");
    tapAt(game, line);
    game.wait(0.7);
    tapAt(game, intro->getUINode()->findDescendantByName("duihua"));
    GouWu2View* shop = nullptr;
    ASSERT_TRUE(waitUntil(game, [&] { return (shop = childOf<GouWu2View>(shopScreen())) != nullptr; }, 2));
    game.wait(2);  // the curtain opens on the shelves
    run.shot("shop");

    const int coinsBefore = UserManager::getInstance()->getJinBi();
    GouWu2ToolView* strip = childOf<GouWu2ToolView>(shop);
    ASSERT_NE(strip, nullptr);
    Node* display = shop->getUINode()->findDescendantByName("kuang");
    std::vector<std::string> categories;
    for (const GOUMAI_TYPE& piece : GouMaiManager::getInstance()->getItems())
        if (std::find(categories.begin(), categories.end(), piece.type) == categories.end()) categories.push_back(piece.type);
    int coins = coinsBefore, spent = 0;
    bool shotPopup = false;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& type : categories) {
            const GOUMAI_TYPE* choice = nullptr;
            for (const GOUMAI_TYPE& piece : GouMaiManager::getInstance()->getItems())
                if (piece.type == type && GouMaiManager::canBuy(piece) && piece.price <= coins &&
                    (!choice || piece.price > choice->price))
                    choice = &piece;
            if (!choice) continue;
            const GOUMAI_TYPE piece = *choice;
            tapAt(game, strip->getToolNode()->findDescendantByName(type));
            game.wait(0.6);
            Node* group = display->getChildByName(type);
            ASSERT_NE(group, nullptr) << type;
            tapAt(game, group->getChildByTag(piece.index));
            game.wait(0.6);
            GouMaiView* ask = childOf<GouMaiView>(UiLayer::getInstance());
            ASSERT_NE(ask, nullptr) << "the buy popup for " << type << " " << piece.index;
            if (!shotPopup) run.shot("shop_buy_popup");
            shotPopup = true;
            tapAt(game, ask->getUINode()->findDescendantByName("queding"));
            game.wait(0.8);
            EXPECT_TRUE(GouMaiManager::getInstance()->getGouMai(piece.type, piece.index).bought) << type << " " << piece.index;
            coins -= piece.price;
            spent += piece.price;
            bought.push_back(piece);
        }
    }
    ASSERT_FALSE(bought.empty());
    game.wait(1.5);  // the coins fly to the counter
    run.shot("shop_bought");
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), coinsBefore - spent);
    EXPECT_EQ(counterText(), std::to_string(coinsBefore - spent));
    EXPECT_EQ(storedCoins(game), coinsBefore - spent);
    nextToMap(run, "map_after_shop");
    run.ran("shop");
}

}  // namespace wholegame
