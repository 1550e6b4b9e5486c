// Screen switching behind the loading curtain, on the virtual clock, and the scale functions.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "shell/EffectLayer.h"
#include "shell/HomeView.h"
#include "shell/LoadingView.h"
#include "shell/LogoView.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"
#include "travel/DiTuView.h"
#include "views/BaseView.h"

using engine::Director;
using engine::Node;

namespace {

// Gives each switching test its own running game with a virtual clock at 60 frames a second, so a
// step's time can be checked to the frame. The tests call changeScene, move the clock on and then
// look at the layers; a switch has ended once curtain() finds nothing.
class ScreenSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarness::Options options;
        // The platform gets both interstitial methods because the last switching test counts the
        // calls made to them.
        options.platform = {{"showChartBoostInterstitial", nullptr}, {"showAdmobInterstitial", nullptr}};
        game = std::make_unique<GameHarness>(options);
        game->frames(1);
    }
    // Finds the curtain by type among the direct children of the effect layer. Null means that no
    // curtain is up.
    LoadingView* curtain() const {
        for (Node* child : EffectLayer::getInstance()->getChildren())
            if (auto* loading = dynamic_cast<LoadingView*>(child)) return loading;
        return nullptr;
    }
    // Built in SetUp rather than as a plain member, since the options must be filled in first. It
    // goes with the fixture, so no screen carries over to the next test.
    std::unique_ptr<GameHarness> game;
};

// Each step is checked on both sides of its frame: at 60 frames a second, 35 frames are 0.583 s
// and the 36th is 0.6 s. The counts add up from the changeScene call: 36, 78, 90 and 180 frames
// for 0.6, 1.3, 1.5 and 3.0 s.
TEST_F(ScreenSwitch, StepsRunAtTheirTimesBehindTheCurtain) {
    Node* logo = MainLayer::getInstance()->getUINode();
    auto* popup = BaseView::create();
    // Stands in for an open popup, so that the clearing of the popup layer at 0.6 s has something
    // to remove.
    UiLayer::getInstance()->addChild(popup);
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    // The current screen changes at once, while the old view is still shown.
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), logo);
    ASSERT_NE(curtain(), nullptr);
    EXPECT_EQ(curtain()->getLocalZOrder(), 200);

    game->frames(35);  // 0.583 s
    EXPECT_EQ(MainLayer::getInstance()->getChildrenCount(), 1u);
    game->frames(1);   // 0.6 s: the old screen and the popups are gone
    EXPECT_EQ(MainLayer::getInstance()->getChildrenCount(), 0u);
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 0u);
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), nullptr);

    game->frames(41);  // 1.283 s
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), nullptr);
    game->frames(1);   // 1.3 s: the new view
    EXPECT_NE(dynamic_cast<HomeView*>(MainLayer::getInstance()->getUINode()), nullptr);
    EXPECT_EQ(game->soundCount("music"), 1);

    game->frames(12);  // 1.5 s: the dissolve starts
    ASSERT_NE(curtain(), nullptr);
    EXPECT_TRUE(curtain()->isGridActive());
    game->frames(89);  // 2.983 s
    EXPECT_NE(curtain(), nullptr);
    game->frames(1);   // 3.0 s
    EXPECT_EQ(curtain(), nullptr);
}

TEST_F(ScreenSwitch, TouchesReachNothingUntilTheCurtainIsGone) {
    int reached = 0;
    auto* probe = engine::EventListenerTouchOneByOne::create();
    // Returning false leaves the touch unclaimed; the probe only counts what gets as far as it.
    probe->onTouchBegan = [&](engine::Touch*, engine::Event*) { ++reached; return false; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(probe, 1);
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    for (double t : {0.1, 0.7, 1.4, 2.0, 2.9}) {
        // The listed times are points on the game's clock. Waiting just for the remainder keeps
        // time used by earlier taps from adding up.
        game->wait(t - game->seconds() + 0.0);
        game->tap(100, 100);
    }
    EXPECT_EQ(reached, 0);
    game->wait(0.2);
    game->tap(100, 100);
    EXPECT_EQ(reached, 1);
}

TEST_F(ScreenSwitch, ASecondSwitchCancelsThePendingStepsOfTheFirst) {
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    game->wait(1.2);  // the first switch has cleared the old screen but not created its view
    // At 1.2 s the first switch is between clearing at 0.6 s and building at 1.3 s, so only its
    // later steps are left to cancel.
    ScreenManager::getInstance()->changeScene(SCENE_DITU, true);
    game->wait(0.5);  // past the first switch's 1.3 s: its view must never appear
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), nullptr);
    game->wait(0.8);  // 1.3 s into the second switch
    EXPECT_NE(dynamic_cast<DiTuView*>(MainLayer::getInstance()->getUINode()), nullptr);
    // A single child shows that the home view was not added beside the map.
    EXPECT_EQ(MainLayer::getInstance()->getChildrenCount(), 1u);
    game->wait(2);
    EXPECT_EQ(curtain(), nullptr);
}

TEST_F(ScreenSwitch, ASecondSwitchRightAfterTheFirstBuiltItsScreenBuildsTheSecond) {
    // Just past 1.3 s: the home screen is built, its pictures are being decoded on the workers and
    // the curtain is warming them offscreen.
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    game->wait(1.37);
    ASSERT_NE(dynamic_cast<HomeView*>(MainLayer::getInstance()->getUINode()), nullptr);
    ScreenManager::getInstance()->changeScene(SCENE_DITU, true);
    game->wait(3.5);
    EXPECT_NE(dynamic_cast<DiTuView*>(MainLayer::getInstance()->getUINode()), nullptr);
    EXPECT_EQ(MainLayer::getInstance()->getChildrenCount(), 1u);
    EXPECT_EQ(curtain(), nullptr);
}

TEST_F(ScreenSwitch, HomeRequestsAnInterstitialFromItsSecondArrivalOn) {
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    // 3.1 s outlasts the 3.0 s switch, so each arrival is complete before the next begins. Call
    // counts run on through the test, hence 0 after the first arrival and 1 after the second.
    game->wait(3.1);
    EXPECT_EQ(game->platform().callCount("showChartBoostInterstitial"), 0);
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    game->wait(3.1);
    EXPECT_EQ(game->platform().callCount("showChartBoostInterstitial"), 1);
    ScreenManager::getInstance()->changeScene(SCENE_XINGLI, true);
    game->wait(3.1);
    EXPECT_EQ(game->platform().callCount("showAdmobInterstitial"), 1);
}

// A window size with the scales expected for a 680 x 1210 design: small is the lesser of width /
// 680 and height / 1210, big the greater. For 720 x 1280 these are about 1.0588 and 1.0579, so
// height gives the small scale and width the big one.
struct ScaleCase {
    float width, height, small, big;
};

TEST(ScreenScale, SmallAndBigScalesOnWideNarrowAndExactWindows) {
    const ScaleCase cases[] = {
        {1000, 1210, 1.0f, 1000.0f / 680},  // wider than the design
        {680, 1500, 1.0f, 1500.0f / 1210},  // narrower
        {1360, 2420, 2.0f, 2.0f},           // exactly its proportions
        {720, 1280, 1280.0f / 1210, 720.0f / 680},
    };
    for (const ScaleCase& c : cases) {
        Director::getInstance()->setWinSize({c.width, c.height});
        EXPECT_FLOAT_EQ(ScreenManager::getScreenSmallScale(680, 1210), c.small) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(ScreenManager::getScreenBigScale(680, 1210), c.big) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(ScreenManager::getScreenFullScaleX(680), c.width / 680);
        EXPECT_FLOAT_EQ(ScreenManager::getScreenFullScaleY(1210), c.height / 1210);
    }
    // The director outlives this test, so the last window size would otherwise carry over. The
    // checks above are EXPECTs, which do not return early, so a failed one still gets here.
    Director::getInstance()->resetForTests();
}

// Scales multiply down the tree, per axis: 2 x 0.5 = 1 for x and 3 x 2 = 6 for y.
TEST(ScreenScale, NodeScaleAndVisibilityLookAtTheAncestors) {
    Node* outer = Node::create();
    Node* inner = Node::create();
    outer->addChild(inner);
    outer->setScale(2, 3);
    inner->setScale(0.5f, 2);
    EXPECT_FLOAT_EQ(ScreenManager::getScreenNodeScaleX(inner), 1.0f);
    EXPECT_FLOAT_EQ(ScreenManager::getScreenNodeScaleY(inner), 6.0f);
    inner->setVisible(false);
    // The node's own flag does not count, only those of its ancestors.
    EXPECT_TRUE(ScreenManager::getScreenNodeVisible(inner));
    // Shown again so that the hidden parent alone decides the next result.
    inner->setVisible(true);
    outer->setVisible(false);
    EXPECT_FALSE(ScreenManager::getScreenNodeVisible(inner));
    // With no parent there is nothing to hide it, so the answer is true.
    EXPECT_TRUE(ScreenManager::getScreenNodeVisible(Node::create()));
}

}  // namespace
