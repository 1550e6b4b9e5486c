// Action timing on the virtual clock, easing curves and cancellation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/CardinalSpline.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Gives each test a fresh director, a running scene and one node on stage, which matters because
// actions on a node outside the running scene do not advance. Time moves only through frames(), at
// 60 frames per virtual second, so a duration times 60 is the frame on which it ends. Both
// pointers are borrowed: the scene keeps the node, and a test that removes the node must not use
// it after that.
class ActionFixture : public ::testing::Test {
protected:
    // The reset also puts the frame count back to 0, which lets the tests compare absolute frame
    // numbers.
    void SetUp() override {
        Director::getInstance()->resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::getInstance()->resetForTests(); }
    void frames(int n) { Director::getInstance()->advanceFrames(n); }
    long long frame() const { return Director::getInstance()->getFrameCount(); }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

using ActionTiming = ActionFixture;

TEST_F(ActionTiming, DelaysThenCallsFireOnExactFrames) {
    std::vector<long long> fired;
    node->runAction(Sequence::create(DelayTime::create(0.6), CallFunc::create([&] { fired.push_back(frame()); }),
                                     DelayTime::create(0.4), CallFunc::create([&] { fired.push_back(frame()); })));
    frames(100);
    // 0.6 s is 36 frames and 0.4 s is 24 more, so the second call falls on frame 60. The 40 frames
    // left over show that neither call fires twice.
    EXPECT_EQ(fired, (std::vector<long long>{36, 60}));
}

TEST_F(ActionTiming, MoveCompletesOnTheFrameItsDurationIsReached) {
    node->runAction(MoveBy::create(0.5, Vec2(60, 0)));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    // After 29 of 30 frames the node is at about 58 and the action still counts as running. The
    // next frame must both land exactly on 60 and remove the action.
    frames(14);
    EXPECT_LT(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SequenceCarriesOvershootIntoTheNextChild) {
    // 0.25 s is 15 frames; the second move starts with no frame lost.
    node->runAction(Sequence::create(MoveBy::create(0.25, Vec2(10, 0)), MoveBy::create(0.25, Vec2(0, 10))));
    frames(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
    frames(15);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
}

TEST_F(ActionTiming, ChildSkippedInsideOneFrameStillGetsItsFinalUpdate) {
    // Three instant calls and a zero-length move inside one frame: all happen, in order.
    std::vector<int> order;
    node->runAction(Sequence::create(CallFunc::create([&] { order.push_back(1); }), MoveTo::create(0, Vec2(5, 5)),
                                     CallFunc::create([&] { order.push_back(2); })));
    // A single frame has to be enough for all the children, since none of them has any duration.
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Without a final update for the zero-length move the node would still be at its starting
    // point.
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
}

TEST_F(ActionTiming, NestedSequencesAndSpawnsKeepTime) {
    std::vector<long long> fired;
    auto* inner = Sequence::create(DelayTime::create(0.25), CallFunc::create([&] { fired.push_back(frame()); }));
    // A spawn lasts as long as its longest child. The inner sequence calls back after 0.25 s, on
    // frame 15, but the outer sequence goes on only when the 0.5 s move ends, on frame 30.
    auto* spawn = Spawn::create(inner, MoveBy::create(0.5, Vec2(30, 0)));
    node->runAction(Sequence::create(spawn, CallFunc::create([&] { fired.push_back(frame()); })));
    frames(60);
    EXPECT_EQ(fired, (std::vector<long long>{15, 30}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(ActionTiming, RepeatRunsItsLoopsBackToBack) {
    int calls = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++calls; })), 3));
    // One loop is 0.1 s, or 6 frames, so the calls fall on frames 6, 12 and 18: two after 17
    // frames, the third one frame later. The last 60 frames prove that no fourth loop starts.
    frames(17);
    EXPECT_EQ(calls, 2);
    frames(1);
    EXPECT_EQ(calls, 3);
    frames(60);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTiming, RepeatForeverKeepsItsPhaseOverMinutes) {
    // A 0.7 s loop (not a whole number of frames) run for ten minutes.
    int loops = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.7), CallFunc::create([&] { ++loops; }))));
    frames(60 * 600);
    // 600 / 0.7 is about 857.1, so 857 loops are complete. If each loop lost one frame to its
    // restart, only 837 would fit into the 36000 frames. The 1e-9 keeps rounding from pulling a
    // whole quotient below its integer.
    EXPECT_EQ(loops, static_cast<int>(std::floor(600 / 0.7 + 1e-9)));
    auto* rotating = Node::create();
    scene->addChild(rotating);
    rotating->runAction(RepeatForever::create(RotateBy::create(1.0, 360)));
    // 300 full turns and then 15 frames, a quarter of a turn, so 90 degrees remain after fmod. A
    // small error in each loop would add up 300 times and exceed the tolerance.
    frames(60 * 300 + 15);
    EXPECT_NEAR(std::fmod(rotating->getRotation(), 360.0f), 90.0f, 0.01f);
}

TEST_F(ActionTiming, RemovingANodeMidSequenceRunsNoLaterCallback) {
    int late = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { ++late; })));
    // Frame 10 is well before the callback is due on frame 30, so the sequence is cut off inside
    // its delay.
    frames(10);
    node->removeFromParent();
    frames(60);
    EXPECT_EQ(late, 0);
}

TEST_F(ActionTiming, ACallbackThatRemovesItsNodeStopsTheRestOfTheSequence) {
    int after = 0;
    // Both calls are instant and due in the same frame, so the sequence has to notice the removal
    // between two children, not just at the next frame.
    node->runAction(Sequence::create(CallFunc::create([&] { node->removeFromParent(); }),
                                     CallFunc::create([&] { ++after; })));
    frames(5);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTiming, StopByTagCancelsOnlyThatAction) {
    auto* move = MoveBy::create(1, Vec2(60, 0));
    move->setTag(7);
    node->runAction(move);
    node->runAction(FadeTo::create(1, 0));
    frames(30);
    node->stopActionByTag(7);
    // The move is stopped halfway and its position is kept, neither finished nor rolled back. The
    // untagged fade runs its full 60 frames to opacity 0.
    const float x = node->getPositionX();
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTiming, AnActionOnANodeOffStageWaitsUntilItEnters) {
    // The node has no parent yet, so the RefPtr is what keeps it alive across the frames before it
    // is added.
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(0.5, Vec2(10, 0)));
    frames(60);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    // The 60 frames spent off stage are twice the move's length but count for nothing. It needs
    // its full 30 frames after entering.
    frames(30);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 10);
}

TEST_F(ActionTiming, ActionsStartedInACallbackBeginOnTheNextFrame) {
    std::vector<long long> fired;
    node->runAction(CallFunc::create([&] {
        node->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { fired.push_back(frame()); })));
    }));
    frames(20);
    // The outer call fires on frame 1, and the new sequence has its first step on frame 2, so its
    // 6 frames end on frame 7. Stepping it in the frame that started it would give 6.
    EXPECT_EQ(fired, (std::vector<long long>{7}));
}

// One sample of an easing curve: the curve as a plain function, the input time t from 0 to 1, the
// value expected there, and a name for the failure message.
struct CurveCase {
    const char* name;
    float (*curve)(float);
    float t;
    float expected;
};

TEST(ActionCurves, EasingMatchesTheStandardFormulas) {
    // The two back curves mirror each other: out(t) = 1 - in(1 - t), so the dip of -0.0997 at 0.42
    // becomes the overshoot 1.0997 at 0.58. The exponential curve at one half is 1 - 1/32 =
    // 0.96875.
    const CurveCase cases[] = {
        {"back in start", EaseBackIn::curve, 0.0f, 0.0f},
        {"back in dip", EaseBackIn::curve, 0.42f, -0.0997f},
        {"back in end", EaseBackIn::curve, 1.0f, 1.0f},
        {"back out overshoot", EaseBackOut::curve, 0.58f, 1.0997f},
        {"back out end", EaseBackOut::curve, 1.0f, 1.0f},
        {"exp out half", EaseExponentialOut::curve, 0.5f, 1.0f - std::pow(2.0f, -5.0f)},
        {"exp out end", EaseExponentialOut::curve, 1.0f, 1.0f},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve(c.t), c.expected, 1e-3) << c.name;
}

TEST_F(ActionTiming, JumpFollowsTheParabola) {
    node->runAction(JumpBy::create(1.0, Vec2(100, 0), 40, 2));
    frames(15);  // t = 0.25: frac = 0.5, top of the first hop
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
    frames(15);  // t = 0.5: on the ground between hops
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

TEST_F(ActionTiming, RotateToTakesTheShortWayFromItsReducedStart) {
    // The start is reduced to less than one turn, then the difference is corrected by at most one
    // turn. From 350 to 10 is -340, which becomes +20 and ends at 370. From 0 to 720 still leaves
    // a whole turn, ending at 360. A start of -370 counts as -10. The result is not reduced again.
    struct Case { float from, to, end; } cases[] = {{350, 10, 370}, {0, 720, 360}, {10, 350, -10}, {-370, 0, 0}};
    for (const Case& c : cases) {
        node->setRotation(c.from);
        node->runAction(RotateTo::create(0.1, c.to));
        // 0.1 s is 6 frames, so each rotation has ended before the next case sets a new start.
        frames(6);
        EXPECT_NEAR(node->getRotation(), c.end, 1e-3) << c.from << " -> " << c.to;
    }
}

TEST_F(ActionTiming, FadeTruncatesAndTintMixesChannels) {
    node->setOpacity(0);
    node->runAction(FadeTo::create(1.0, 255));
    node->runAction(TintTo::create(1.0, 0, 0, 0));
    // Both actions run side by side on the node and are halfway here: opacity rises from 0 to
    // 127.5, and each colour channel falls from 255 to 127.5.
    frames(30);
    EXPECT_EQ(node->getOpacity(), 127);  // trunc(127.5)
    EXPECT_EQ(node->getColor(), Color3B(127, 127, 127));
}

TEST_F(ActionTiming, CardinalSplineWithTensionZeroPassesThroughItsPoints) {
    const std::vector<Vec2> points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Four points make three segments of equal time: 0.9 s is 54 frames, 18 for each segment.
    auto* spline = CardinalSplineTo::create(0.9, points, 0);
    node->runAction(spline);
    frames(1);
    frames(17);  // t = 1/3: the second point
    EXPECT_NEAR(node->getPositionX(), 100, 1e-2);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-2);
    frames(36);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-2);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-2);
    // Midway through the middle segment Catmull-Rom bulges outward symmetrically.
    auto* probe = CardinalSplineTo::create(1, points, 0);
    // pointAt evaluates the curve without running the action. At 0.5 the weights of the four
    // points are -1, 9, 9 and -1 sixteenths, so x is 1800 / 16 = 112.5 and y is (900 - 100) / 16 =
    // 50.
    const Vec2 mid = probe->pointAt(0.5f);
    EXPECT_NEAR(mid.x, 112.5f, 1e-3);
    EXPECT_NEAR(mid.y, 50.0f, 1e-3);
}

}  // namespace
