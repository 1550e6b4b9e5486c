// The travel styling chain end to end, from the map, by touches alone: the travel makeup screen
// painted with blush and lipstick, the travel dress-up screen with the bought coat put on over the
// top it cuts and an empty category's notice, and the travel stop showing the styled girl in front
// of the chosen destination.
//
// The steps are the readable script tests/e2e/scripts/travel-styling.txt, run block by block; at
// every check the frame is written as travel_<check>.png in the shot folder (E2eShots.h).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dressup/LvXingZhuangBanListView.h"
#include "dressup/LvXingZhuangBanView.h"
#include "e2e/E2eShots.h"
#include "e2e/ScriptBlocks.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/Label.h"
#include "game/makeup/MakeupTestUtil.h"
#include "makeup/LvXingHuaZhuangView.h"
#include "platform/LanguageManager.h"
#include "state/DataManager.h"
#include "travel/LvXingView.h"

using namespace makeuptest;

namespace {

// Paths handed to unpainted(). Blush is looked at once, after painting; the lips are looked at
// again on the dress-up screen, where they must be blank.
constexpr const char* kBlushCanvas = "r_5/huazhuang/ren/r_saihong_0.png";
constexpr const char* kLipsCanvas = "r_5/huazhuang/ren/r_kouhongcs.png";

// Gives nullptr when the screen now up is of another type, so the first check on each screen
// asserts the result. The later checks on the same screen use it directly.
template <typename View>
View* current() {
    return dynamic_cast<View*>(MainLayer::getInstance()->getUINode());
}

// The static_cast is unchecked: view must really be a BaseView whose UI node has a child "nv". A
// missing part comes back as null.
engine::Node* girlPart(engine::Node* view, const char* part) {
    return static_cast<BaseView*>(view)->getUINode()->getChildByName("nv")->getChildByName(part);
}

// A null node or one that is no sprite gives an empty string, so a comparison fails instead of
// crashing.
std::string fileOf(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? sprite->getFileName() : "";
}

TEST(TravelStyling, PlayedFromTheMapByTouches) {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "2"}};
    std::string values;
    // Each key becomes one JSON entry, for example "goumaiwaitao_2_open" set to true. The comma
    // goes in front, and only once values holds something, so the first entry has none.
    for (const char* key : {"waitao_2", "waitao_5", "lianyiqun_3", "yanjing_1"})
        values += std::string(values.empty() ? "" : ",") + "\"goumai" + key + "_open\": {\"type\": \"bool\", \"value\": true}";
    // The settings have to be complete here, because the harness takes the options in its
    // constructor.
    options.settingsJson = "{\"format\": \"mv-settings\", \"version\": 1, \"values\": {" + values + "}}";
    GameHarness game(options);
    DataManager* data = DataManager::getInstance();

    // Not const, unlike a plain table of checks: the loop below replaces every entry with a
    // wrapped one.
    std::map<std::string, std::function<void()>> checks = {
        {"makeup",
         [&] {
             LvXingHuaZhuangView* view = current<LvXingHuaZhuangView>();
             ASSERT_NE(view, nullptr);
             auto* info = dynamic_cast<engine::Label*>(bubble(view)->getChildByName("info"));
             ASSERT_NE(info, nullptr);
             EXPECT_EQ(info->getString(), LanguageManager::getInstance()->getInfo("duihua5_1", "info"));
             EXPECT_EQ(bubble(view)->getOpacity(), 255);
         }},
        {"page", [&] { EXPECT_EQ(current<LvXingHuaZhuangView>()->getToolView()->getCurrentPage(), 5); }},
        {"painted",
         [&] {
             EXPECT_FALSE(unpainted(kBlushCanvas));
             EXPECT_FALSE(unpainted(kLipsCanvas));
             // Painting on the travel screen must leave these other canvases untouched.
             for (const char* file : huaZhuangTables().exitCanvases) EXPECT_TRUE(unpainted(file)) << file;
         }},
        {"dressup",
         [&] {
             LvXingZhuangBanView* view = current<LvXingZhuangBanView>();
             ASSERT_NE(view, nullptr);
             EXPECT_NE(data->getSaveFace_LvXing(), nullptr) << "the painted travel face was captured";
             EXPECT_EQ(data->getSaveFace(), nullptr) << "the first makeup screen was never visited";
             EXPECT_TRUE(unpainted(kLipsCanvas)) << "the next travel visit starts unpainted";
         }},
        {"coats",
         [&] {
             std::vector<int> listed;
             for (ListIconView* icon : current<LvXingZhuangBanView>()->getListView()->getIcons())
                 listed.push_back(icon->getIconNum());
             // Items 2 and 5 are the two coats opened in the settings above; 0 is listed without
             // an entry there. The order counts too.
             EXPECT_EQ(listed, (std::vector<int>{0, 2, 5}));
         }},
        {"coat",
         [&] {
             LvXingZhuangBanView* view = current<LvXingZhuangBanView>();
             EXPECT_EQ(data->getZhuangBanWaiTao_LvXing(), 2);
             EXPECT_TRUE(girlPart(view, "waitao")->isVisible());
             // The picture's number follows the chosen item: 2 in the data, _2 in the file name.
             EXPECT_EQ(fileOf(girlPart(view, "waitao")), "r_5/huanzhuang/ren/r_waitaoqian_2.png");
         }},
        {"notice",
         [&] {
             LvXingZhuangBanView* view = current<LvXingZhuangBanView>();
             EXPECT_TRUE(view->getListView()->getIcons().empty());
             bool shown = false;
             // The notice is found by a text node anywhere below one of the view's children. The
             // search stops at the first hit.
             for (engine::Node* child : view->getChildren()) shown = shown || child->findDescendantByName("Text_1");
             EXPECT_TRUE(shown);
         }},
        {"stop",
         [&] {
             LvXingView* view = current<LvXingView>();
             ASSERT_NE(view, nullptr);
             // Exactly the background tagged 3 may be visible; each other one must be hidden.
             for (engine::Node* background : view->getUIBgNode()->getChildren())
                 EXPECT_EQ(background->isVisible(), background->getTag() == 3) << "background " << background->getTag();
             EXPECT_TRUE(girlPart(view, "waitao")->isVisible()) << "she wears the coat at the destination";
         }},
    };
    // look holds a copy of the original check. Captured by reference, it would be the wrapper
    // itself and call itself without end.
    for (auto& [name, check] : checks)
        check = [&game, name = name, look = check] {
            // The picture is taken first, so a failing assertion in the check still leaves its
            // frame behind.
            e2eshots::shot(game, "travel_" + name + ".png");
            look();
        };
    e2e::runScriptBlocks(game, MV_TEST_SOURCE_DIR "/tests/e2e/scripts/travel-styling.txt", checks);
}

}  // namespace
