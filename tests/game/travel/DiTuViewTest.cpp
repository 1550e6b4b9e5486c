// The map, played through the real game: the flag on the stop chosen last, choosing a stop by its
// button or its marker, touches that slip off, the zoom, and the pulse of the stops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/platform/PlatformTestUtil.h"
#include "shell/EffectLayer.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "support/GameHarness.h"
#include "travel/DiTuManager.h"
#include "travel/DiTuView.h"

namespace {

using platformtest::effectTimes;
using platformtest::switchesTo;

DiTuView* currentMap() { return dynamic_cast<DiTuView*>(MainLayer::getInstance()->getUINode()); }

// Home, start, and frame by frame until the map view exists (it starts its pulse when it is built).
DiTuView* reachMap(GameHarness& game) {
    platformtest::reachHome(game);
    EXPECT_TRUE(game.tapNode("start"));
    for (int frame = 0; frame < 6 * 60 && !currentMap(); ++frame) game.frames(1);
    return currentMap();
}

// Opens the map again from wherever the game is, and lets the loading curtain clear.
DiTuView* reopenMap(GameHarness& game) {
    ScreenManager::getInstance()->changeScene(SCENE_DITU, true);
    game.wait(3);
    return currentMap();
}

engine::Node* child(DiTuView* map, const char* name, int tag) {
    for (engine::Node* node : map->getUINode()->getChildren())
        if (node->getName() == name && node->getTag() == tag) return node;
    return nullptr;
}

engine::Vec2 worldPosition(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

void tapChild(GameHarness& game, DiTuView* map, const char* name, int tag) {
    engine::Node* node = child(map, name, tag);
    ASSERT_NE(node, nullptr) << name << " " << tag;
    const engine::Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

bool flagOnMarker(DiTuView* map, int tag) {
    const engine::Node* flag = map->getUINode()->getChildByName("flag");
    const engine::Node* marker = child(map, "level", tag);
    return flag && marker && flag->getPosition().x == marker->getPosition().x &&
           flag->getPosition().y == marker->getPosition().y;
}

constexpr CURRENTSCENE kScreenOfStop[] = {SCENE_NONE, SCENE_XINGLI, SCENE_HUAZHUANG, SCENE_FEIXING, SCENE_GOUWU,
                                          SCENE_LVXINGHUAZHUANG};

TEST(DiTuView, FirstVisitPutsTheWobblingFlagAtStopOne) {
    GameHarness game;
    DiTuView* map = reachMap(game);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(DiTuManager::getInstance()->getCurrentMap(), 1);
    EXPECT_TRUE(flagOnMarker(map, 1));
    // The wobble: (1.1, 0.7), (0.9, 1.1), 1 in 0.1 s each, then 3 s still; it restarts when the
    // flag is put down, so sample a whole cycle and check its extremes.
    engine::Node* flag = map->getUINode()->getChildByName("flag");
    float lowestY = 1, highestX = 1;
    for (int frame = 0; frame < 3.3 * 60; ++frame) {
        game.frames(1);
        lowestY = std::min(lowestY, flag->getScaleY());
        highestX = std::max(highestX, flag->getScaleX());
    }
    EXPECT_NEAR(lowestY, 0.7f, 1e-4);
    EXPECT_NEAR(highestX, 1.1f, 1e-4);
}

// Every stop, by its button and by its marker: the switch 1.5 s after the release, no second choice
// meanwhile, and the flag on that stop at the next visit.
TEST(DiTuView, ChoosingAStopOpensItsScreenAndMovesTheFlagThere) {
    for (int tag = 1; tag <= 5; ++tag) {
        for (const char* by : {"step", "level"}) {
            SCOPED_TRACE(std::string(by) + " " + std::to_string(tag));
            GameHarness game;
            DiTuView* map = reachMap(game);
            ASSERT_NE(map, nullptr);
            game.wait(3);  // the loading curtain clears
            const double pressed = game.seconds();
            tapChild(game, map, by, tag);
            EXPECT_EQ(DiTuManager::getInstance()->getCurrentMap(), tag);
            EXPECT_TRUE(flagOnMarker(map, tag));
            const int other = tag % 5 + 1;
            game.wait(0.5);
            tapChild(game, map, "step", other);  // the map takes no more touches
            game.wait(0.5);
            tapChild(game, map, "level", other);
            game.wait(2);

            const std::vector<double> takeOffs = effectTimes(game, "r_3/qifei.mp3");
            ASSERT_EQ(takeOffs.size(), 2u);  // the start button's and the stop's
            EXPECT_NEAR(takeOffs[1], pressed + 1 / 60.0, 1e-6);
            const std::vector<double> switches = switchesTo(game, kScreenOfStop[tag]);
            ASSERT_EQ(switches.size(), 1u);
            EXPECT_NEAR(switches[0], pressed + 1 / 60.0 + 1.5, 1e-6);
            EXPECT_TRUE(switchesTo(game, kScreenOfStop[other]).empty());
            EXPECT_EQ(DiTuManager::getInstance()->getCurrentMap(), tag);

            DiTuView* again = reopenMap(game);
            ASSERT_NE(again, nullptr);
            EXPECT_TRUE(flagOnMarker(again, tag));
        }
    }
}

TEST(DiTuView, ATouchThatSlipsOffItsStopOrBeginsBesideOneChoosesNothing) {
    GameHarness game;
    DiTuView* map = reachMap(game);
    ASSERT_NE(map, nullptr);
    game.wait(3);
    const engine::Vec2 onStop3 = game.session().windowCentreOf(child(map, "step", 3));
    const engine::Vec2 onStop2 = game.session().windowCentreOf(child(map, "step", 2));
    const engine::Vec2 grass(270, 330);  // between the road's bends, no stop there

    game.down(onStop3.x, onStop3.y);  // began on stop 3, lifted on the grass
    game.frames(1);
    game.move(grass.x, grass.y);
    game.frames(1);
    game.up(grass.x, grass.y);
    game.frames(1);
    game.down(grass.x, grass.y);  // began on the grass, lifted on stop 2
    game.frames(1);
    game.move(onStop2.x, onStop2.y);
    game.frames(1);
    game.up(onStop2.x, onStop2.y);
    game.wait(3);

    ASSERT_EQ(currentMap(), map) << "the map has been left";
    EXPECT_EQ(effectTimes(game, "r_3/qifei.mp3").size(), 1u);  // the start button's only
    EXPECT_TRUE(switchesTo(game, SCENE_FEIXING).empty());
    EXPECT_TRUE(switchesTo(game, SCENE_HUAZHUANG).empty());
    EXPECT_EQ(DiTuManager::getInstance()->getCurrentMap(), 1);
    EXPECT_TRUE(flagOnMarker(map, 1));

    tapChild(game, map, "step", 2);  // and the map still listens
    game.wait(2);
    EXPECT_EQ(switchesTo(game, SCENE_HUAZHUANG).size(), 1u);
}

TEST(DiTuView, TheMapZoomsAroundTheChosenStopAndSparklesOnIt) {
    GameHarness game;
    DiTuView* map = reachMap(game);
    ASSERT_NE(map, nullptr);
    game.wait(3);
    engine::Node* stop = child(map, "step", 4);
    const engine::Vec2 before = worldPosition(stop);
    const float uiScale = map->getUINode()->getScale();
    const float backgroundScale = map->getUIBgNode()->getScale();
    // The spot of the island under the stop, which the zoom keeps in place too.
    const engine::Vec2 islandSpot = map->getUIBgNode()->convertToNodeSpace(before);
    tapChild(game, map, "step", 4);
    for (int tag = 1; tag <= 5; ++tag) EXPECT_FLOAT_EQ(child(map, "step", tag)->getScale(), 1) << tag;

    const auto sparkles = [] {
        int count = 0;
        for (engine::Node* node : EffectLayer::getInstance()->getChildren())
            count += node->getName() == "particle/guanka/particle_guanka.plist";
        return count;
    };
    game.frames(29);
    EXPECT_EQ(sparkles(), 0);
    game.frames(1);
    EXPECT_FLOAT_EQ(map->getUINode()->getScale(), uiScale * 1.2f);
    EXPECT_FLOAT_EQ(map->getUIBgNode()->getScale(), backgroundScale * 1.2f);
    const engine::Vec2 after = worldPosition(stop);
    EXPECT_NEAR(after.x, before.x, 0.01);
    EXPECT_NEAR(after.y, before.y, 0.01);
    const engine::Vec2 islandAfter = map->getUIBgNode()->convertToWorldSpace(islandSpot);
    EXPECT_NEAR(islandAfter.x, before.x, 0.01);
    EXPECT_NEAR(islandAfter.y, before.y, 0.01);
    game.frames(1);
    EXPECT_EQ(sparkles(), 1);
}

TEST(DiTuView, StopsPulseInTagOrderTwoSecondsApartEveryTenPointNineSeconds) {
    GameHarness game;
    DiTuView* map = reachMap(game);
    ASSERT_NE(map, nullptr);
    const double built = game.seconds();
    // The times at which each stop starts to grow, over two cycles.
    std::vector<std::vector<double>> growths(6);
    std::vector<float> previous(6, 1), highest(6, 1);
    for (int frame = 0; frame < 21.5 * 60; ++frame) {
        game.frames(1);
        for (int tag = 1; tag <= 5; ++tag) {
            const float scale = child(map, "step", tag)->getScale();
            if (scale > 1 && previous[tag] <= 1) growths[tag].push_back(game.seconds());
            highest[tag] = std::max(highest[tag], scale);
            previous[tag] = scale;
        }
    }
    for (int tag = 1; tag <= 5; ++tag) {
        SCOPED_TRACE(tag);
        ASSERT_EQ(growths[tag].size(), 2u);
        // The first growing frame comes within one frame after the wait has run out.
        EXPECT_NEAR(growths[tag][0] - built, (tag - 1) * 2 + 0.1, 1.5 / 60);
        EXPECT_NEAR(growths[tag][0] - growths[1][0], (tag - 1) * 2, 1e-6);
        EXPECT_NEAR(growths[tag][1] - growths[tag][0], 10.9, 1e-6);
        EXPECT_NEAR(highest[tag], 1.1f, 1e-4);
    }
}

}  // namespace
