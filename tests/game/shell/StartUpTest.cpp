// The game's start: the root scene's layers, the first switch to the logo, the coin counter under
// a notch, the back key, the background timer, and bad settings at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"
#include "shell/LogoView.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "state/SoundManager.h"
#include "state/UserManager.h"
#include "support/GameHarness.h"

using engine::Director;
using engine::Node;

namespace {

TEST(GameStart, RootSceneHoldsTheLayersInOrder) {
    GameHarness game;
    Node* scene = Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    const std::vector<Node*>& children = scene->getChildren();
    // ASSERT and not EXPECT, because the lines below index up to 6 and a shorter list must end the
    // test first.
    ASSERT_EQ(children.size(), 7u);
    EXPECT_EQ(children[0], MainLayer::getInstance());
    EXPECT_EQ(children[1], ButtonLayer::getInstance());
    EXPECT_EQ(children[2], UiLayer::getInstance());
    EXPECT_EQ(children[3]->getName(), "zhuui_view");
    EXPECT_FALSE(children[3]->isVisible());
    EXPECT_EQ(children[4], EffectLayer::getInstance());
    EXPECT_EQ(children[5]->getName(), "banner_bg");
    EXPECT_FALSE(children[5]->isVisible());
    EXPECT_STREQ(children[6]->getTypeName(), "ParticleSystem");
}

TEST(GameStart, FirstSwitchGoesToTheLogoWithoutACurtain) {
    GameHarness game;
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_LOGO);
    EXPECT_NE(dynamic_cast<LogoView*>(MainLayer::getInstance()->getUINode()), nullptr);
    EXPECT_EQ(EffectLayer::getInstance()->getChildrenCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(game.soundCount("music"), 0);  // the logo starts no music
}

TEST(GameStart, CoinCounterSitsBelowTheTopInset) {
    auto counterY = [](int safeTop) {
        GameHarness::Options options;
        options.safeTop = safeTop;
        GameHarness game(options);
        Node* counter = Director::getInstance()->getRunningScene()->getChildByName("zhuui_view");
        EXPECT_NE(counter, nullptr);
        // ASSERT returns without a value and cannot be used in a lambda that gives back a float,
        // so a missing counter is reported by EXPECT and read as 0. Two missing counters give 0 -
        // 0, which is not 44, and the test still fails.
        return counter && !counter->getChildren().empty() ? counter->getChildren()[0]->getPositionY() : 0.0f;
    };
    // y grows upwards: a counter at 900 without an inset has to be at 856 with one of 44.
    EXPECT_FLOAT_EQ(counterY(0) - counterY(44), 44.0f);
}

TEST(GameStart, FirstBackPressAsksForTheCommonPageLaterOnesForTheExitPrompt) {
    GameHarness::Options options;
    options.platform = {{"showCommon", nullptr}, {"showExit", nullptr}};
    GameHarness game(options);
    // Three presses and not two, to tell a single showCommon from one that alternates with
    // showExit: alternating would give 2 and 1 instead of 1 and 2.
    game.keyBack();
    game.keyBack();
    game.keyBack();
    EXPECT_EQ(game.platform().callCount("showCommon"), 1);
    EXPECT_EQ(game.platform().callCount("showExit"), 2);
}

TEST(GameStart, EffectLayerGuardSwallowsTouchesWhileADragCopyExists) {
    GameHarness game;
    game.wait(0.1);
    int reached = 0;
    auto* probe = engine::EventListenerTouchOneByOne::create();
    // The probe only counts. It has to come after the guard in the order of listeners, or the 0
    // below could not hold.
    probe->onTouchBegan = [&](engine::Touch*, engine::Event*) { ++reached; return false; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(probe, 1);
    Node* copy = Node::create();
    copy->setName("drop_view");
    EffectLayer::getInstance()->addChild(copy);
    game.tap(10, 10);
    EXPECT_EQ(reached, 0);
    copy->removeFromParent();
    // The same tap again, now counted. Without it the 0 above could also come from a probe that
    // hears nothing.
    game.tap(10, 10);
    EXPECT_EQ(reached, 1);
}

struct BackgroundCase {
    double awaySeconds;
    int openAdverts;
    // In seconds, like awaySeconds, since it goes to the same clock call; the default lets a case
    // leave it out.
    double yearsOn = 0;  // the wall clock moved on before going to the background
};

TEST(GameStart, ReturnFromTheBackgroundShowsTheOpenAdvertOnlyAfter120Seconds) {
    // 2026-01-01 + 14 years = 2040-01-01: past the end of 32-bit seconds in January 2038.
    constexpr double k2040 = 2208988800.0 - 1767225600.0;
    // The limit itself counts: 119 s gives no advert, 120 s gives one. k2040 is 441763200 s, which
    // takes the clock past 2147483647, the last signed 32-bit second. There the 1 s case would
    // show up a difference that comes out too large, and the 120 s case one that comes out too
    // small.
    for (const BackgroundCase& c : {BackgroundCase{119, 0}, BackgroundCase{120, 1}, BackgroundCase{600, 1},
                                    BackgroundCase{1, 0, k2040}, BackgroundCase{120, 1, k2040}}) {
        GameHarness::Options options;
        options.platform = {{"showOpenBack", nullptr}};
        GameHarness game(options);
        game.wait(1);
        // Moved before background(), so that these years are not part of the time away.
        game.clock(c.yearsOn);
        game.background();
        EXPECT_FALSE(Director::getInstance()->isAnimating());
        game.clock(c.awaySeconds);
        game.foreground();
        EXPECT_TRUE(Director::getInstance()->isAnimating());
        EXPECT_EQ(game.platform().callCount("showOpenBack"), c.openAdverts)
            << c.awaySeconds << " s away, " << c.yearsOn << " s after 2026";
    }
}

TEST(GameStart, ForegroundWithoutABackgroundTripOnlyRestartsTheLoop) {
    GameHarness::Options options;
    options.platform = {{"showOpenBack", nullptr}};
    GameHarness game(options);
    // Well over the 120 s limit, but with no background() before it there is no time away to
    // measure.
    game.clock(1000);
    game.foreground();
    EXPECT_EQ(game.platform().callCount("showOpenBack"), 0);
    EXPECT_TRUE(Director::getInstance()->isAnimating());
}

TEST(GameStart, GarbageSettingsAreLoggedKeptAsideAndDefaultsApply) {
    std::vector<std::string> logged;
    // Set before the game is built, as the settings are read while it starts. The sink holds a
    // reference to logged, so the old one has to be back before logged goes.
    auto previous = engine::Log::setSink([&](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
    GameHarness::Options options;
    options.settingsJson = "{ this is not a settings file";
    {
        GameHarness game(options);
        EXPECT_EQ(UserManager::getInstance()->getJinBi(), 1000);
        EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
        EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_LOGO);
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(game.settingsFile()).parent_path()))
            if (entry.path().filename().string().find(".corrupt") != std::string::npos) keptAside = true;
        EXPECT_TRUE(keptAside);
    }
    engine::Log::setSink(previous);
    bool mentioned = false;
    // rfind with position 0 matches only at the start of the line, where the sink puts the tag.
    for (const std::string& line : logged) mentioned = mentioned || line.rfind("settings:", 0) == 0;
    EXPECT_TRUE(mentioned);
}

}  // namespace

namespace {

// A copy of the built resources, made of links, with one file left out.
std::string resourcesWithout(const std::string& missing) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(MV_TEST_BINARY_DIR) / "resources";
    // mkdtemp writes the final name over the X's, so it needs an array of its own and not a string
    // literal.
    char pattern[] = "/tmp/mv-resources-XXXXXX";
    const fs::path copy = mkdtemp(pattern);
    // The iterator gives a directory before what is in it, so the parent of each link already
    // exists.
    for (const auto& entry : fs::recursive_directory_iterator(built)) {
        const fs::path relative = fs::relative(entry.path(), built);
        if (entry.is_directory()) fs::create_directories(copy / relative);
        else if (relative != fs::path(missing)) fs::create_symlink(entry.path(), copy / relative);
    }
    // The caller has to delete the directory. remove_all takes away the links and leaves the files
    // they point to.
    return copy.string();
}

TEST(GameStart, AMissingLoadingPictureIsLoggedAndTheSwitchStillCompletes) {
    std::vector<std::string> logged;
    auto previous = engine::Log::setSink([&](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
    GameHarness::Options options;
    options.resourceDir = resourcesWithout("loader/loading.png");
    {
        GameHarness game(options);
        ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
        game.wait(3.1);
        EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
        EXPECT_NE(MainLayer::getInstance()->getUINode(), nullptr);
        EXPECT_EQ(EffectLayer::getInstance()->getChildrenCount(), 0u);
    }
    engine::Log::setSink(previous);
    std::filesystem::remove_all(options.resourceDir);
    int mentions = 0;
    // Adds 1 for a line with the name in it and 0 for the others, so a message repeated in each
    // frame would push the sum over 1.
    for (const std::string& line : logged) mentions += line.find("loader/loading.png") != std::string::npos;
    EXPECT_EQ(mentions, 1) << "logged once, by name";
}

}  // namespace
