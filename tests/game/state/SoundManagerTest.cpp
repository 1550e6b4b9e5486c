// The sound switch over music and effects, loops by name, the rate limiter, and the switch
// surviving a restart.
#include <gtest/gtest.h>

#include "shell/ScreenManager.h"
#include "state/SoundManager.h"
#include "support/GameHarness.h"

namespace {

class Sound : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<GameHarness>(); }
    SoundManager* sound() { return SoundManager::getInstance(); }
    // Made in SetUp and destroyed with the fixture, so each test has a game of its own.
    std::unique_ptr<GameHarness> game;
};

TEST_F(Sound, WithTheSwitchOffNothingPlaysAndMusicRunsMutedAfterEverySwitch) {
    sound()->stopSound();
    // A count taken first, so that effects from before this point do not matter.
    const int effectsBefore = game->soundCount("effect");
    EXPECT_EQ(sound()->playEffect("click_btn.mp3"), 0u);
    sound()->playLoopEffect("brush.mp3");
    EXPECT_TRUE(sound()->getLoopList().empty());
    EXPECT_EQ(game->soundCount("effect"), effectsBefore);
    for (CURRENTSCENE screen : {SCENE_HOME, SCENE_DITU}) {
        ScreenManager::getInstance()->changeScene(screen, true);
        game->wait(1.4);
        ASSERT_FALSE(game->sounds("music").empty());
        ASSERT_FALSE(game->sounds("volume").empty());  // (both checked before back() below)
        // At least as late as the last music start: the 1e-9 lets both carry the same time. A
        // volume of 0 sent before the music would not prove that the new music is muted.
        EXPECT_GT(game->sounds("volume").back()["t"].get<double>(), game->sounds("music").back()["t"].get<double>() - 1e-9);
        EXPECT_EQ(game->sounds("volume").back()["volume"], 0.0);
    }
}

TEST_F(Sound, SwitchingOnUnmutesButDoesNotRestartOldLoops) {
    sound()->playLoopEffect("zipper.mp3");
    ASSERT_EQ(sound()->getLoopList().size(), 1u);
    sound()->stopSound();
    // stopSound empties the list, so playSound has no loops left to start again.
    EXPECT_TRUE(sound()->getLoopList().empty());
    const int effects = game->soundCount("effect");
    sound()->playSound();
    ASSERT_FALSE(game->sounds("volume").empty());
    EXPECT_EQ(game->sounds("volume").back()["volume"], 1.0);
    EXPECT_EQ(game->soundCount("effect"), effects);
}

TEST_F(Sound, LoopsAreStoppedByNameFirstOneFirst) {
    sound()->playLoopEffect("zipper.mp3");
    sound()->playLoopEffect("zipper.mp3");
    sound()->playLoopEffect("brush.mp3");
    // Read before the stop, which takes this entry out of the list.
    const unsigned firstZipper = sound()->getLoopList()[0].id;
    sound()->stopLoopEffect("zipper.mp3");
    ASSERT_EQ(sound()->getLoopList().size(), 2u);
    EXPECT_EQ(sound()->getLoopList()[0].name, "zipper.mp3");
    ASSERT_FALSE(game->sounds("stop").empty());
    EXPECT_EQ(game->sounds("stop").back()["id"], firstZipper);
    sound()->stopLoopEffect("nothing.mp3");
    EXPECT_EQ(sound()->getLoopList().size(), 2u);
    sound()->stopAllLoopEffect();
    EXPECT_TRUE(sound()->getLoopList().empty());
    const int stops = game->soundCount("stop");
    // 0 is also what playEffect returns when nothing plays, so stopping it must send nothing.
    sound()->stopEffect(0);
    EXPECT_EQ(game->soundCount("stop"), stops);
}

TEST_F(Sound, TimeEffectCalledEveryFramePlaysAtMostOncePerWindow) {
    const int before = game->soundCount("effect");
    for (int frame = 0; frame < 60; ++frame) {
        sound()->playTimeEffect("brush.mp3", 0.5f);
        sound()->playTimeEffect("other.mp3", 0.5f);  // the window is shared by every name
        game->frames(1);
    }
    // 60 frames are 1 s, which holds two windows of 0.5 s. With a window for each name the count
    // would be 4.
    EXPECT_EQ(game->soundCount("effect") - before, 2);
}

TEST(SoundSwitch, SurvivesARestart) {
    GameHarness game;
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    // No writeLocal call here: stopSound and playSound have to store the flag themselves. Off is
    // the half that shows it, as on is also the default.
    SoundManager::getInstance()->stopSound();
    ASSERT_TRUE(game.relaunch());
    EXPECT_FALSE(SoundManager::getInstance()->getSoundFlag());
    SoundManager::getInstance()->playSound();
    ASSERT_TRUE(game.relaunch());
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
}

}  // namespace
