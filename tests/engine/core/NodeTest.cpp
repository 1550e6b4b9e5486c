// Node transforms, children, reference counting and the main-thread queue.
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Resets the director before and after each test so that no scene, node or frame count carries
// over. It starts no scene, and a test that needs one running has to do that itself.
class NodeFixture : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->resetForTests(); }
    void TearDown() override { Director::getInstance()->resetForTests(); }
};

using NodeTransform = NodeFixture;

TEST_F(NodeTransform, RotatedScaledAnchoredChildLandsWhereTheFormulaSays) {
    auto* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto* child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    parent->addChild(child);
    // The content's top-right corner (10, 20) is (5, 10) from the anchor; a clockwise quarter turn
    // sends it to (10, -5) in the parent, then the parent's scale and position apply.
    const Vec2 world = child->convertToWorldSpace({10, 20});
    // The corner is at (10 + 10, 10 - 5) = (20, 5) in the parent, which gives (140, 60) in the
    // world. Converting that back must return the original corner.
    EXPECT_NEAR(world.x, 100 + 2 * (10 + 10), 1e-4);
    EXPECT_NEAR(world.y, 50 + 2 * (10 - 5), 1e-4);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 20, 1e-4);
    // The bounding box is in the parent's space, so the parent's scale and position are left out.
    // The quarter turn swaps the sides to 20 by 10 around the anchor at (10, 10), which puts the
    // origin at (0, 5).
    const Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 0, 1e-4);
    EXPECT_NEAR(box.origin.y, 5, 1e-4);
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 10, 1e-4);
}

TEST_F(NodeTransform, OpacityCascadesToDescendants) {
    auto* a = Node::create();
    auto* b = Node::create();
    a->addChild(b);
    a->setOpacity(128);
    b->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, and the fraction is
    // dropped.
    EXPECT_EQ(b->getDisplayedOpacity(), 64);
    a->setOpacity(0);
    EXPECT_EQ(b->getDisplayedOpacity(), 0);
}

using NodeChildren = NodeFixture;

TEST_F(NodeChildren, DrawOrderIsZThenArrivalAndReorderBumpsArrival) {
    auto* parent = Node::create();
    auto* a = Node::create();
    auto* b = Node::create();
    auto* c = Node::create();
    parent->addChild(a);
    parent->addChild(b, -1);
    parent->addChild(c);
    // getChildren returns the draw order, not the order of the addChild calls: b comes first
    // because of its z of -1.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    a->setLocalZOrder(0);  // same z, but arrives again: now after c
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
}

TEST_F(NodeChildren, NullChildIsIgnoredAndLookupsFindByNameAndTag) {
    auto* parent = Node::create();
    parent->addChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    auto* inner = Node::create();
    auto* deep = Node::create();
    deep->setName("deep");
    inner->addChild(deep, 0, 42);
    parent->addChild(inner, 0, "inner");
    EXPECT_EQ(parent->getChildByName("inner"), inner);
    EXPECT_EQ(inner->getChildByTag(42), deep);
    // getChildByName looks at direct children only, so the grandchild is not found from here.
    // findDescendantByName goes down the tree.
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->findDescendantByName("deep"), deep);
}

TEST_F(NodeChildren, EnterAndExitFollowTheRunningScene) {
    auto* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* a = Node::create();
    auto* b = Node::create();
    a->addChild(b);
    EXPECT_FALSE(b->isRunning());
    // Only a is added to the scene, but b below it starts running too, and stops again when a
    // leaves.
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
}

// Counts its living instances, so a test can see exactly when a node is destroyed. The count is
// static and not reset, so each test has to leave it at 0.
struct CountedNode : Node {
    static int alive;
    CountedNode() { ++alive; }
    ~CountedNode() override { --alive; }
};
int CountedNode::alive = 0;

TEST_F(NodeChildren, AutoreleasedNodesLiveUntilTheFrameEndsUnlessKept) {
    auto* kept = createAndInit<CountedNode>();
    // The result is dropped on purpose: nothing but the automatic release at the end of the frame
    // holds this node.
    createAndInit<CountedNode>();
    auto* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(kept);
    EXPECT_EQ(CountedNode::alive, 2);
    // Ending the frame gives up the automatic references. The unowned node is destroyed, while the
    // scene's reference keeps the other.
    Director::getInstance()->advanceFrames(1);
    EXPECT_EQ(CountedNode::alive, 1);
    // The scene now holds the last reference, so removal destroys the node at once and kept must
    // not be used afterwards.
    kept->removeFromParent();
    EXPECT_EQ(CountedNode::alive, 0);
}

struct FailingNode : Node {
    bool init() override { return false; }
};

// The caller gets null instead of a half-built node, so a failed init can be detected from the
// result alone.
TEST_F(NodeChildren, AFailedInitGivesNull) { EXPECT_EQ(createAndInit<FailingNode>(), nullptr); }

TEST(DirectorQueue, TasksPostedFromAnotherThreadRunOnTheNextFrame) {
    Director* director = Director::getInstance();
    director->resetForTests();
    std::thread::id ranOn;
    std::thread poster([&] { director->performInMainThread([&] { ranOn = std::this_thread::get_id(); }); });
    // After the join the task is certainly queued, so the empty id below proves that posting did
    // not run it on the other thread.
    poster.join();
    EXPECT_EQ(ranOn, std::thread::id());
    director->advanceFrames(1);
    // The task runs inside advanceFrames, on the thread that calls it.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(DirectorQueue, AStoppedLoopRunsNoFrames) {
    Director* director = Director::getInstance();
    director->resetForTests();
    director->stopAnimation();
    director->advanceFrames(10);
    EXPECT_EQ(director->getFrameCount(), 0);
    director->startAnimation();
    director->advanceFrames(10);
    // The count is 10, not 20: frames asked for while the loop was stopped are dropped, not made
    // up after the restart.
    EXPECT_EQ(director->getFrameCount(), 10);
}

}  // namespace
