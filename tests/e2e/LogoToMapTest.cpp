// A first start played from the logo to the map through real touches and platform callbacks, with
// screenshots of the logo, the home screen in two languages and the unfolded button bar written
// to $MV_SHOT_DIR (default: the test's temporary folder).
#include <gtest/gtest.h>

#include <string>

#include "e2e/E2eShots.h"
#include "game/platform/PlatformTestUtil.h"
#include "platform/LanguageManager.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/ButtonLayer.h"
#include "shell/ScreenManager.h"
#include "support/GameHarness.h"

namespace {

using e2eshots::shotPath;

TEST(LogoToMap, AFirstStartPlaysFromTheLogoToTheMap) {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "2"}, {"showBanner", nullptr}, {"hideBanner", nullptr},
                        {"getBannerHeight", "50"}, {"showCommon", nullptr}, {"showExit", nullptr},
                        {"showChartBoostInterstitial", nullptr}};
    GameHarness game(options);
    ASSERT_TRUE(game.script("wait 3.5\nshot " + shotPath("logo.png")));
    ASSERT_TRUE(game.script("wait 5\nplatform onBannerSuccess\nwait 4\nshot " + shotPath("home_en.png")));
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
    EXPECT_EQ(game.platform().callCount("showChartBoostInterstitial"), 0);

    // The back key asks for the common page first, then the exit prompt.
    game.keyBack();
    game.keyBack();
    EXPECT_EQ(game.platform().callCount("showCommon"), 1);
    EXPECT_EQ(game.platform().callCount("showExit"), 1);

    ASSERT_TRUE(game.script("tapnode start\ntapnode start\nwait 5"));
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_DITU);
    EXPECT_EQ(platformtest::switchesTo(game, SCENE_DITU).size(), 1u);

    const engine::Vec2 set = game.session().windowCentreOf(ButtonLayer::getInstance()->getSetOnButton());
    game.tap(set.x, set.y);
    ASSERT_TRUE(game.script("wait 0.6\nshot " + shotPath("bar_unfolded.png")));
    const engine::Vec2 home = game.session().windowCentreOf(ButtonLayer::getInstance()->getHomeButton());
    game.tap(home.x, home.y);
    game.wait(4);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
    EXPECT_EQ(game.platform().callCount("showChartBoostInterstitial"), 1) << "the second home arrival";
}

TEST(LogoToMap, TheHomeScreenInFrench) {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "9"}};
    GameHarness game(options);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), 9);
    ASSERT_TRUE(game.script("wait 12.5\nshot " + shotPath("home_fr.png")));
}

}  // namespace
