/*
 * Checks the hint hands and rings that HeadManager puts on the effect layer to point at a node,
 * follow a path or circle a button. They are found again by name, which several kinds share, so
 * the tests count by name and use the tag to tell whose hand it is. The button sits in a shifted
 * group to make local and world coordinates differ. Positions are read at the ends and middles of
 * the movements, which repeat until the hand is removed.
 */
#include "views/HeadManager.h"

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "shell/EffectLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

int countNamed(const char* name) {
    int count = 0;
    // The comparison adds 1 or 0. A count is needed because getChildByName gives back a single
    // child even when several have the name.
    for (Node* child : EffectLayer::getInstance()->getChildren()) count += child->getName() == name;
    return count;
}

Node* firstNamed(const char* name) { return EffectLayer::getInstance()->getChildByName(name); }

// A 100 x 60 button anchored at its centre at (300, 200), scaled 2, inside a group at (10, 20).
Node* addButton(int tag = -1) {
    Node* group = Node::create();
    // The offset moves the button from (300, 200) in the group to (310, 220) on the stage, so a
    // missing conversion to world coordinates would be noticed.
    group->setPosition(10, 20);
    Node* button = Node::create();
    button->setContentSize({100, 60});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(300, 200);
    button->setScale(2);
    button->setTag(tag);
    group->addChild(button);
    UiLayer::getInstance()->addChild(group);
    return button;
}

}  // namespace

TEST(HeadManager, TapHandPointsAtTheChosenPointOfTheBox) {
    GameHarness game;
    Node* button = addButton();
    struct Case {
        int position;
        Vec2 world;
    };
    // Tap hands include the node's scale: the box is 200 x 120 around (310, 220).
    const Case cases[] = {{HEAD_NODE_POSITION, {310, 220}}, {HEAD_LEFT_BOTTOM, {210, 160}},
                          {HEAD_RIGHT_CENTER, {410, 220}}, {HEAD_CENTER, {310, 220}}, {99, {310, 220}}};
    // The left bottom corner is 310 - 100 and 220 - 60. The button is anchored at its centre, so
    // its position and its centre are the same point, and the unknown value 99 ends up there too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        HeadManager::getInstance()->addClickHead(button, c.position);
        EXPECT_EQ(countNamed("click_head"), 1) << "at most one tap hand";
        Node* hand = firstNamed("click_head");
        EXPECT_FLOAT_EQ(hand->getPositionX(), c.world.x);
        EXPECT_FLOAT_EQ(hand->getPositionY(), c.world.y);
        EXPECT_EQ(hand->getLocalZOrder(), 101);
        EXPECT_FLOAT_EQ(hand->getAnchorPoint().x, 0.25f);
        EXPECT_FLOAT_EQ(hand->getScale(), ScreenManager::getScreenSmallScale(680, 1210));
    }
    // Guide hands point at the centre without the node's scale; the anchor is the centre here.
    const Vec2 guide = HeadManager::getGuidePoint(button, HEAD_LEFT_BOTTOM);
    EXPECT_FLOAT_EQ(guide.x, 310);
    EXPECT_FLOAT_EQ(guide.y, 220);

    // Fetched after the loop because each call above replaced the hand before it.
    auto* tapping = static_cast<Sprite*>(firstNamed("click_head"));
    EXPECT_EQ(tapping->getFileName(), "head_click1.png");
    // The picture changes every 0.3 s, so a full tap takes 0.6 s.
    game.wait(0.3);
    EXPECT_EQ(tapping->getFileName(), "head_click2.png");
    game.wait(0.3);
    EXPECT_EQ(tapping->getFileName(), "head_click1.png");
    HeadManager::getInstance()->removeClickHead();
    EXPECT_EQ(countNamed("click_head"), 0);
}

TEST(HeadManager, TheTapHandClearsMoveAndGuideHands) {
    GameHarness game;
    Node* button = addButton(3);
    HeadManager::getInstance()->addMoveHead(Vec2(0, 0), Vec2(100, 100));
    HeadManager::getInstance()->addMoveHead(Vec2(0, 0), Vec2(100, 100));
    HeadManager::getInstance()->addGuideHead(button, HEAD_LEFT_BOTTOM);
    EXPECT_EQ(countNamed("move_head"), 2) << "move hands add up";
    HeadManager::getInstance()->addClickHead(button, HEAD_CENTER);
    EXPECT_EQ(countNamed("move_head"), 0);
    EXPECT_EQ(countNamed("tishiquan_head"), 0);
}

TEST(HeadManager, GuideHandsAreRemovedByTheirNodesTag) {
    GameHarness game;
    Node* a = addButton(3);
    Node* b = addButton(5);
    HeadManager::getInstance()->addGuideHead(a, HEAD_LEFT_BOTTOM);
    HeadManager::getInstance()->addGuideHead(b, HEAD_LEFT_BOTTOM);
    // This one has the same name and tag as the guide hand of `b`, so `b` now has two of the
    // three.
    HeadManager::getInstance()->addXuanZhuanGuideHead(b);
    // One call takes away one hand with the node's tag, which is why it takes two calls to clear
    // both.
    HeadManager::getInstance()->removeGuideHead(b);
    EXPECT_EQ(countNamed("tishiquan_head"), 2);
    HeadManager::getInstance()->removeGuideHead(b);
    ASSERT_EQ(countNamed("tishiquan_head"), 1);
    EXPECT_EQ(firstNamed("tishiquan_head")->getTag(), 3);

    // The hand slides 50 units onto its point in 1 s, then fades out in 0.8 s.
    Node* hand = firstNamed("tishiquan_head");
    // The slide has just begun, so the hand may already be a little nearer than the full 50 units.
    game.frames(1);
    EXPECT_NEAR(hand->getPositionX(), 310 + 50, 1);
    game.wait(1);
    EXPECT_NEAR(hand->getPositionX(), 310, 1e-3);
    // 107 of the 108 frames of a round have passed, 60 for the slide and 48 for the fade, which
    // leaves about 255 / 48, or 5, of the opacity.
    game.frames(46);
    EXPECT_LT(hand->getOpacity(), 10);
    game.frames(1);  // 1.8 s: faded out, and at once the next round
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_NEAR(hand->getPositionX(), 310 + 50, 1e-3);
    // Without a node the tag does not matter and the remaining hand goes too.
    HeadManager::getInstance()->removeGuideHead();
    EXPECT_EQ(countNamed("tishiquan_head"), 0);
}

TEST(HeadManager, AMoveHandDimmedToOneComesBackAfterItsSlide) {
    GameHarness game;
    HeadManager::getInstance()->addMoveHead(Vec2(10, 20), Vec2(110, 220));
    Node* hand = firstNamed("move_head");
    EXPECT_FLOAT_EQ(hand->getAnchorPoint().y, 1);
    // Both changes come from outside the running slide, which has to undo them itself when its
    // round ends.
    hand->setOpacity(1);
    hand->setVisible(false);
    game.wait(1.5);
    // An even slide from 10 to 110 would be at exactly 60 after half of its 3 s.
    EXPECT_GT(hand->getPositionX(), 60) << "exponential ease-out: most of the way by half time";
    game.wait(1.5);
    EXPECT_FLOAT_EQ(hand->getPositionX(), 10) << "back at the start";
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_TRUE(hand->isVisible());

    // This hides the hand without removing it, so the same pointer can be read before and after.
    HeadManager::getInstance()->setMoveHeadVisible(false);
    EXPECT_FALSE(hand->isVisible());
    HeadManager::getInstance()->setMoveHeadVisible(true);
    EXPECT_TRUE(hand->isVisible());
}

TEST(HeadManager, APathHandWalksItsPointsEveryCountTimesThreeTenths) {
    GameHarness game;
    HeadManager::getInstance()->addMoveHead(Vec2(0, 0), Vec2(5, 5));
    HeadManager::getInstance()->addMoveHead(std::vector<Vec2>{{100, 100}, {200, 100}, {200, 300}});
    ASSERT_EQ(countNamed("move_head"), 1) << "the path replaces every move hand";
    Node* hand = firstNamed("move_head");
    // Each step lasts 0.3 s and the first one ends on the first point, so the second point is
    // reached at 0.6 s and the third at 0.9 s.
    game.wait(0.6);
    EXPECT_FLOAT_EQ(hand->getPositionX(), 200);
    game.wait(0.3);
    EXPECT_FLOAT_EQ(hand->getPositionY(), 300);
    game.wait(0.15);
    // Half way from (200, 300) to (100, 100).
    EXPECT_NEAR(hand->getPositionY(), 200, 1e-3) << "back to the first point over 0.3 s";
    game.wait(0.15);
    EXPECT_FLOAT_EQ(hand->getPositionX(), 100);
    EXPECT_FLOAT_EQ(hand->getPositionY(), 100);
}

TEST(HeadManager, TheCircleHandTurnsAnticlockwiseEveryEightTenths) {
    GameHarness game;
    Node* button = addButton();
    HeadManager::getInstance()->addCircleHead(button);
    Node* hand = firstNamed("circle_head");
    ASSERT_NE(hand, nullptr);
    // Offsets are unscaled: the top point is 30 above the position (310, 220).
    EXPECT_FLOAT_EQ(hand->getPositionX(), 310);
    // The half sizes of the unscaled 100 x 60 box are the radii, 50 across and 30 up, although the
    // button is shown at scale 2.
    EXPECT_FLOAT_EQ(hand->getPositionY(), 250);
    game.wait(0.2);
    EXPECT_FLOAT_EQ(hand->getPositionX(), 260) << "left";
    // Two quarters of 0.2 s each, past the bottom point and up to the right one at 310 + 50.
    game.wait(0.4);
    EXPECT_FLOAT_EQ(hand->getPositionX(), 360) << "right";
    game.wait(0.2);
    EXPECT_FLOAT_EQ(hand->getPositionY(), 250) << "top again";
    HeadManager::getInstance()->removeCircleHead();
    EXPECT_EQ(countNamed("circle_head"), 0);
}

TEST(HeadManager, TurningArrowAndGlowingRing) {
    GameHarness game;
    Node* button = addButton(7);
    HeadManager::getInstance()->addXuanZhuanGuideHead(button);
    HeadManager::getInstance()->addParticleGuideHead(button, 2);
    // Arrow and ring share this name; the arrow was added first and is the one found, while the
    // ring is taken from the end of the list.
    Node* arrow = EffectLayer::getInstance()->getChildByName("tishiquan_head");
    ASSERT_EQ(countNamed("tishiquan_head"), 2);
    EXPECT_EQ(arrow->getTag(), 7);
    Node* ring = EffectLayer::getInstance()->getChildren().back();
    // The second argument of addParticleGuideHead multiplies the screen scale.
    EXPECT_FLOAT_EQ(ring->getScale(), ScreenManager::getScreenSmallScale(680, 1210) * 2);
    EXPECT_FLOAT_EQ(ring->getPositionX(), 310);
    game.wait(1);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 180);
    game.wait(1);
    // After the full turn of 2 s the angle starts again from 0 and does not stay at 360.
    EXPECT_NEAR(arrow->getRotation(), 0, 1e-3);
}
