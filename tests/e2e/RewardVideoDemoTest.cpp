// Rewarded-video unlocks played through touches and platform callbacks on a demo list: the
// failure popup with no video ready, the waiting view, an early close that keeps the lock, and a
// completed video that opens the item 0.2 s later.
//
// The steps are the readable script tests/e2e/scripts/rewardvideo-demo.txt, run block by block;
// the script writes its screenshots to /tmp/rewardvideo-demo-*.png.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "e2e/ScriptBlocks.h"
#include "game/views/DemoList.h"
#include "platform/RewardVideoManager.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

Node* uiChildOfType(const char* type) {
    for (Node* child : UiLayer::getInstance()->getChildren())
        if (std::string(child->getTypeName()) == type) return child;
    return nullptr;
}

}  // namespace

TEST(RewardVideoDemo, ALockedItemOffersItsVideoAndOpensOnlyAfterItsEnd) {
    GameHarness::Options options;
    options.platform = {{"showRewardVideo", nullptr}};
    GameHarness game(options);
    game.wait(12.5);  // the logo, then the home screen
    ASSERT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
    DemoListView* list = DemoListView::create();
    MainLayer::getInstance()->addChild(list);
    game.frames(1);
    list->addList(8, 1, "icon_zhuangban_shangyi");
    ListIconView* item2 = list->getIcons()[1];
    auto badged = [&] { return item2->getChildByName("lock_rewardvideo") != nullptr; };

    const std::map<std::string, std::function<void()>> checks = {
        {"badges",
         [&] {
             for (ListIconView* item : list->getIcons())
                 EXPECT_EQ(item->getChildByName("lock_rewardvideo") != nullptr, item->getIconNum() % 2 == 0);
         }},
        {"no-video",
         [&] {
             EXPECT_NE(uiChildOfType("RewardVideoFailView"), nullptr);
             EXPECT_EQ(game.platform().callCount("showRewardVideo"), 0);
         }},
        {"still-locked",
         [&] {
             EXPECT_EQ(uiChildOfType("RewardVideoFailView"), nullptr);
             EXPECT_EQ(UiLayer::getInstance()->getChildByName("video_loading"), nullptr);
             EXPECT_TRUE(badged());
             EXPECT_TRUE(RewardVideoManager::getInstance()->getIconIsLock(item2));
             EXPECT_TRUE(list->clicked.empty());
         }},
        {"waiting",
         [&] {
             EXPECT_NE(UiLayer::getInstance()->getChildByName("video_loading"), nullptr);
             EXPECT_EQ(game.platform().callCount("showRewardVideo"), 1);
         }},
        {"unlocked",
         [&] {
             EXPECT_FALSE(badged());
             EXPECT_FALSE(RewardVideoManager::getInstance()->getIconIsLock(item2));
             EXPECT_EQ(game.platform().callCount("showRewardVideo"), 2);
         }},
        {"applied", [&] { EXPECT_EQ(list->clicked, std::vector<int>{2}); }},
    };
    e2e::runScriptBlocks(game, MV_TEST_SOURCE_DIR "/tests/e2e/scripts/rewardvideo-demo.txt", checks);
}
