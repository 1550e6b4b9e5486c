// Touch and key dispatch order, claiming, swallowing, and changes during a dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Each test registers listeners that write their names into one shared log, sends touches straight
// to the dispatcher, and compares the log with the expected order. The scene is running because
// listeners tied to a node are heard only while that node is on stage. No frames are advanced in
// these tests: a dispatch is complete when the call returns.
class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->resetForTests(); }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Builds a listener that logs its name when a touch begins and name:end when it ends. claim is
    // what onTouchBegan answers, and swallow decides whether a claimed touch is kept from later
    // listeners. The two are independent, and the defaults only listen.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim = false, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // name and claim are captured by value because the listener outlives this call. The log is
        // reached through this fixture.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name);
            return claim;
        };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":end"); };
        return l;
    }
    // Begin and end use the same touch id, 0, which ties the end to the listeners that claimed the
    // beginning.
    void tap() {
        dispatcher()->touchBegan(0, {10, 10});
        dispatcher()->touchEnded(0, {10, 10});
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(Dispatch, FixedNegativeThenSceneGraphTopmostFirstThenPositive) {
    auto* bottom = Layer::create();
    auto* top = Layer::create();
    auto* topChild = Node::create();
    scene->addChild(bottom);
    scene->addChild(top);
    top->addChild(topChild);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("bottom"), bottom);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("top"), top);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("topChild"), topChild);
    dispatcher()->addEventListenerWithFixedPriority(recorder("+1"), 1);
    // The fixed priorities are registered last and in falling order, so the expected log cannot
    // come from the order of registration. No listener claims the touch, so all ten hear its
    // beginning and none its end.
    for (int p : {-1, -2, -3, -4, -99, -100}) dispatcher()->addEventListenerWithFixedPriority(recorder(std::to_string(p)), p);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"-100", "-99", "-4", "-3", "-2", "-1", "topChild", "top", "bottom", "+1"}));
}

TEST_F(Dispatch, ZOrderDecidesTheSceneGraphOrder) {
    auto* a = Layer::create();
    auto* b = Layer::create();
    // The layer added first has the higher z. Going by arrival alone, b would be on top and come
    // first.
    scene->addChild(a, 5);
    scene->addChild(b, 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("a"), a);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("b"), b);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Dispatch, ASwallowingClaimStopsTheTouchAndOnlyClaimersSeeTheEnd) {
    // A listener that declines lets the touch pass on and gets no end. The claim at -2 then keeps
    // it from the listener at -1, although that one would claim it as well.
    dispatcher()->addEventListenerWithFixedPriority(recorder("first", false), -3);
    dispatcher()->addEventListenerWithFixedPriority(recorder("claims", true, true), -2);
    dispatcher()->addEventListenerWithFixedPriority(recorder("never", true), -1);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "claims", "claims:end"}));
}

TEST_F(Dispatch, DisabledAndOffStageListenersAreSkipped) {
    // Both skipped listeners would claim and swallow the touch if they were asked, so seeing
    // "last" in the log proves that neither was.
    auto* disabled = recorder("disabled", true, true);
    disabled->setEnabled(false);
    dispatcher()->addEventListenerWithFixedPriority(disabled, -2);
    auto* loose = Node::create();
    // The node has no parent to hold it, so the test takes its own reference and gives it back at
    // the end.
    loose->retain();
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("offstage", true, true), loose);
    dispatcher()->addEventListenerWithFixedPriority(recorder("last"), -1);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"last"}));
    loose->release();
}

TEST_F(Dispatch, AClaimedTouchEndsUnheardWhenTheListenerIsDisabledMeanwhile) {
    auto* l = recorder("l", true, true);
    dispatcher()->addEventListenerWithFixedPriority(l, -1);
    dispatcher()->touchBegan(0, {1, 1});
    // The claim was made while the listener was enabled. Being enabled is checked again for the
    // end, so the log has no "l:end".
    l->setEnabled(false);
    dispatcher()->touchEnded(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"l"}));
}

TEST_F(Dispatch, ListenersAddedOrRemovedDuringADispatch) {
    auto* later = recorder("later");
    auto* removed = recorder("removed");
    auto* changer = EventListenerTouchOneByOne::create();
    // Runs first, at priority -3, so both changes happen while the same touch still has listeners
    // waiting. It answers false, so the touch goes on to them.
    changer->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("changer");
        dispatcher()->removeEventListener(removed);
        dispatcher()->addEventListenerWithFixedPriority(recorder("added"), -50);
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(changer, -3);
    dispatcher()->addEventListenerWithFixedPriority(removed, -2);
    dispatcher()->addEventListenerWithFixedPriority(later, -1);
    tap();
    // A removal works at once: "removed" was next in line and is not asked. An addition waits for
    // the next touch.
    EXPECT_EQ(log, (std::vector<std::string>{"changer", "later"}));
    log.clear();
    tap();
    // The second tap starts with the listener added in the first, as -50 comes before -3. The
    // changer adds another one during this tap, and that one is again not heard yet, so "added"
    // appears once.
    EXPECT_EQ(log, (std::vector<std::string>{"added", "changer", "later"}));
}

TEST_F(Dispatch, DestroyingANodeRemovesItsListeners) {
    auto* node = Node::create();
    scene->addChild(node);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("node", true, true), node);
    // Counted after the registration, so the difference of one below is this node's listener. The
    // count drops as soon as the node leaves its parent, with no frame in between.
    const std::size_t before = dispatcher()->getListenerCount();
    node->removeFromParent();
    EXPECT_EQ(dispatcher()->getListenerCount(), before - 1);
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, BackKeyReachesKeyboardListeners) {
    auto* layer = Layer::create();
    scene->addChild(layer);
    auto* keys = EventListenerKeyboard::create();
    std::vector<KeyCode> released;
    // Only the release is listened for, so the press before it adds nothing and the list holds a
    // single Back.
    keys->onKeyReleased = [&](KeyCode k, Event*) { released.push_back(k); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    dispatcher()->keyPressed(KeyCode::Back);
    dispatcher()->keyReleased(KeyCode::Back);
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::Back}));
}

}  // namespace
