// The first styling pass played through: the makeup stage as its own script paints it, the dress-up
// screen with that face, every category dressed, the bubble, the celebration and back to the map;
// then the travel stop in front of each destination and its photo. Screenshots and the photo go
// to $MV_SHOT_DIR (default: the test's temporary folder).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <filesystem>
#include <string>

#include "dressup/ZhuangBanListView.h"
#include "dressup/ZhuangBanToolView.h"
#include "dressup/ZhuangBanView.h"
#include "e2e/E2eShots.h"
#include "e2e/ScriptBlocks.h"
#include "engine/director/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/MenuItemImage.h"
#include "game/dressup/PhotoTestUtil.h"
#include "game/platform/PlatformTestUtil.h"
#include "platform/PrintScreenView.h"
#include "shell/ButtonLayer.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"
#include "travel/LvXingToolView.h"
#include "travel/LvXingView.h"

namespace {

using engine::Node;

using e2eshots::shot;
using e2eshots::shotPath;

void tapAt(GameHarness& game, const Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

Node* currentScreen() { return MainLayer::getInstance()->getUINode(); }

TEST(StylingPass, MakeupThenDressUpThenBackToTheMap) {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "2"}};
    GameHarness game(options);
    // The makeup stage as its own play-through paints it: from the logo to the eye shadow on both
    // lids (its blocks up to that check).
    // Its screenshot lines are left out: the makeup test, which may run at the same time, writes
    // the same files.
    for (const e2e::Block& block : e2e::readBlocks(MV_TEST_SOURCE_DIR "/tests/e2e/scripts/makeup.txt")) {
        std::istringstream lines(block.text);
        std::string text, line;
        while (std::getline(lines, line))
            if (line.rfind("shot ", 0) != 0) text += line + "\n";
        ASSERT_TRUE(game.script(text)) << "makeup script, before check '" << block.check << "'";
        if (block.check == "painted") break;
    }
    ASSERT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HUAZHUANG);

    ButtonLayer* bar = ButtonLayer::getInstance();
    ASSERT_TRUE(bar->getNextButton()->isVisible());
    tapAt(game, bar->getNextButton());
    game.wait(5);
    ASSERT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_ZHUANGBAN);
    auto* dressUp = dynamic_cast<ZhuangBanView*>(currentScreen());
    ASSERT_NE(dressUp, nullptr);
    Node* face = dressUp->getUINode()->getChildByName("nv")->getChildByName("face");
    ASSERT_NE(DataManager::getInstance()->getSaveFace(), nullptr) << "leaving the makeup screen captured the face";
    // The painted face, not the one the dress-up scene file carries: one picture in place of the parts.
    ASSERT_EQ(face->getChildren().size(), 1u);
    EXPECT_EQ(face->getChildren()[0], DataManager::getInstance()->getSaveFace()) << "the made-up face";
    shot(game, "dressup_entry.png");

    const struct {
        const char* button;
        int item;
    } outfit[] = {{"shangyi", 5}, {"xiayi", 3}, {"weijin", 1}, {"xiezi", 3}};  // the even items are locked
    Node* buttons = dressUp->getToolView()->getUINode()->getChildByName("tool")->getChildByName("tool1");
    for (const auto& piece : outfit) {
        tapAt(game, buttons->getChildByName(piece.button));
        game.wait(1.1);
        if (std::string(piece.button) == "shangyi") shot(game, "dressup_list.png");
        for (ListIconView* icon : dressUp->getListView()->getIcons())
            if (icon->getIconNum() == piece.item) tapAt(game, icon);
        game.wait(0.6);
    }
    DataManager* data = DataManager::getInstance();
    EXPECT_EQ(data->getZhuangBanShangYi(), 5);
    EXPECT_EQ(data->getZhuangBanXiaYi(), 3);
    EXPECT_EQ(data->getZhuangBanWeiJin(), 1);
    EXPECT_EQ(data->getZhuangBanXieZi(), 3);
    game.tap(20, 480);  // the list closes on a touch beside it
    game.wait(2.5);
    shot(game, "dressup_dressed.png");

    tapAt(game, bar->getNextButton());
    game.wait(0.5);
    shot(game, "dressup_bubble.png");
    EXPECT_FALSE(bar->getNextButton()->isVisible());
    tapAt(game, dressUp->getUINode()->getChildByName("duihua"));
    game.wait(1);
    shot(game, "dressup_celebration.png");
    ASSERT_TRUE(bar->getNextButton()->isVisible());
    tapAt(game, bar->getNextButton());
    game.wait(5);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_DITU);
}

TEST(StylingPass, TheTravelStopBeforeEachDestinationAndItsPhoto) {
    const std::string photoFile = shotPath("travel_photo.png");
    std::filesystem::remove(photoFile);
    GameHarness::Options options;
    options.platform = {{"savePrintScreen", nullptr}, {"getSDPictures", photoFile}};
    GameHarness game(options);
    DataManager* data = DataManager::getInstance();
    data->setZhuangBanLianYiQun_LvXing(2);
    data->setZhuangBanTouShi_LvXing(3);
    data->setZhuangBanYanJing_LvXing(1);
    ScreenManager::getInstance()->changeScene(SCENE_LVXING, false);
    game.wait(1);
    auto* stop = dynamic_cast<LvXingView*>(currentScreen());
    ASSERT_NE(stop, nullptr);
    shot(game, "travel_start.png");
    Node* cards = stop->getToolView()->getToolNode()->getChildByName("tool1");
    for (int tag = 1; tag <= 4; ++tag) {
        tapAt(game, cards->getChildByTag(tag));
        game.wait(2.5);
        shot(game, "travel_" + std::to_string(tag) + ".png");
    }
    tapAt(game, stop->getUINode()->getChildByName("paizhao"));
    PrintScreenView* photoView = phototest::photoView();
    ASSERT_NE(photoView, nullptr);
    game.wait(1);
    tapAt(game, photoView->getUINode()->findDescendantByName("photo"));
    game.wait(0.5);  // written by the time the platform is asked to save it
    EXPECT_TRUE(std::filesystem::exists(photoFile));
}

}  // namespace
