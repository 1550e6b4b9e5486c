// Every language of the game, screen by screen: the speech bubbles speak it, and every picture with
// words in it shows that language's words or none. The home screen, the letter, the checklist and
// the shop of all thirteen languages go on one contact sheet, languages-sheet.png in the build
// folder (or $MV_SHOT_DIR): one row a language (1 Chinese .. 13 German), four pictures a row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/WholeGamePlay.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "platform/LanguageManager.h"

namespace {

using namespace wholegame;

constexpr int kLanguages = 13;

// The pictures that carry words, with the language of their words. Every other picture the game
// shows is wordless (pictograms, numbers, the game's name), or one of a family below.
struct Worded {
    const char* file;
    int language;
};
constexpr Worded kWorded[] = {
    {"rateus/pingjia_zhongwen.png", 1},     {"rateus/pingjia_yingwen.png", 2},
    {"moregames/moregame_zhongwen.png", 1}, {"moregames/moregame_yingyu.png", 2},
    {"r_2/xingli/xin.png", 1},              {"r_2/xingli/qingdan.png", 1},
    {"r_ui/ying/r_queren_1.png", 1},        {"r_ui/ying/r_info_1.png", 1},
    {"azs_pingfen/info_zhongwen.png", 1},   {"azs_pingfen/queding_zhongwen.png", 1},
    {"azs_pingfen/quxiao_zhongwen.png", 1}, {"azs_pingfen/biaoti_zhongwen.png", 1},
};
// Families of one picture per language, named prefix + code + ".png".
constexpr const char* kPerLanguage[] = {"yinsizhengce/yinsizhengce_", "language/paopao_"};

// The language whose words a picture shows: a code, 0 for a wordless picture.
int wordsOf(const std::string& file) {
    for (const Worded& w : kWorded)
        if (file == w.file) return w.language;
    for (const char* prefix : kPerLanguage) {
        const std::string p = prefix;
        if (file.compare(0, p.size(), p) == 0 && file.size() > p.size() + 4)
            return std::atoi(file.substr(p.size()).c_str());
    }
    return 0;
}

bool shown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getOpacity() == 0) return false;
    return true;
}

// Every shown picture of the scene speaks `language` or nothing; every shown speech bubble speaks.
void checkScreen(const std::string& where, int language) {
    std::function<void(Node*)> walk = [&](Node* node) {
        if (!shown(node)) return;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            const int words = wordsOf(sprite->getFileName());
            EXPECT_TRUE(words == 0 || words == language)
                << where << " in language " << language << " shows " << sprite->getFileName() << ", words of language "
                << words;
        }
        if (node->getName() == "duihua" && node->getScaleX() > 0.5f) {
            auto* label = dynamic_cast<engine::Label*>(node->findDescendantByName("info"));
            if (label) {
                EXPECT_FALSE(label->getString().empty()) << where << ": a speech bubble without words in " << language;
            }
        }
        for (Node* child : node->getChildren()) walk(child);
    };
    walk(engine::Director::getInstance()->getRunningScene());
}

std::filesystem::path outputFolder() {
    const char* dir = std::getenv("MV_SHOT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(MV_TEST_BINARY_DIR);
}

TEST(Languages, EveryScreenSpeaksEachLanguageOrShowsNoWords) {
    ContactSheet sheet(3, 4);
    for (int language = 1; language <= kLanguages; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        GameHarness::Options options;
        options.settingsJson = platformtest::settingsWith({{"language", language}});
        GameHarness game(options);
        ASSERT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), language);
        platformtest::reachHome(game);
        game.wait(4);  // the intro
        checkScreen("home", language);
        sheet.add(game.session().renderFrame().get());

        // The luggage screen's letter and checklist, as a child opens them.
        ScreenManager::getInstance()->changeScene(SCENE_XINGLI, true);
        ASSERT_TRUE(arrive(game, SCENE_XINGLI));
        XingLiView* luggage = xinglitest::screen();
        ASSERT_NE(luggage, nullptr);
        xinglitest::playToUnzip(game, luggage, [&](const char* stage) {
            const std::string name = stage;
            checkScreen("luggage " + name, language);
            if (name == "letter" || name == "checklist") sheet.add(game.session().renderFrame().get());
        });
        if (HasFatalFailure()) return;

        // The shopkeeper's first line.
        ScreenManager::getInstance()->changeScene(SCENE_GOUWU, true);
        ASSERT_TRUE(arrive(game, SCENE_GOUWU));
        game.wait(2.5);
        checkScreen("shop", language);
        sheet.add(game.session().renderFrame().get());

        // Every other screen as it first shows.
        for (CURRENTSCENE screen : {SCENE_DITU, SCENE_HUAZHUANG, SCENE_ZHUANGBAN, SCENE_FEIXING, SCENE_LVXINGHUAZHUANG,
                                    SCENE_LVXINGZHUANGBAN, SCENE_LVXING}) {
            ScreenManager::getInstance()->changeScene(screen, true);
            ASSERT_TRUE(arrive(game, screen)) << "screen " << screen;
            game.wait(5);
            checkScreen("screen " + std::to_string(screen), language);
        }
    }
    EXPECT_TRUE(sheet.save((outputFolder() / "languages-sheet.png").string()));
}

}  // namespace
