// Seeded random play over the whole game: taps, drags, back presses, trips to the background and
// platform callbacks on every screen the monkey reaches. Under the test build's sanitizers a crash,
// a memory error or undefined behaviour fails the run; the game must still be running at the end.
// Longer runs: `marivellonza --headless --monkey N --seed S`.
#include <gtest/gtest.h>

#include <cstdio>

#include "host/Monkey.h"
#include "shell/ScreenManager.h"
#include "support/GameHarness.h"

namespace {

TEST(Monkey, SeededRandomPlayNeverBreaksTheGame) {
    GameHarness::Options options;
    // Every method a device has, so adverts, rating and photo flows all run.
    options.platform = {{"getLanguage", "2"}, {"showBanner", nullptr}, {"hideBanner", nullptr},
                        {"getBannerHeight", "50"}, {"showCommon", nullptr}, {"showExit", nullptr},
                        {"showChartBoostInterstitial", nullptr}, {"showAdmobInterstitial", nullptr},
                        {"showRewardVideo", nullptr}, {"showOpen", nullptr}, {"showOpenBack", nullptr},
                        {"onMore", nullptr}, {"onYinSiZhengCe", nullptr}, {"savePrintScreen", nullptr},
                        {"sendEmailPrintScreen", nullptr}, {"getSDPictures", "/nonexistent/photo.png"}};
    GameHarness game(options);
    game.wait(8);
    for (uint32_t seed : {1u, 2u, 3u}) {
        Monkey monkey(game.session(), seed);
        monkey.run(1000);
        std::printf("%s\n", monkey.summary().c_str());
        SCOPED_TRACE(monkey.summary());
        EXPECT_TRUE(game.session().isStarted());
        EXPECT_GT(monkey.screensSeen().size(), 2u) << "the monkey should get past the home screen";
    }
}

TEST(Monkey, TheSameSeedPlaysTheSameGame) {
    auto play = [] {
        GameHarness game;
        game.wait(8);
        Monkey monkey(game.session(), 42);
        monkey.run(300);
        return monkey.summary() + " " + std::to_string(ScreenManager::getInstance()->getCurrentScene());
    };
    EXPECT_EQ(play(), play());
}

}  // namespace
