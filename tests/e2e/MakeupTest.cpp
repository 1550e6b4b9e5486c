// The makeup stage end to end, from the map, by touches alone: the bubble, the panel's arrival,
// eye shadow unlocked by a rewarded video, chosen in the list and brushed on under the brush's tip,
// blush brushed on and wiped off with the clear icon, the list closing on a page change, and the
// next button leading to the dress-up screen with the painted face captured.
//
// The steps are the readable script tests/e2e/scripts/makeup.txt, run block by block; the script
// writes its screenshots to /tmp/makeup-*.png.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "e2e/ScriptBlocks.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "game/makeup/MakeupTestUtil.h"
#include "shell/ButtonLayer.h"
#include "shell/UiLayer.h"
#include "state/DataManager.h"

using namespace makeuptest;

namespace {

constexpr const char* kShadowCanvas = "r_2/huazhuang/ren/r_yanying_0.png";
constexpr const char* kBlushCanvas = "r_2/huazhuang/ren/r_saihong_0.png";

int shuaCount(GameHarness& game) {
    int count = 0;
    for (const auto& effect : game.sounds("effect")) count += effect["file"] == "shua.mp3";
    return count;
}

// Pixels of a picture that are lilac (the eye shadow chosen in the script, soft over her skin):
// clearly bluer than green and about as blue as red, which neither her skin, her brown eyes nor
// the eye whites are.
int lilacPixels(const engine::Image* image) {
    int count = 0;
    const uint8_t* p = image->getData();
    for (std::size_t i = 0; i + 3 < image->getDataLen(); i += 4)
        count += p[i + 3] > 0 && p[i + 2] > p[i + 1] + 25 && p[i + 2] + 10 > p[i];
    return count;
}

TEST(Makeup, PlayedFromTheMapByTouches) {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "2"}, {"showRewardVideo", nullptr}};
    GameHarness game(options);
    HuaZhuangView* view = nullptr;
    int swishes = 0;

    const std::map<std::string, std::function<void()>> checks = {
        {"bubble",
         [&] {
             view = screen();
             ASSERT_NE(view, nullptr);
             EXPECT_EQ(bubble(view)->getOpacity(), 255);
             EXPECT_FALSE(view->getToolView()->isVisible());
             EXPECT_FALSE(ButtonLayer::getInstance()->getNextButton()->isVisible());
             auto* info = dynamic_cast<engine::Label*>(bubble(view)->getChildByName("info"));
             ASSERT_NE(info, nullptr);
             EXPECT_EQ(info->getString(), "Let's do my makeup for the trip! Pick a tool and try it.");
         }},
        {"panel",
         [&] {
             EXPECT_TRUE(view->getToolView()->isVisible());
             EXPECT_FLOAT_EQ(view->getToolView()->getPositionY(), 0);
             EXPECT_EQ(view->getToolView()->getCurrentPage(), 1);
             EXPECT_TRUE(ButtonLayer::getInstance()->getNextButton()->isVisible());
         }},
        {"list",
         [&] {
             EXPECT_EQ(view->getToolView()->getCurrentPage(), 2);
             EXPECT_EQ(view->getListView()->getCurrentKind(), HUAZHUANG_LIST_YANYING);
             EXPECT_TRUE(view->getListView()->isVisible());
         }},
        {"video",
         [&] {
             EXPECT_NE(UiLayer::getInstance()->getChildByName("video_loading"), nullptr);
             EXPECT_EQ(game.platform().callCount("showRewardVideo"), 1);
             EXPECT_EQ(DataManager::getInstance()->getHuaZhuangYanYing(), 1) << "a locked colour is not chosen";
         }},
        {"colour", [&] { EXPECT_EQ(DataManager::getInstance()->getHuaZhuangYanYing(), 2); }},
        {"painting",
         [&] {
             // The brush's tip is its copy's top-left corner; the lid under it has the colour.
             engine::Sprite* copy = dragCopy();
             ASSERT_NE(copy, nullptr);
             const engine::Vec2 tip = world(copy, engine::Vec2(0, copy->getContentSize().height));
             const engine::Vec2 onPart = facePart(view, "yanying")->convertToNodeSpace(tip);
             EXPECT_EQ(pixel(canvas(kShadowCanvas), int(onPart.x), int(onPart.y)),
                       pixel(source("r_2/huazhuang/ren/r_yanying_2.png"), int(onPart.x), int(onPart.y)));
             swishes = shuaCount(game);
             EXPECT_GE(swishes, 1);
         }},
        {"painted", [&] { EXPECT_FALSE(unpainted(kShadowCanvas)); }},
        {"page-closed",
         [&] {
             EXPECT_EQ(view->getToolView()->getCurrentPage(), 5);
             EXPECT_EQ(view->getListView()->getCurrentKind(), HUAZHUANG_LIST_NONE);
             EXPECT_FALSE(view->getListView()->isVisible());
         }},
        {"blush",
         [&] {
             EXPECT_EQ(view->getListView()->getCurrentKind(), HUAZHUANG_LIST_SAIHONG) << "lifting it opened its list";
             EXPECT_FALSE(unpainted(kBlushCanvas));
             EXPECT_GT(shuaCount(game), swishes);
         }},
        {"blush-cleared",
         [&] {
             EXPECT_TRUE(unpainted(kBlushCanvas));
             EXPECT_FALSE(unpainted(kShadowCanvas));
             EXPECT_EQ(DataManager::getInstance()->getHuaZhuangSaiHong(), 1);
         }},
        {"dress-up",
         [&] {
             EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_ZHUANGBAN);
             engine::RenderTexture* face = DataManager::getInstance()->getSaveFace();
             ASSERT_NE(face, nullptr);
             engine::Image* picture = face->newImage();
             ASSERT_NE(picture, nullptr);
             EXPECT_GT(lilacPixels(picture), 200) << "the captured face wears the eye shadow";
             EXPECT_TRUE(unpainted(kShadowCanvas)) << "the next visit starts unpainted";
         }},
    };
    e2e::runScriptBlocks(game, MV_TEST_SOURCE_DIR "/tests/e2e/scripts/makeup.txt", checks);
}

}  // namespace
