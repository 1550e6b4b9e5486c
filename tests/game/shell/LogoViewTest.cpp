// The logo screen: the 7 s bar, the switch to the home screen and the app-open advert events.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/NumberLabel.h"
#include "engine/ui/LoadingBar.h"
#include "shell/LogoView.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "support/GameHarness.h"

namespace {

// Returns -1 when there is no bar, a value no bar shows, so a missing bar cannot pass for an empty
// one at 0.
float barPercent(GameHarness& game) {
    auto* bar = dynamic_cast<engine::LoadingBar*>(game.node("bar"));
    return bar ? bar->getPercent() : -1;
}

std::string barLabel(GameHarness& game) {
    auto* label = dynamic_cast<engine::NumberLabel*>(game.node("jindu"));
    return label ? label->getString() : "(none)";
}

CURRENTSCENE scene() { return ScreenManager::getInstance()->getCurrentScene(); }

// Null as soon as the main layer holds another view or none, so it is used only while the logo is
// up.
LogoView* logo() { return dynamic_cast<LogoView*>(MainLayer::getInstance()->getUINode()); }

// The virtual time of every switch to the home screen.
std::vector<double> homeSwitches(GameHarness& game) {
    std::vector<double> times;
    // Not every recorded event is a screen switch, so the key is checked before it is read.
    for (const auto& event : game.events())
        if (event.contains("scene") && event["scene"] == SCENE_HOME) times.push_back(event["t"].get<double>());
    return times;
}

TEST(LogoView, BarFillsOnePercentPerSeventiethOfASecondThenHomeFollowsASecondLater) {
    GameHarness game;
    EXPECT_EQ(barPercent(game), 0);
    EXPECT_EQ(barLabel(game), "0%");
    EXPECT_EQ(game.platform().callCount("hideBanner"), 1);

    // 100 percent in 7 s is 0.07 s for each percent, so 3.5 s give 50.
    game.wait(3.5);
    EXPECT_EQ(barPercent(game), 50);
    EXPECT_EQ(barLabel(game), "50%");

    game.wait(3.5);
    EXPECT_EQ(barPercent(game), 100);
    EXPECT_EQ(barLabel(game), "100%");
    ASSERT_NE(logo(), nullptr);
    EXPECT_TRUE(logo()->getIsFinished());
    // The loading part disappears when the bar is full, but the logo stays the current screen for
    // one more second.
    EXPECT_FALSE(logo()->getLoadingNode()->isVisible());
    EXPECT_EQ(scene(), SCENE_LOGO);

    game.wait(1);
    EXPECT_EQ(scene(), SCENE_HOME);
    EXPECT_EQ(game.platform().callCount("showBanner"), 1);
    ASSERT_EQ(homeSwitches(game).size(), 1u);
    EXPECT_NEAR(homeSwitches(game)[0], 8.0, 1e-9);
    // The current screen changed at 8 s, but the home view is created only 1.3 s later, behind the
    // curtain.
    game.wait(1.3);
    EXPECT_STREQ(MainLayer::getInstance()->getUINode()->getTypeName(), "HomeView");
}

TEST(LogoView, AnAdvertLoadedAtThreeSecondsFreezesTheBarAndWaitsForItsEnd) {
    GameHarness game;
    game.wait(3);
    game.platformCallback("onOpenSuccess");
    game.frames(1);
    // Read from the bar and not written as a number: after 3 s it stands near 42 or 43, and the
    // test only needs it to stay there.
    const float frozen = barPercent(game);
    EXPECT_EQ(game.platform().callCount("showOpen"), 1);
    EXPECT_FALSE(logo()->getLoadingNode()->isVisible());

    // Without the advert the switch would have come at 8 s, so 20 s more show that the countdown
    // has really stopped.
    game.wait(20);  // no time limit while the advert shows
    EXPECT_EQ(scene(), SCENE_LOGO);
    EXPECT_EQ(barPercent(game), frozen);

    game.platformCallback("onOpenEnd");
    game.frames(1);
    game.wait(1);
    EXPECT_EQ(scene(), SCENE_HOME);
    EXPECT_EQ(homeSwitches(game).size(), 1u);
}

// A run of platform reports and its outcome. The home screen follows one second after a failure,
// so a failure at 2 s gives 3. A load at 7.5 s comes after the bar is full: no advert is shown and
// the switch stays at 8.
struct AdvertCase {
    const char* name;
    std::vector<std::pair<double, const char*>> callbacks;  // (at seconds, callback)
    double homeAt;
    int openShown;
};

TEST(LogoView, AdvertFailuresAndLateAdvertsEndTheLogoOnce) {
    const AdvertCase cases[] = {
        {"failed at 2 s", {{2, "onOpenFail"}}, 3, 0},
        {"failed twice", {{2, "onOpenFail"}, {2.5, "onOpenFail"}}, 3, 0},
        {"loaded after the 7 s", {{7.5, "onOpenSuccess"}}, 8, 0},
    };
    for (const AdvertCase& c : cases) {
        GameHarness game;
        double now = 0;
        for (const auto& [at, callback] : c.callbacks) {
            // The table holds times from the start of the game, so only the difference is waited:
            // 2 s, then 0.5 s for a second report at 2.5.
            game.wait(at - now);
            game.platformCallback(callback);
            now = at;
        }
        // Runs every case on to 12 s, well past the latest expected switch, so that a second one
        // would be recorded too.
        game.wait(12 - now);
        const std::vector<double> switches = homeSwitches(game);
        ASSERT_EQ(switches.size(), 1u) << c.name;
        EXPECT_NEAR(switches[0], c.homeAt, 1e-6) << c.name;
        EXPECT_EQ(game.platform().callCount("showOpen"), c.openShown) << c.name;
    }
}

TEST(LogoView, AnOpenAdvertEventAfterTheLogoIsIgnored) {
    GameHarness game;
    // The logo ended at 8 s, so both reports arrive when the home screen is current.
    game.wait(10);
    game.platformCallback("onOpenSuccess");
    game.platformCallback("onOpenEnd");
    game.wait(3);
    EXPECT_EQ(game.platform().callCount("showOpen"), 0);
    EXPECT_EQ(homeSwitches(game).size(), 1u);
}

}  // namespace
