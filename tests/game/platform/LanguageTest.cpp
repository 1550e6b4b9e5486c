// The language: asked from the device on the first start and stored, read from the store later,
// chosen in the home screen's chooser; a code that is none of the languages changes nothing.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/platform/PlatformTestUtil.h"
#include "platform/LanguageManager.h"
#include "platform/LanguageView.h"
#include "platform/MoreGamesBtnView.h"
#include "shell/ButtonLayer.h"
#include "shell/HomeView.h"
#include "shell/MainLayer.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"

namespace {

// The fallback -1 is no language code used here, so a result of -1 means that the store holds no
// language at all.
int storedLanguage() { return engine::UserDefault::getInstance()->getIntegerForKey("language", -1); }

TEST(Language, FirstStartAsksTheDeviceAndStoresItsAnswerTheNextStartDoesNotAsk) {
    GameHarness::Options options;
    // The platform answers with text; the manager has to turn "9" into the number 9 before storing
    // it.
    options.platform = {{"getLanguage", "9"}};
    GameHarness game(options);
    LanguageManager* language = LanguageManager::getInstance();
    EXPECT_EQ(language->getCurrentLanguage(), 9);
    EXPECT_EQ(storedLanguage(), 9);
    EXPECT_EQ(game.platform().callCount("getLanguage"), 1);
    // The French text is kept for the comparison after the relaunch, which shows that the stored
    // code loads the same texts.
    const std::string french = language->getInfo("duihua1_1", "info");
    EXPECT_FALSE(french.empty());

    ASSERT_TRUE(game.relaunch());
    // The call count starts over with the relaunch: it was 1 in the first run and is 0 here, so
    // the 9 below came from the store.
    EXPECT_EQ(game.platform().callCount("getLanguage"), 0);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), 9);
    EXPECT_EQ(LanguageManager::getInstance()->getInfo("duihua1_1", "info"), french);
}

TEST(Language, AnUnusableDeviceAnswerKeepsEnglishAndStoresNothing) {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "zz"}};
    GameHarness game(options);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), 2);
    // With nothing stored, the 2 above lives in memory only.
    EXPECT_EQ(storedLanguage(), -1);
}

// A code that names none of the thirteen languages, stored or answered by the device, is no
// usable answer: the game speaks English, stores nothing and says so in the log.
TEST(Language, ACodeOutsideOneToThirteenIsNoUsableAnswer) {
    struct Case {
        int stored;          // 0: none stored
        const char* device;  // the device's answer (nullptr: no such method)
        int expected;        // the language afterwards; stored only when asked and usable
    };
    const Case cases[] = {
        {14, nullptr, 2}, {99, nullptr, 2}, {2147483647, nullptr, 2}, {-3, nullptr, 2},
        {0, "14", 2}, {0, "99", 2}, {0, "2147483647", 2}, {0, "-5", 2}, {0, "0", 2},
        {14, "9", 9},  // an unusable stored code asks the device, whose good answer is taken
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        auto old = engine::Log::setSink([&](const std::string& tag, const std::string& m) { lines.push_back(tag + ": " + m); });
        GameHarness::Options options;
        if (c.device) options.platform = {{"getLanguage", c.device}};
        if (c.stored) options.settingsJson = platformtest::settingsWith({{"language", c.stored}});
        GameHarness game(options);
        engine::Log::setSink(old);
        const std::string label = std::to_string(c.stored) + "/" + (c.device ? c.device : "-");
        LanguageManager* language = LanguageManager::getInstance();
        EXPECT_EQ(language->getCurrentLanguage(), c.expected) << label;
        EXPECT_FALSE(language->getInfo("duihua1_1", "info").empty()) << label << ": the texts are there";
        EXPECT_EQ(storedLanguage(), c.expected == 9 ? 9 : c.stored ? c.stored : -1) << label << ": nothing new stored";
        EXPECT_EQ(game.platform().callCount("getLanguage"), 1) << label << ": asked as if nothing were stored";
        bool said = false;
        for (const std::string& line : lines) said = said || line.find("not one of 1 to 13") != std::string::npos;
        EXPECT_EQ(said, c.stored != 0 || std::string(c.device) != "0") << label;
        if (c.expected == 2) {
            platformtest::reachHome(game);
            EXPECT_NE(dynamic_cast<HomeView*>(MainLayer::getInstance()->getUINode()), nullptr) << label;
        }
    }
}

struct ChooserCase {
    int button;         // the tag of the pressed button
    int expected;       // the language afterwards
    const char* device; // the device's answer
};

TEST(Language, ChoosingInTheChooserStoresItAndReturnsHome) {
    for (const ChooserCase& c : {ChooserCase{1, 1, "9"}, ChooserCase{0, 13, "13"}, ChooserCase{12, 12, "9"}}) {
        GameHarness::Options options;
        options.platform = {{"getLanguage", c.device}};
        options.settingsJson = platformtest::settingsWith({{"language", 2}});
        GameHarness game(options);
        platformtest::reachHome(game);
        ASSERT_TRUE(game.tapNode("paopao"));
        ASSERT_NE(UiLayer::getInstance()->findDescendantByName("close"), nullptr) << "the chooser opened";
        engine::Node* button = nullptr;
        for (engine::Node* child : UiLayer::getInstance()->findDescendantByName("bg")->getParent()->getChildren())
            if (child->getName() == "language" && child->getTag() == c.button) button = child;
        ASSERT_NE(button, nullptr);
        for (engine::Node* child : button->getParent()->getChildren())
            if (child->getName() == "language") {
                EXPECT_EQ(child->getChildByName("language_mark") != nullptr, child->getTag() == 2)
                    << "only the current language's button is marked, not " << child->getTag();
            }
        game.wait(0.6);  // the pop-in
        const engine::Vec2 at = game.session().windowCentreOf(button);
        game.tap(at.x, at.y);
        EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), c.expected) << c.button;
        EXPECT_EQ(storedLanguage(), c.expected) << c.button;
        EXPECT_EQ(platformtest::switchesTo(game, SCENE_HOME).size(), 2u);
        auto* barButton = dynamic_cast<engine::Sprite*>(
            ButtonLayer::getInstance()->getMoreGamesBtn()->findDescendantByName("moregames"));
        ASSERT_NE(barButton, nullptr);
        // The bar's picture follows at once; from English to Thai the English label goes.
        EXPECT_EQ(barButton->getFileName(), c.expected == 1 ? "moregames/moregame_zhongwen.png" : "moregames/moregame.png")
            << c.button;
        game.wait(1.5);
        EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 0u) << "the switch removed the chooser";
        EXPECT_NE(dynamic_cast<HomeView*>(MainLayer::getInstance()->getUINode()), nullptr);
    }
}

TEST(Language, CloseRemovesTheChooserAndChangesNothing) {
    GameHarness game;
    platformtest::reachHome(game);
    ASSERT_TRUE(game.tapNode("paopao"));
    game.wait(0.6);
    ASSERT_TRUE(game.tapNode("close"));
    game.frames(1);
    EXPECT_EQ(UiLayer::getInstance()->findDescendantByName("close"), nullptr);
    // Only the arrival counts here: closing, unlike choosing, switches no screen.
    EXPECT_EQ(platformtest::switchesTo(game, SCENE_HOME).size(), 1u);
}

}  // namespace
