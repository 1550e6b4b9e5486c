// The home screen: interstitials on arrival, the intro, the one press of start, the four small
// views in their languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/Sprite.h"
#include "shell/HomeView.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "game/platform/PlatformTestUtil.h"
#include "support/GameHarness.h"

namespace {

using platformtest::effectTimes;
using platformtest::switchesTo;

// Brings the game to the home screen and checks that its view really is in place. A failed ASSERT
// leaves only this helper, and it requires a function that returns void.
void reachHome(GameHarness& game) {
    platformtest::reachHome(game);
    ASSERT_NE(dynamic_cast<HomeView*>(MainLayer::getInstance()->getUINode()), nullptr);
}

// Looks at the whole game so far, so it tells that the effect was played at some time, not that it
// was played just now.
bool playedEffect(GameHarness& game, const std::string& file) { return !effectTimes(game, file).empty(); }

TEST(HomeView, StartLeadsToTheMapTwoSecondsAfterThePressOnlyOnce) {
    GameHarness game;
    reachHome(game);
    // Taken before the tap, because the expected switch time is counted from the moment the finger
    // goes down.
    const double pressed = game.seconds();
    ASSERT_TRUE(game.tapNode("start"));
    EXPECT_TRUE(playedEffect(game, "doudou.mp3"));
    game.frames(2);
    EXPECT_TRUE(playedEffect(game, "qifei.mp3"));
    // Presses again right after the first one and once more about half a second later. If either
    // started its own countdown, a second switch would fall within the 3 s waited below and the
    // count would be 2.
    game.tapNode("start");
    game.wait(0.5);
    game.tapNode("start");
    game.wait(3);
    const std::vector<double> switches = switchesTo(game, SCENE_DITU);
    // Has to be fatal: with no switch recorded, reading the first element below would be out of
    // range.
    ASSERT_EQ(switches.size(), 1u);
    // The press ends one frame after it began.
    EXPECT_NEAR(switches[0], pressed + 1 / 60.0 + 2, 1e-6);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_DITU);
}

TEST(HomeView, ATapBesideStartDoesNothing) {
    GameHarness game;
    reachHome(game);
    // Proves that the button exists, so that the silence after the tap cannot come from a screen
    // without one.
    engine::Node* start = game.node("start");
    ASSERT_NE(start, nullptr);
    game.tap(5, 480);  // the left edge, half-way down: sky only
    game.wait(3);
    EXPECT_TRUE(switchesTo(game, SCENE_DITU).empty());
    EXPECT_FALSE(playedEffect(game, "qifei.mp3"));
}

TEST(HomeView, NoInterstitialOnTheFirstArrivalOneOnTheSecond) {
    GameHarness game;
    reachHome(game);
    EXPECT_EQ(game.platform().callCount("showChartBoostInterstitial"), 0);
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    // The new view is created 1.3 s into a switch behind the curtain, so 1.5 s is just enough for
    // the second arrival to count.
    game.wait(1.5);
    EXPECT_EQ(game.platform().callCount("showChartBoostInterstitial"), 1);
}

TEST(HomeView, TitleWobblesAndStartPulsesAfterTheIntro) {
    GameHarness game;
    reachHome(game);
    engine::Node* title = game.node("title");
    engine::Node* start = game.node("start");
    ASSERT_TRUE(title && start);
    EXPECT_GE(title->getNumberOfRunningActions(), 1u);
    game.wait(0.25);
    EXPECT_LT(start->getScale(), 1.0f);  // on its way down to 0.9
    // Both extremes start at the resting angle 0, so a title that never swings fails both checks.
    float lowest = 0, highest = 0;
    // 6 * 60 frames are 6 s, enough for the 5 s rest and the 0.4 s wobble. The angle is sampled
    // every frame because the turning points are passed quickly.
    for (int frame = 0; frame < 6 * 60; ++frame) {  // 5 s still, then -20, 20 and back in 0.4 s
        game.frames(1);
        lowest = std::min(lowest, title->getRotation());
        highest = std::max(highest, title->getRotation());
    }
    EXPECT_FLOAT_EQ(lowest, -20);
    EXPECT_FLOAT_EQ(highest, 20);
}

// One language with what the small views should then show. An empty picture name means that the
// language has no picture of its own in this table.
struct PictureCase {
    int language;
    const char* rateUs;      // "" keeps the scene file's picture
    const char* moreGames;
    int privacyTag;
};

TEST(HomeView, SmallViewsShowTheCurrentLanguagesPictures) {
    const PictureCase cases[] = {
        {1, "rateus/pingjia_zhongwen.png", "moregames/moregame_zhongwen.png", 1},
        {2, "rateus/pingjia_yingwen.png", "moregames/moregame_yingyu.png", 2},
        {5, "", "", 5},
    };
    for (const PictureCase& c : cases) {
        GameHarness::Options options;
        // The language is stored before the game starts, and each case gets its own harness, so no
        // view keeps a picture from the case before.
        options.settingsJson = platformtest::settingsWith({{"language", c.language}});
        GameHarness game(options);
        reachHome(game);
        auto* home = dynamic_cast<HomeView*>(MainLayer::getInstance()->getUINode());
        auto* rateUs = dynamic_cast<engine::Sprite*>(home->findDescendantByName("common"));
        auto* moreGames = dynamic_cast<engine::Sprite*>(home->findDescendantByName("moregames"));
        ASSERT_TRUE(rateUs && moreGames);
        // Without a picture of its own, the test asks only that no language picture was put in;
        // the file name from the scene file is left open.
        if (*c.rateUs) EXPECT_EQ(rateUs->getFileName(), c.rateUs) << c.language;
        else EXPECT_EQ(rateUs->getFileName().find("pingjia_"), std::string::npos) << c.language;
        if (*c.moreGames) EXPECT_EQ(moreGames->getFileName(), c.moreGames) << c.language;
        else EXPECT_EQ(moreGames->getFileName().find("moregame_"), std::string::npos) << c.language;

        // The visible children are counted as well as checked: if none were visible, the loops
        // would run without a single expectation and the test would pass.
        int shownPrivacy = 0, shownBubbles = 0;
        for (engine::Node* child : home->findDescendantByName("yinsizhengce")->getChildren()) {
            if (!child->isVisible()) continue;
            ++shownPrivacy;
            EXPECT_EQ(child->getTag(), c.privacyTag);
        }
        for (engine::Node* child : home->findDescendantByName("paopao")->getChildren()) {
            if (!child->isVisible()) continue;
            ++shownBubbles;
            // The bubbles are tagged with the language number itself, so the table needs no column
            // for them.
            EXPECT_EQ(child->getTag(), c.language);
        }
        EXPECT_EQ(shownPrivacy, 1) << c.language;
        EXPECT_EQ(shownBubbles, 1) << c.language;
    }
}

TEST(HomeView, SmallButtonsCallThePlatform) {
    GameHarness::Options options;
    options.platform = {{"onCommon", nullptr}, {"onMore", nullptr}, {"onYinSiZhengCe", nullptr}};
    GameHarness game(options);
    reachHome(game);
    auto* home = MainLayer::getInstance()->getUINode();
    ASSERT_TRUE(game.tapNode("common"));
    ASSERT_TRUE(game.tapNode("moregames"));
    engine::Node* privacy = nullptr;
    // There are several privacy buttons and one shows at a time, so the right one is found by its
    // visibility and not by a name.
    for (engine::Node* child : home->findDescendantByName("yinsizhengce")->getChildren())
        if (child->isVisible()) privacy = child;
    ASSERT_NE(privacy, nullptr);
    const engine::Vec2 at = game.session().windowCentreOf(privacy);
    game.tap(at.x, at.y);
    // A press that slides off the privacy button opens nothing.
    game.down(at.x, at.y);
    game.frames(1);
    // Keeps x and changes only y, so the finger is off the button when it is released. The count
    // of 1 below then belongs to the full tap alone.
    game.move(at.x, 10);
    game.up(at.x, 10);
    game.frames(1);
    EXPECT_EQ(game.platform().callCount("onCommon"), 1);
    EXPECT_EQ(game.platform().callCount("onMore"), 1);
    EXPECT_EQ(game.platform().callCount("onYinSiZhengCe"), 1);
}

}  // namespace
