/*
 * Plays each effect on a bare node or on the effect layer and checks the node's values at exact
 * frames. A table covers the effects that can be described by a start, a time and an end state;
 * the separate tests cover effects that overlap, repeat, add children or remove themselves. Time
 * advances only through GameHarness, at 60 frames a second, so a duration can be checked to the
 * frame.
 */
#include "views/EffectManager.h"

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "shell/EffectLayer.h"
#include "shell/UiLayer.h"
#include "game/views/ViewTestViews.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

// A 100 x 60 node at (200, 300) on the stage.
Node* addNode() {
    Node* node = Node::create();
    node->setContentSize({100, 60});
    node->setPosition(200, 300);
    // The layer holds the node from here on, so the plain pointer is good while the node stays on
    // the stage.
    UiLayer::getInstance()->addChild(node);
    return node;
}

struct Recipe {
    const char* name;
    std::function<void(Node*)> start;
    double seconds;                        // when the end state is reached
    std::function<void(const Node*)> end;  // the end state
};

EffectManager* effects() { return EffectManager::getInstance(); }

}  // namespace

TEST(EffectManager, EachRecipeEndsInItsStateOnTime) {
    // The times are key points and not always the end of an effect: the pulse of a node with scale
    // 2 is read at its low of 0.9 times (1.8) after 0.5 s and at its high of 1.1 times (2.2) after
    // 1 s. The tool leaves by one width of 680, from 200 to -480, and is then hidden.
    const Recipe recipes[] = {
        {"squash", [](Node* n) { effects()->playToFlatToInit(n, 2, 3); }, 0.3,
         [](const Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 2); EXPECT_FLOAT_EQ(n->getScaleY(), 3); }},
        {"pulse half way", [](Node* n) { effects()->playScale(n, 2, 2); }, 0.5,
         [](const Node* n) { EXPECT_NEAR(n->getScaleX(), 1.8f, 1e-4); }},
        {"pulse full", [](Node* n) { effects()->playScale(n, 2, 2); }, 1.0,
         [](const Node* n) { EXPECT_NEAR(n->getScaleX(), 2.2f, 1e-4); }},
        {"shake", [](Node* n) { effects()->playShake(n); }, 0.5,
         [](const Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -15); }},
        {"blink", [](Node* n) { effects()->playFade(n); }, 0.3, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 180); }},
        {"small to big", [](Node* n) { effects()->playBySmallToBig(n, 0.7f, 0.4f); }, 0.5,
         [](const Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 0.7f); EXPECT_FLOAT_EQ(n->getScaleY(), 0.4f); }},
        {"big to small", [](Node* n) { effects()->playByBigToSmall(n, 0.7f, 0.4f); }, 0.5,
         [](const Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 0); }},
        {"pop in", [](Node* n) { n->setVisible(false); effects()->addToBigUI(n); }, 0.5,
         [](const Node* n) { EXPECT_TRUE(n->isVisible()); EXPECT_FLOAT_EQ(n->getScale(), 1); }},
        {"pop out", [](Node* n) { effects()->removeToBigUI(n); }, 0.5,
         [](const Node* n) { EXPECT_TRUE(n->isVisible()); EXPECT_FLOAT_EQ(n->getScale(), 0); }},
        {"pop and spin", [](Node* n) { effects()->addPinTu(n, 0.5f); }, 1.3,
         [](const Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 0.5f); EXPECT_FLOAT_EQ(n->getRotation(), 360); }},
        {"jump twice", [](Node* n) { effects()->playJump(n, 2); }, 1.0,
         [](const Node* n) { EXPECT_FLOAT_EQ(n->getPositionY(), 300); EXPECT_EQ(n->getNumberOfRunningActions(), 0u); }},
        {"drop in", [](Node* n) { effects()->addDiaoLuo(n, 80); }, 0.3,
         [](const Node* n) { EXPECT_FLOAT_EQ(n->getPositionY(), 300); }},
        {"tool out", [](Node* n) { effects()->removeToolEffect(n); }, 1.0,
         [](const Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 200 - 680); EXPECT_FALSE(n->isVisible()); }},
    };
    for (const Recipe& recipe : recipes) {
        SCOPED_TRACE(recipe.name);
        // A new harness and node for every recipe, so no action or clock time carries over to the
        // next one.
        GameHarness game;
        Node* node = addNode();
        recipe.start(node);
        // Adding 0.5 rounds to the nearest frame, so a product a hair below 18 for 0.3 s does not
        // drop to 17.
        const int frames = int(recipe.seconds * 60 + 0.5);
        game.frames(frames - 1);
        game.frames(1);
        recipe.end(node);
    }
}

TEST(EffectManager, TheSquashStopsAPulse) {
    GameHarness game;
    Node* button = addNode();
    effects()->playScale(button, 1, 1);
    // The pulse is still on its way to its first low here, so both effects would write the scale
    // if the squash did not stop it.
    game.wait(0.3);
    effects()->playToFlatToInit(button, 1, 1);
    game.wait(0.1);
    // A third of the way through the 0.3 s squash: wider and flatter than the scale of 1 that was
    // passed in.
    EXPECT_NEAR(button->getScaleX(), 1.1f, 1e-4);
    EXPECT_NEAR(button->getScaleY(), 0.7f, 1e-4);
    game.wait(1);
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    // A pulse that had survived would still be counted here, whatever the scale happens to be.
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST(EffectManager, JumpsReachFiftyUnitsAndZeroJumpsForever) {
    GameHarness game;
    Node* node = addNode();
    effects()->playJump(node, 0);
    // Two jumps take 1 s in the table above, so one takes 0.5 s and is at its top after 0.25 s:
    // 300 + 50.
    game.wait(0.25);
    EXPECT_NEAR(node->getPositionY(), 350, 1e-3);
    game.wait(3);  // (the logo screen moves on at 7 s and clears the UI layer)
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST(EffectManager, CurtainsFillTheWindowAndRemoveThemselvesAfterTwoSeconds) {
    GameHarness game;
    EffectLayer* layer = EffectLayer::getInstance();
    // The layer may already have children, so the counts below are relative to this one.
    const std::size_t before = layer->getChildrenCount();
    effects()->addZhuanChang();
    Node* first = layer->getChildren().back();
    EXPECT_EQ(first->getLocalZOrder(), 200);
    EXPECT_EQ(first->getOpacity(), 0);
    const Size win = Director::getInstance()->getWinSize();
    const Size size = first->getContentSize();
    // A picture without a size cannot be compared with the window, so the width is checked only
    // when there is one.
    if (size.width > 0) {
        EXPECT_FLOAT_EQ(first->getScaleX() * size.width, win.width);
    }
    // The second curtain starts 0.2 s after the first, and neither replaces the other: they go at
    // 2.0 s and 2.2 s, each on its own time.
    game.wait(0.2);
    effects()->addZhuanChang();
    EXPECT_EQ(layer->getChildrenCount(), before + 2);
    game.wait(0.3);
    EXPECT_EQ(first->getOpacity(), 255);
    game.wait(1.5);  // 2.0 s after the first
    EXPECT_EQ(layer->getChildrenCount(), before + 1);
    game.wait(0.2);
    EXPECT_EQ(layer->getChildrenCount(), before);
}

TEST(EffectManager, ThePhotoFlashIsGoneAfterATenthAndAHalf) {
    GameHarness game;
    EffectLayer* layer = EffectLayer::getInstance();
    const std::size_t before = layer->getChildrenCount();
    effects()->addPrintScreen();
    auto* flash = dynamic_cast<Sprite*>(layer->getChildren().back());
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getFileName(), "printscreen/effect.png");
    EXPECT_EQ(flash->getOpacity(), 100);
    game.wait(0.05);
    EXPECT_EQ(flash->getOpacity(), 255);
    // 0.2 s have passed in total, so the flash has been removed and `flash` must not be read any
    // more; only the count is.
    game.wait(0.15);
    EXPECT_EQ(layer->getChildrenCount(), before);
    EXPECT_EQ(lastEffect(game), "printscreen/xiangji.mp3");
}

TEST(EffectManager, ToolsComeFromTheNearerEdge) {
    struct Case {
        float x, startX;
    };
    // 340 is the middle of the 680 width and counts as the right side, giving 340 + 680 = 1020.
    // Just below it the tool comes from the left, at -340.1.
    for (const Case& c : {Case{340, 1020}, Case{339.9f, 339.9f - 680}}) {
        SCOPED_TRACE(c.x);
        GameHarness game;
        Node* tool = addNode();
        tool->setPositionX(c.x);
        tool->setVisible(false);
        effects()->addToolEffect(tool, true);
        EXPECT_TRUE(tool->isVisible());
        EXPECT_FLOAT_EQ(tool->getPositionX(), c.startX);
        game.wait(0.6);
        EXPECT_FLOAT_EQ(tool->getPositionX(), c.x);
        // Half a second after the arrival, the same moment at which the shake in the table stands
        // at -15.
        game.wait(0.5);
        EXPECT_NEAR(tool->getRotation(), -15, 1e-3) << "then wobbles";
    }
}

TEST(EffectManager, TickRingAndBlinkingEyes) {
    GameHarness game;
    Node* node = addNode();
    effects()->addDuiGou(node, 0.6f);
    Node* tick = node->getChildByName("duigou");
    ASSERT_NE(tick, nullptr);
    // Half of the node's width of 100: the tick is a child, so its place is in the node's own
    // coordinates and not on the stage.
    EXPECT_FLOAT_EQ(tick->getPositionX(), 50);
    EXPECT_FLOAT_EQ(tick->getAnchorPoint().y, 0);

    effects()->addQuan(node);
    Node* ring = node->getChildByName("guangquan");
    ASSERT_NE(ring, nullptr);
    // A negative order draws the ring behind the node's own picture.
    EXPECT_EQ(ring->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(ring->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(ring->getPositionY(), 30);
    game.wait(0.3);
    EXPECT_FLOAT_EQ(tick->getScale(), 1);
    game.wait(1.7);
    // 2 s since the ring was added, so it turns 90 degrees a second and needs 4 s for a full turn.
    EXPECT_FLOAT_EQ(ring->getRotation(), 180);
    game.wait(2);
    EXPECT_NEAR(ring->getRotation(), 0, 1e-3) << "reset after each turn";

    // The open-eye pause is 1.5 s plus a tenth times rand() % 3, drawn once.
    std::srand(11);
    // Draws the number the effect is going to draw, then the seed is set again to repeat it.
    // Nothing between the second seeding and addZhaYan may call rand(), or the two would differ.
    const int extra = std::rand() % 3;
    std::srand(11);
    Node* eyes = addNode();
    effects()->addZhaYan(eyes);
    game.frames(1);
    EXPECT_FALSE(eyes->isVisible());
    // In frames, 1.5 s is 90 and a tenth is 6, so the pause is 90, 96 or 102 frames.
    const int hidden = 90 + 6 * extra;
    // With the frame already played this makes one less than the pause, so the very next frame has
    // to show the node.
    game.frames(hidden - 2);
    EXPECT_FALSE(eyes->isVisible());
    game.frames(1);
    EXPECT_TRUE(eyes->isVisible());
    // The node shows for a tenth of a second, then the pause begins again.
    game.frames(6);
    EXPECT_FALSE(eyes->isVisible());
    game.frames(hidden);
    EXPECT_TRUE(eyes->isVisible()) << "the same pause every time";
}
