// The flight's three small views: the crew girl's line (dressed as styled; one tap, once grown), the
// result card (stars, review, success or failure) and the seat-belt buckle (covered with the belt
// stage in FeiXingViewTest); and the flight going on when their scene files are missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/travel/FeiXingTestUtil.h"
#include "platform/LanguageManager.h"
#include "platform/StepEndView.h"
#include "state/DataManager.h"

namespace {

using namespace flighttest;

// Looks at direct children only; a StepEndView further down is not found.
bool hasStepEnd(engine::Node* node) {
    for (engine::Node* child : node->getChildren())
        if (dynamic_cast<StepEndView*>(child)) return true;
    return false;
}

TEST(FeiXingDuiHuaView, TheLineTakesOneTapAndOnlyOnceItHasGrown) {
    GameHarness game(english());
    reachFlight(game);
    auto* line = childOfType<FeiXingDuiHuaView>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getDialogueStep(), FEIXING_TALK1);
    engine::Node* bubble = line->getUINode()->getChildByName("duihua");
    ASSERT_TRUE(waitUntil(game, [&] { return bubble->isVisible(); }, 2));
    // 6 frames are 0.1 s, so the bubble is still growing when it is tapped.
    game.frames(6);
    tapAt(game, bubble);  // while it grows
    game.wait(0.4);
    // Full opacity after the wait shows that the early tap did not start the closing.
    EXPECT_EQ(bubble->getOpacity(), 255);
    EXPECT_EQ(dynamic_cast<engine::Label*>(bubble->getChildByName("info"))->getString(),
              LanguageManager::getInstance()->getInfo("duihua3_1", "info"));
    // Without this, a missing text would pass as well: both sides would be empty.
    EXPECT_FALSE(LanguageManager::getInstance()->getInfo("duihua3_1", "info").empty());

    tapAt(game, bubble);
    // Only one of the two may count. A second one that did would take the flight a step beyond
    // boarding, which the 3 s wait further down would bring to light.
    tapAt(game, bubble);  // while it shrinks
    ASSERT_TRUE(waitForStep(game, FEIXING_BOARDING, 1.5));
    EXPECT_EQ(childOfType<FeiXingDuiHuaView>(), nullptr) << "the view removed itself";
    game.wait(3);
    EXPECT_EQ(step(), FEIXING_BOARDING);
}

TEST(FeiXingDuiHuaView, TheGirlWearsWhatWasChosenOnTheStylingScreens) {
    GameHarness game(english());
    // Chosen before the flight is reached, as the girl is dressed from these numbers: 3 gives
    // r_shangyi_3.png and 2 gives r_xie_2.png.
    DataManager::getInstance()->setZhuangBanShangYi(3);
    DataManager::getInstance()->setZhuangBanXieZi(2);
    reachFlight(game);
    auto* line = childOfType<FeiXingDuiHuaView>();
    ASSERT_NE(line, nullptr);
    engine::Node* girl = line->getUINode()->getChildByName("nv");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(girl->getChildByName("shangyi"))->getFileName(),
              "r_2/huanzhuang/ren/r_shangyi_3.png");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(girl->getChildByName("xiezi"))->getFileName(),
              "r_2/huanzhuang/ren/r_xie_2.png");
}

TEST(FeiXingJieGuoView, StarsReviewAndSoundFollowTheRating) {
    for (int stars = 1; stars <= 3; ++stars) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        GameHarness game(english());
        FeiXingView* view = reachFlight(game);
        FeiXingJieGuoView* result = FeiXingJieGuoView::create();
        view->addSUINode(result);
        // The second argument is the step being rated, which decides where the flight goes once
        // the card closes: here FEIXING_TALK4.
        result->addJieGuo(stars, FEIXING_RESULT2);

        engine::Node* ui = result->getUINode();
        int shown = 0;
        for (engine::Node* star : ui->getChildByName("xin")->getChildren()) {
            // Stars are tagged from 1, so a rating of 2 shows tags 1 and 2 and hides 3.
            EXPECT_EQ(star->isVisible(), star->getTag() <= stars);
            if (star->isVisible()) {
                EXPECT_EQ(star->getScale(), 0) << "pops in";
            }
            shown += star->isVisible();
        }
        EXPECT_EQ(shown, stars);
        // Unlike the stars, just the one picture whose tag equals the rating is shown.
        for (engine::Node* review : ui->getChildByName("pinglun")->getChildren())
            EXPECT_EQ(review->isVisible(), review->getTag() == stars);
        // One star is a failure; two and three are a success, with the celebration as well.
        EXPECT_EQ(platformtest::effectTimes(game, "chenggong.mp3").size(), stars > 1 ? 1u : 0u);
        EXPECT_EQ(platformtest::effectTimes(game, "shibai.mp3").size(), stars > 1 ? 0u : 1u);
        EXPECT_EQ(hasStepEnd(result), stars > 1) << "the celebration";

        // The last star has popped in after 0.5 + 0.2 k + 0.3 s.
        game.wait(0.5 + 0.2 * (stars - 1) + 0.32);
        // For three stars the wait was 0.5 + 0.4 + 0.32 = 1.22 s, and the last star is done at 1.2
        // s.
        for (engine::Node* star : ui->getChildByName("xin")->getChildren()) {
            if (star->isVisible()) {
                EXPECT_FLOAT_EQ(star->getScale(), 1);
            }
        }

        tapAt(game, ui->getChildren().front());
        // The step may change only when the shrinking is over, somewhere between 0.45 s and 0.55 s
        // after the tap.
        game.wait(0.45);
        EXPECT_NE(step(), FEIXING_TALK4) << "still shrinking";
        game.wait(0.1);
        EXPECT_EQ(step(), FEIXING_TALK4) << "the step after the meal result";
        EXPECT_EQ(childOfType<FeiXingJieGuoView>(), nullptr);
    }
}

TEST(FeiXingJieGuoView, ChineseShowsTheOtherReviewPictures) {
    for (const char* language : {"1", "2"}) {
        SCOPED_TRACE(std::string("language ") + language);
        GameHarness::Options options;
        options.platform = {{"getLanguage", language}};
        GameHarness game(options);
        FeiXingView* view = reachFlight(game);
        FeiXingJieGuoView* result = FeiXingJieGuoView::create();
        view->addSUINode(result);
        const char* chinese[] = {"r_ui/ying/r_manyidu_1.png", "r_ui/ying/r_manyidu_3.png", "r_ui/ying/r_manyidu_5.png"};
        // addJieGuo has not been called, so the pictures have to be right before there is a
        // rating. With language 1, tags 1, 2 and 3 take files 1, 3 and 5; with language 2 the tag
        // is the file number.
        for (engine::Node* review : result->getUINode()->getChildByName("pinglun")->getChildren()) {
            const std::string file = dynamic_cast<engine::Sprite*>(review)->getFileName();
            const std::string wanted = std::string(language) == "1"
                                           ? chinese[review->getTag() - 1]
                                           : "r_3/jieguo/jieguo_pinglun_" + std::to_string(review->getTag()) + ".png";
            EXPECT_EQ(file, wanted);
        }
    }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A copy of the built resources (hard links) without the scene files of the three views.
class WithoutPopupScenes {
public:
    WithoutPopupScenes() {
        // The process id keeps test runs at the same time out of each other's directory.
        _dir = fs::temp_directory_path() / ("mv-flight-popups-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left its directory behind, and hard links
        // cannot be made over existing files.
        fs::remove_all(_dir);
        // Hard links need both directories on one file system. Removing a link leaves the built
        // file alone, but writing to one would change it, so the copy is only for reading.
        fs::copy(MV_RESOURCE_DIR, _dir, fs::copy_options::recursive | fs::copy_options::create_hard_links);
        for (const char* name : {"r_csb/3_ren.csb", "r_csb/3_jieguo.csb", "r_csb/3_anquandai.csb"})
            fs::remove(_dir / name);
    }
    ~WithoutPopupScenes() { fs::remove_all(_dir); }
    std::string dir() const { return _dir.string(); }

private:
    fs::path _dir;
};

TEST(FeiXingPopups, WithoutTheirSceneFilesTheFlightStillGoesOn) {
    // Declared before the game, so the directory is deleted only after the game has ended.
    WithoutPopupScenes copy;
    std::vector<std::string> lines;
    auto previous = engine::Log::setSink([&](const std::string& tag, const std::string& message) {
        if (tag == "flight") lines.push_back(message);
    });
    {
        GameHarness::Options options = english();
        options.resourceDir = copy.dir();
        GameHarness game(options);
        reachFlight(game);
        ASSERT_TRUE(waitForStep(game, FEIXING_BOARDING, 2)) << "a line that cannot be shown is skipped";
        boardEveryone(game);
        game.wait(0.6);
        game.tap(10, 10);  // a result without its card closes on any tap
        ASSERT_TRUE(waitForStep(game, FEIXING_BELTS, 3));
        const int seat = openBeltSeats().front();
        tapAt(game, flight()->getSeat(seat));
        game.wait(0.6);
        game.tap(10, 10);
        game.tap(10, 10);
        game.wait(3.1);
        EXPECT_FALSE(childTagged(flight()->getUIChild("anquandai_tishi"), seat)->isVisible());
        EXPECT_EQ(childOfType<FeiXingAnQuanDaiView>(), nullptr);
    }
    engine::Log::setSink(previous);
    // An empty list would let the loop below pass without a check. Each flight message has to name
    // a file under r_csb/3_, the common start of the three removed scenes.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_NE(line.find("r_csb/3_"), std::string::npos) << line;
}

}  // namespace
