// The rating popup: opened 1.5 s after the first screen switch of a run when the stored counter
// asks for it, never twice in a run; yes rates and stores the counter 0, no stores nothing, so only
// no brings it back in the next run; its pictures follow the language; a tap beside its two
// buttons does nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/platform/PlatformTestUtil.h"
#include "platform/PingFenManager.h"
#include "shell/EffectLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

// At 60 frames a second, 1.5 s are 90 frames; counting frames lets the tests check the exact frame
// of the opening.
constexpr int kOpenFrames = 90;  // 1.5 s

// Finds the popup among the direct children of the UI layer by its type name and returns null
// while it is not open.
Node* popup() {
    for (Node* child : UiLayer::getInstance()->getChildren())
        if (std::string(child->getTypeName()) == "PingFenView") return child;
    return nullptr;
}

GameHarness::Options storedCounter(int count, int language = 2) {
    GameHarness::Options options;
    options.settingsJson = platformtest::settingsWith({{"pingfen_chuxiannum", count}, {"language", language}});
    // The null answer makes the method present without a result, so the rating call can be
    // counted.
    options.platform = {{"onCommon", nullptr}};
    return options;
}

int storedCount() { return UserDefault::getInstance()->getIntegerForKey("pingfen_chuxiannum", -1); }

// The popup must be open, since its pointer is used unchecked; a missing node or one that is no
// sprite gives an empty string.
std::string picture(const char* name) {
    auto* sprite = dynamic_cast<Sprite*>(popup()->findDescendantByName(name));
    return sprite ? sprite->getFileName() : std::string();
}

// Waits for the popup of the first switch and its pop-in.
void openPopup(GameHarness& game) {
    game.frames(kOpenFrames);
    ASSERT_NE(popup(), nullptr);
    game.wait(0.6);
}

}  // namespace

TEST(PingFen, ACounterOfOneOrMoreOpensThePopupOnceARunAfterTheFirstSwitch) {
    struct Case {
        int stored;
        bool opens;
    } cases[] = {{0, false}, {1, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameHarness game(storedCounter(c.stored));
        // The game runs 89 frames with no popup and then one more, which pins the opening to frame
        // 90.
        game.frames(kOpenFrames - 1);
        EXPECT_EQ(popup(), nullptr) << "not before 1.5 s";
        game.frames(1);
        EXPECT_EQ(popup() != nullptr, c.opens);
        // The counter in memory drops to 0 whatever was stored: with 3 stored it is 0 here while
        // the store still holds 3.
        EXPECT_EQ(PingFenManager::getInstance()->getChuXianNum(), 0) << "spent for this run";
        EXPECT_EQ(storedCount(), c.stored) << "opening stores nothing";

        // The logo ends (the popup goes with it) and the home screen comes: no second popup.
        platformtest::reachHome(game);
        // Two seconds are longer than the 1.5 s delay, so a popup asked for by the switch to home
        // would be open by now.
        game.wait(2);
        EXPECT_EQ(popup(), nullptr);
    }
}

TEST(PingFen, NoBringsThePopupBackNextRunAndYesRatesAndEndsIt) {
    GameHarness game(storedCounter(2));
    openPopup(game);
    ASSERT_TRUE(game.tapNode("quxiao"));
    game.wait(0.6);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(game.platform().callCount("onCommon"), 0);
    // The stored 2 is left as it was, and this is what opens the popup again after the relaunch.
    EXPECT_EQ(storedCount(), 2);

    ASSERT_TRUE(game.relaunch());
    openPopup(game);
    game.session().saveFrame("/tmp/pingfen-english.png");
    ASSERT_TRUE(game.tapNode("queding"));
    EXPECT_EQ(game.platform().callCount("onCommon"), 1);
    // The answer is stored at the tap itself, before the popup has finished closing.
    EXPECT_EQ(storedCount(), 0);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("pingfen_ispingfen", false));
    game.wait(0.6);
    EXPECT_EQ(popup(), nullptr);

    ASSERT_TRUE(game.relaunch());
    // With 0 stored, waiting past the 1.5 s delay brings no popup.
    game.wait(2);
    EXPECT_EQ(popup(), nullptr);
}

TEST(PingFen, ChineseKeepsTheSceneFilesPicturesEveryOtherLanguageReadsTheEnglishOnes) {
    struct Case {
        int language;
        const char* biaoti;
        const char* info;
        const char* queding;
        const char* quxiao;
    } cases[] = {
        {1, "azs_pingfen/biaoti_zhongwen.png", "azs_pingfen/info_zhongwen.png", "azs_pingfen/queding_zhongwen.png",
         "azs_pingfen/quxiao_zhongwen.png"},
        {2, "azs_pingfen/rateus.png", "azs_pingfen/doyoulike.png", "azs_pingfen/yes.png", "azs_pingfen/no.png"},
        {11, "azs_pingfen/rateus.png", "azs_pingfen/doyoulike.png", "azs_pingfen/yes.png", "azs_pingfen/no.png"},
    };
    // Languages 2 and 11 expect the same four pictures; only language 1 differs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        GameHarness game(storedCounter(1, c.language));
        openPopup(game);
        EXPECT_EQ(picture("biaoti"), c.biaoti);
        EXPECT_EQ(picture("info"), c.info);
        EXPECT_EQ(picture("queding"), c.queding);
        EXPECT_EQ(picture("quxiao"), c.quxiao);
        if (c.language == 1) game.session().saveFrame("/tmp/pingfen-chinese.png");
    }
}

TEST(PingFen, ATapBesideTheButtonsClosesNothingAndTheGuidesHintsHideWhileItIsOpen) {
    GameHarness game(storedCounter(1));
    game.frames(1);
    Node* hint = Node::create();
    hint->setName("move_head");
    // The hint is in place before the popup opens, so its hiding and its return can both be put
    // down to the popup.
    EffectLayer::getInstance()->addChild(hint);
    openPopup(game);
    EXPECT_FALSE(hint->isVisible());
    // The points are two opposite corners and the middle of the 540 by 960 window.
    for (const auto& [x, y] : {std::pair{20.0f, 20.0f}, {270.0f, 480.0f}, {520.0f, 940.0f}}) {
        game.tap(x, y);
        game.frames(1);
    }
    // A close takes no longer than this elsewhere in the tests, so one started by a tap would have
    // finished.
    game.wait(0.6);
    EXPECT_NE(popup(), nullptr);
    EXPECT_EQ(game.platform().callCount("onCommon"), 0);
    EXPECT_EQ(storedCount(), 1);

    ASSERT_TRUE(game.tapNode("quxiao"));
    game.wait(0.6);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(hint->isVisible());
}
