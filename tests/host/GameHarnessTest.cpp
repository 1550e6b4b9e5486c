// The harness game tests boot the game with: a platform configured up front, scripted input,
// and a second start that keeps the settings file and the platform's methods.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "support/GameHarness.h"

TEST(GameHarness, BootsWithItsOptionsAndStartsAgainOnTheSameSettings) {
    GameHarness::Options options;
    options.width = 300;
    options.height = 500;
    options.safeTop = 40;
    options.platform = {{"getLanguage", "9"}, {"showExit", nullptr}};
    GameHarness game(options);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getWinSize().width, 300);
    EXPECT_EQ(director->getWinSize().height, 500);
    EXPECT_EQ(director->getSafeAreaRect().size.height, 460);
    EXPECT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(engine::Clock::wallSeconds(), 1767225600);

    EXPECT_TRUE(game.script("wait 1\nclock 10\n"));
    EXPECT_EQ(game.seconds(), 1.0);
    EXPECT_EQ(engine::Clock::wallSeconds(), 1767225611);
    EXPECT_FALSE(game.tapNode("nothing/here"));

    std::string settings = game.settingsFile();
    game.platform().callStatic("showExit", "()V");
    ASSERT_TRUE(game.relaunch());
    EXPECT_EQ(game.settingsFile(), settings);
    EXPECT_EQ(game.seconds(), 0.0);
    EXPECT_TRUE(game.platform().hasMethod("getLanguage", "()Ljava/lang/String;"));
    EXPECT_EQ(game.platform().callCount("showExit"), 0);  // the calls of the first run are gone
}
