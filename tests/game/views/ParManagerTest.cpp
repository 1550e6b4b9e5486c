/*
 * Checks where ParManager places its particle systems, at what scale, from which files and with
 * which sound. Each test starts a harness and then a Character, in that order, because the
 * Character joins the UI layer as it is built. Systems go either on the effect layer, where the
 * node's position has to be converted through its scaled parent, or into the node itself in local
 * units. Tests that check a whole burst note the layer's child count before the call and collect
 * what was added after it.
 */
#include "views/ParManager.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "shell/EffectLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "game/views/ViewTestViews.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

// The ratios to the design are 720 / 680 = 1.0588 and 1280 / 1210 = 1.0579. Neither is 1, so a
// system that takes the screen scale can be told from one that does not.
GameHarness::Options phone() {
    GameHarness::Options options;
    options.width = 720;
    options.height = 1280;
    return options;
}

// A 300 x 600 node (the character's box) anchored at its centre, at (200, 400) inside a group at
// (100, 50) scaled 0.5.
struct Character {
    Node* group = Node::create();
    Node* node = Node::create();
    // On screen the centre is (100 + 200 x 0.5, 50 + 400 x 0.5) = (200, 250), and the box measures
    // 150 x 300. The offset and scale of the group make a position taken without conversion come
    // out wrong.
    Character() {
        group->setPosition(100, 50);
        group->setScale(0.5f);
        node->setContentSize({300, 600});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(200, 400);
        group->addChild(node);
        UiLayer::getInstance()->addChild(group);
    }
};

// Relies on new children standing after the old ones, so the count must be taken just before the
// call under test. Children of other types are skipped, and the result keeps the layer's order.
std::vector<ParticleSystem*> newSystems(std::size_t before) {
    std::vector<ParticleSystem*> systems;
    const auto& children = EffectLayer::getInstance()->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (auto* s = dynamic_cast<ParticleSystem*>(children[i]); s && i >= before) systems.push_back(s);
    return systems;
}

}  // namespace

TEST(ParManager, PlacementAndScaleOnTheEffectLayerAndInANode) {
    GameHarness game(phone());
    Character c;
    const float small = ScreenManager::getScreenSmallScale(680, 1210);

    ParticleSystem* onLayer = ParManager::getInstance()->addParticle("particle/test.plist", c.node);
    EXPECT_EQ(onLayer->getParent(), EffectLayer::getInstance());
    EXPECT_FLOAT_EQ(onLayer->getPositionX(), 100 + 200 * 0.5f);
    EXPECT_FLOAT_EQ(onLayer->getPositionY(), 50 + 400 * 0.5f);
    EXPECT_FLOAT_EQ(onLayer->getScale(), small);

    ParticleSystem* atPoint = ParManager::getInstance()->addParticle("particle/test.plist", Vec2(12, 34));
    EXPECT_FLOAT_EQ(atPoint->getPositionY(), 34);

    ParticleSystem* inside = ParManager::getInstance()->addNodeParticle("particle/huazhuang/particle_bi.plist", c.node);
    EXPECT_EQ(inside->getParent(), c.node);
    // Half of 300 x 600 in the node's own units, without the group's offset or scale, as the
    // system is a child of the node.
    EXPECT_FLOAT_EQ(inside->getPositionX(), 150);
    EXPECT_FLOAT_EQ(inside->getPositionY(), 300);
    EXPECT_FLOAT_EQ(inside->getScale(), 1) << "it takes the node's own scale";

    ParManager::getInstance()->addChuXianParticle(c.node);
    // A system's name is the path of its file, which is how these tests tell which one was loaded;
    // back() is the child added last.
    EXPECT_EQ(EffectLayer::getInstance()->getChildren().back()->getName(), "particle/chuxian/xiaoxing.plist");
    EXPECT_EQ(lastEffect(game), "chuxian.mp3");
}

TEST(ParManager, GlitterFilesAreDrawnOncePerSystem) {
    GameHarness game(phone());
    Character c;
    // The expected numbers are drawn here because rand() differs between C libraries. Seeding
    // again with 23 replays the same series: five draws for the first burst, then two for the
    // pair. Any further rand() call in between would shift the later names.
    std::srand(23);
    std::vector<std::string> expected;
    for (int i = 0; i < 5 + 2; ++i) expected.push_back(std::to_string(std::rand() % 3 + 1));
    std::srand(23);

    std::size_t before = EffectLayer::getInstance()->getChildrenCount();
    ParManager::getInstance()->addHuanZhuangParticle(c.node);
    std::vector<ParticleSystem*> burst = newSystems(before);
    ASSERT_EQ(burst.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(burst[i]->getName(), "particle/huanzhuang/particle_x" + expected[i] + ".plist");
        EXPECT_FLOAT_EQ(burst[i]->getScale(), 1) << "no extra scale";
        EXPECT_FLOAT_EQ(burst[i]->getPositionX(), 200);
    }
    EXPECT_EQ(lastEffect(game), "huanzhuang_duan.mp3");

    // The paired burst: fractions of the node's box, the centre for (0.5, 0.5).
    before = EffectLayer::getInstance()->getChildrenCount();
    // (0.5, 0.5) is the centre, (200, 250) on screen. (0, 1) is the top left corner: x = 100 + 50
    // x 0.5 = 125 and y = 50 + 700 x 0.5 = 400.
    ParManager::getInstance()->addHuanZhuangParticleShuang(c.node, {0.5f, 0.5f}, {0, 1});
    std::vector<ParticleSystem*> pair = newSystems(before);
    ASSERT_EQ(pair.size(), 2u);
    // Indices 5 and 6 carry on from the first burst, so this also fails if that burst drew more or
    // fewer than five numbers.
    EXPECT_EQ(pair[0]->getName(), "particle/huanzhuang/particle_x" + expected[5] + ".plist");
    EXPECT_EQ(pair[1]->getName(), "particle/huanzhuang/particle_x" + expected[6] + ".plist");
    EXPECT_FLOAT_EQ(pair[0]->getPositionX(), 200);
    EXPECT_FLOAT_EQ(pair[0]->getPositionY(), 250);
    EXPECT_FLOAT_EQ(pair[1]->getPositionX(), 100 + (200 - 150) * 0.5f);
    EXPECT_FLOAT_EQ(pair[1]->getPositionY(), 50 + (400 + 300) * 0.5f);
}

TEST(ParManager, SparklesZigzagOverTheNodeForTwoSeconds) {
    GameHarness game(phone());
    Character c;
    // World box: x 125 .. 275, y 100 .. 400; start at half height (250).
    const std::vector<Vec2> path0 = ParManager::getHuanZhuangPath(c.node, 0.5f, 0);
    const std::vector<Vec2> want0 = {{275, 250}, {125, 280}, {253.571f, 310}, {146.429f, 340}, {253.571f, 370}, {146.429f, 400}};
    ASSERT_EQ(path0.size(), 6u);
    // Height rises evenly, 150 over five steps, so 30 a step. The sides alternate: the first two
    // points touch the edges and the rest stop a seventh of the width short, 150 / 7 = 21.4,
    // giving 253.6 and 146.4.
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(path0[k].x, want0[k].x, 1e-2) << k;
        EXPECT_NEAR(path0[k].y, want0[k].y, 1e-2) << k;
    }
    // Path 3 runs the other way, from the top left corner down to half height. With a start
    // fraction of 1 no height is left to cross, so every point stays at 400.
    const std::vector<Vec2> path3 = ParManager::getHuanZhuangPath(c.node, 0.5f, 3);
    EXPECT_NEAR(path3.front().x, 125, 1e-3);
    EXPECT_NEAR(path3.front().y, 400, 1e-3);
    EXPECT_NEAR(path3.back().x, 253.571f, 1e-2);
    EXPECT_NEAR(path3.back().y, 250, 1e-3);
    for (const Vec2& p : ParManager::getHuanZhuangPath(c.node, 1.0f, 2)) EXPECT_NEAR(p.y, 400, 1e-3) << "along the top";

    const std::size_t before = EffectLayer::getInstance()->getChildrenCount();
    ParManager::getInstance()->addHuanZhuangParticleBig(c.node, 0.5f);
    std::vector<ParticleSystem*> sparkles = newSystems(before);
    ASSERT_EQ(sparkles.size(), 4u);
    // The sparkle is first placed on the left edge at half height, while path 0 begins on the
    // right edge; it still finishes on that path's last point, (146.4, 400).
    EXPECT_NEAR(sparkles[0]->getPositionX(), 125, 1e-3);
    EXPECT_NEAR(sparkles[0]->getPositionY(), 250, 1e-3);
    game.wait(2);
    EXPECT_NEAR(sparkles[0]->getPositionX(), 146.429f, 1e-2);
    EXPECT_NEAR(sparkles[0]->getPositionY(), 400, 1e-2);
    EXPECT_NEAR(sparkles[2]->getPositionY(), 250, 1e-2);
    // No action is left after two seconds, so the sparkle's movement runs once and does not
    // repeat.
    EXPECT_EQ(sparkles[0]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(lastEffect(game), "huanzhuang.mp3");
}

TEST(ParManager, TheCirclingSparkleGoesRoundTheBox) {
    GameHarness game(phone());
    Character c;
    ParManager::getInstance()->addHuanRaoParticle(c.node);
    // The sparkle is a child of the node, so its positions are in the unscaled 300 x 600 box. One
    // side takes a second: x is 300 after 1 s, y is 600 after 2 s, and after 4 s it is at (0, 0).
    Node* sparkle = c.node->getChildByName("huanrao_par");
    ASSERT_NE(sparkle, nullptr);
    game.wait(1);
    EXPECT_FLOAT_EQ(sparkle->getPositionX(), 300);
    game.wait(1);
    EXPECT_FLOAT_EQ(sparkle->getPositionY(), 600);
    game.wait(2);
    EXPECT_FLOAT_EQ(sparkle->getPositionX(), 0);
    EXPECT_FLOAT_EQ(sparkle->getPositionY(), 0);
}

TEST(ParManager, AScreenSwitchClearsTheEffectLayer) {
    GameHarness game(phone());
    Character c;
    ParManager::getInstance()->addHuanZhuangParticle(c.node);
    ParManager::getInstance()->addWanChengXiaoParticle(c.node, true);
    EXPECT_EQ(lastEffect(game), "wancheng.mp3");
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    game.frames(1);
    // The cast picks out particle systems alone, so other children may remain on the layer after
    // the switch.
    for (Node* child : EffectLayer::getInstance()->getChildren())
        EXPECT_EQ(dynamic_cast<ParticleSystem*>(child), nullptr) << child->getName();
}
