// Rewarded-video unlocks: which items start locked, the badges on list items and tools, the offer
// (the waiting view when a video is ready, the failure popup when not), the unlock 0.2 s after a
// completed video, nothing after one closed early, a fresh run locked again, and close callbacks
// that arrive after the item's list was refilled, its panel removed or its screen left.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/makeup/MakeupTestUtil.h"
#include "game/views/DemoList.h"
#include "game/views/DemoPanels.h"
#include "game/views/ViewTestViews.h"
#include "platform/RewardVideoManager.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

constexpr const char* kTops = "icon_zhuangban_shangyi";  // a lockable list of eight items
constexpr const char* kBadge = "lock_rewardvideo";

GameHarness::Options videoPlatform() {
    GameHarness::Options options;
    options.platform = {{"showRewardVideo", nullptr}};
    return options;
}

RewardVideoManager* videos() { return RewardVideoManager::getInstance(); }

// The demo list of eight tops on the main layer, over a view that counts the touches let by.
struct TopsList {
    GameHarness& game;
    CountingView* below = CountingView::create();
    DemoListView* list = DemoListView::create();

    explicit TopsList(GameHarness& g) : game(g) {
        MainLayer::getInstance()->addChild(below);
        MainLayer::getInstance()->addChild(list);
        game.frames(1);
        list->addList(8, 1, kTops);
        game.wait(0.5);
    }
    ListIconView* item(int num) const { return list->getIcons()[std::size_t(num - 1)]; }
    void tapItem(int num) {
        const Vec2 at = game.session().windowCentreOf(item(num));
        game.tap(at.x, at.y);
        game.frames(1);
    }
    // A video is ready, the player taps locked item `num` and the video starts.
    void startVideoFor(int num) {
        game.platformCallback("onRewardVideoSuccess");
        game.frames(1);
        tapItem(num);
    }
};

Node* loadingView() { return UiLayer::getInstance()->getChildByName("video_loading"); }

Node* failView() {
    for (Node* child : UiLayer::getInstance()->getChildren())
        if (std::string(child->getTypeName()) == "RewardVideoFailView") return child;
    return nullptr;
}

bool locked(const char* name, int number) {
    ListIconView* probe = ListIconView::create();
    probe->setIconName(name);
    probe->setIconNum(number);
    return videos()->getIconIsLock(probe);
}

}  // namespace

TEST(RewardVideoLocks, EvenItemsOfTheListedCategoriesStartLockedAndNothingElse) {
    GameHarness game;
    struct Case {
        const char* name;
        int number;
        bool locked;
    } cases[] = {
        {"icon_huazhuang_yanjing", 2, true},   {"icon_huazhuang_yanjing", 12, true},
        {"icon_huazhuang_yanjing", 1, false},  {"icon_huazhuang_yanjing", 14, false},
        {"icon_huazhuang_meimao", 6, true},    {"icon_huazhuang_meimao", 8, false},
        {"icon_zhuangban_maozi", 8, true},     {"icon_zhuangban_xiezi", 4, true},
        {"icon_huazhuang_lvxing_toufa", 8, true}, {"icon_huazhuang_lvxing_toufa", 10, false},
        {"icon_zhuangban_lvxing_shangyi", 2, false},  // the travel wardrobe is never locked
        {"icon_demo", 2, false},               {"icon_zhuangban_shangyi", 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(locked(c.name, c.number), c.locked) << c.name << " " << c.number;
    EXPECT_EQ(videos()->getLockList().size(), 10u * 6 + 4u * 3 + 8u * 4);

    // A tool is keyed by its node name and tag.
    Node* tool = Node::create();
    tool->setName("icon_huazhuang_kouhong");
    tool->setTag(4);
    EXPECT_TRUE(videos()->getNodeIsLock(tool));
    tool->setTag(5);
    EXPECT_FALSE(videos()->getNodeIsLock(tool));
    EXPECT_FALSE(videos()->getNodeIsLock(nullptr));
}

TEST(RewardVideoLocks, LockedItemsCarryTheBadgeAndATapOffersTheFailurePopupWhenNoVideoIsReady) {
    GameHarness game(videoPlatform());
    TopsList tops(game);
    for (int num = 1; num <= 8; ++num) {
        Node* badge = tops.item(num)->getChildByName(kBadge);
        ASSERT_EQ(badge != nullptr, num % 2 == 0) << num;
        if (!badge) continue;
        const Size size = tops.item(num)->getContentSize();
        EXPECT_EQ(badge->getPosition(), Vec2(size.width * 0.5f, size.height * 0.4f));
        ASSERT_EQ(badge->getChildren().size(), 1u);
        auto* padlock = dynamic_cast<Sprite*>(badge->getChildren()[0]);
        ASSERT_NE(padlock, nullptr);
        EXPECT_EQ(padlock->getFileName(), "lock_ad.png");
        EXPECT_FLOAT_EQ(padlock->getScale(), 1.5f);
    }

    tops.tapItem(2);
    ASSERT_NE(failView(), nullptr);
    EXPECT_EQ(loadingView(), nullptr);
    EXPECT_TRUE(tops.list->clicked.empty()) << "a locked item is not applied";
    EXPECT_EQ(game.platform().callCount("showRewardVideo"), 0);
    game.session().saveFrame("/tmp/rewardvideo-fail.png");

    // Beside "ok" the popup takes the touch and stays; "ok" closes it. The item stays locked.
    const int below = tops.below->began;
    tops.tapItem(1);
    EXPECT_NE(failView(), nullptr);
    EXPECT_TRUE(tops.list->clicked.empty());
    EXPECT_EQ(tops.below->began, below);
    ASSERT_TRUE(game.tapNode("ok"));
    game.frames(1);
    EXPECT_EQ(failView(), nullptr);
    EXPECT_NE(tops.item(2)->getChildByName(kBadge), nullptr);
    EXPECT_TRUE(locked(kTops, 2));

    tops.tapItem(1);
    EXPECT_EQ(tops.list->clicked, std::vector<int>{1});
}

TEST(RewardVideoLocks, ACompletedVideoUnlocksTheItemAFifthOfASecondLaterAndAnEarlyCloseDoesNot) {
    GameHarness game(videoPlatform());
    TopsList tops(game);

    // Closed before the end: the waiting view goes, the item stays locked.
    tops.startVideoFor(4);
    ASSERT_NE(loadingView(), nullptr);
    EXPECT_EQ(game.platform().callCount("showRewardVideo"), 1);
    EXPECT_FALSE(videos()->getRewardVideoSuccess()) << "showing the video uses it up";
    EXPECT_EQ(videos()->getOpenLock(), tops.item(4));
    game.wait(0.5);
    game.session().saveFrame("/tmp/rewardvideo-loading.png");
    // Nothing below the waiting view reacts.
    const int below = tops.below->began;
    tops.tapItem(3);
    EXPECT_TRUE(tops.list->clicked.empty());
    EXPECT_EQ(tops.below->began, below);
    game.platformCallback("onRewardVideoClose");
    game.wait(1);
    EXPECT_EQ(loadingView(), nullptr);
    EXPECT_NE(tops.item(4)->getChildByName(kBadge), nullptr);
    EXPECT_TRUE(locked(kTops, 4));

    // Watched to the end: 0.2 s later the badge goes with a sparkle and the item is open.
    tops.startVideoFor(4);
    game.platformCallback("onRewardVideoCloseComplete");
    game.frames(1);  // the frame the callback arrives in counts as the first of the 0.2 s
    EXPECT_EQ(loadingView(), nullptr);
    const double closed = game.seconds();
    game.frames(10);
    EXPECT_NE(tops.item(4)->getChildByName(kBadge), nullptr) << "not before 0.2 s";
    game.frames(1);
    EXPECT_EQ(tops.item(4)->getChildByName(kBadge), nullptr);
    EXPECT_FALSE(locked(kTops, 4));
    EXPECT_EQ(videos()->getOpenLock(), nullptr);
    EXPECT_NE(EffectLayer::getInstance()->getChildByName("particle/chuxian/xiaoxing.plist"), nullptr);
    bool chime = false;
    for (const auto& sound : game.sounds("effect"))
        chime |= sound.value("file", "") == "chuxian.mp3" && sound["t"].get<double>() > closed;
    EXPECT_TRUE(chime);
    EXPECT_NE(tops.item(2)->getChildByName(kBadge), nullptr) << "only the watched item opens";

    // The first tap after the moment in which touches are held back uses it.
    game.wait(RewardVideoManager::kCloseGuardSeconds - 0.2);
    tops.tapItem(4);
    EXPECT_EQ(tops.list->clicked, std::vector<int>{4});
    EXPECT_TRUE(tops.item(4)->getChildByName("list_yes")) << "applied and marked at once";

    // A new run starts locked again.
    ASSERT_TRUE(game.relaunch());
    game.frames(1);
    TopsList again(game);
    EXPECT_TRUE(locked(kTops, 4));
    EXPECT_NE(again.item(4)->getChildByName(kBadge), nullptr);
}

TEST(RewardVideoLocks, ALockedToolTakesNoDragOffersTheVideoAndUnlocksLikeAnItem) {
    GameHarness game(videoPlatform());
    CountingView* below = CountingView::create();
    MainLayer::getInstance()->addChild(below);
    DemoToolView* panel = DemoToolView::create();
    Node* tool = panel->getToolNode()->getChildByName("tool1")->getChildByName("shuazi");
    tool->setName("icon_huazhuang_kouhong");
    tool->setTag(2);
    MainLayer::getInstance()->addChild(panel);
    game.frames(1);
    Node* badge = tool->getChildByName(kBadge);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), Vec2(tool->getContentSize().width * 0.5f, tool->getContentSize().height * 0.2f));
    // Entering the stage again adds no second badge.
    panel->retain();
    panel->removeFromParent();
    MainLayer::getInstance()->addChild(panel);
    panel->release();
    int badges = 0;
    for (Node* child : tool->getChildren()) badges += child->getName() == kBadge;
    EXPECT_EQ(badges, 1);

    game.platformCallback("onRewardVideoSuccess");
    game.frames(1);
    ASSERT_TRUE(game.tapNode("tool1/icon_huazhuang_kouhong"));
    game.frames(1);
    EXPECT_EQ(panel->log.count("began:icon_huazhuang_kouhong"), 0) << "a locked tool is never dragged";
    EXPECT_EQ(panel->log.count("click:icon_huazhuang_kouhong"), 0);
    ASSERT_NE(loadingView(), nullptr);
    game.platformCallback("onRewardVideoCloseComplete");
    game.wait(0.3);
    EXPECT_EQ(tool->getChildByName(kBadge), nullptr);
    EXPECT_FALSE(videos()->getNodeIsLock(tool));

    game.wait(RewardVideoManager::kCloseGuardSeconds - 0.3);
    ASSERT_TRUE(game.tapNode("tool1/icon_huazhuang_kouhong"));
    EXPECT_EQ(panel->log.count("began:icon_huazhuang_kouhong"), 1);
}

// The item the video was for leaves the stage before the close arrives: the close must not touch
// a freed node, and nothing opens that the player cannot see being opened.
TEST(RewardVideoLocks, ACloseAfterTheItemLeftTheScreenUnlocksNothingAndTouchesNoFreedNode) {
    Log::Sink old = Log::setSink([](const std::string&, const std::string&) {});
    struct Case {
        const char* what;
        void (*leave)(GameHarness&, TopsList&);
    } cases[] = {
        {"list refilled", [](GameHarness&, TopsList& tops) { tops.list->addList(8, 1, kTops); }},
        {"list removed",
         [](GameHarness&, TopsList& tops) {
             tops.list->removeFromParent();
             tops.list = nullptr;
         }},
        {"screen left",
         [](GameHarness& game, TopsList& tops) {
             ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
             game.wait(1.5);
             tops.list = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness game(videoPlatform());
        TopsList tops(game);
        tops.startVideoFor(2);
        ASSERT_NE(loadingView(), nullptr);
        c.leave(game, tops);
        game.wait(1);  // the old items are released at the end of a frame
        game.platformCallback("onRewardVideoCloseComplete");
        game.wait(1);
        EXPECT_EQ(loadingView(), nullptr);
        EXPECT_TRUE(locked(kTops, 2));
        if (tops.list) {
            EXPECT_NE(tops.item(2)->getChildByName(kBadge), nullptr) << "the new item 2 is still locked";
        }

        // The next video unlocks the next tapped item as usual.
        TopsList fresh(game);
        fresh.startVideoFor(6);
        game.platformCallback("onRewardVideoCloseComplete");
        game.wait(0.5);
        EXPECT_FALSE(locked(kTops, 6));
        EXPECT_TRUE(locked(kTops, 2));
    }
    Log::setSink(old);
}

// The video may end by itself just as a finger comes down on its close button, over the makeup
// screen's next arrow: for a moment after a video closes, a tap reaches nothing below.
TEST(RewardVideoLocks, ATapJustAfterAVideoClosesReachesNothing) {
    GameHarness game(videoPlatform());
    HuaZhuangView* makeup = makeuptest::reachScreen(game);
    ASSERT_NE(makeup, nullptr);
    makeuptest::openPanel(game, makeup);
    Node* next = ButtonLayer::getInstance()->getNextButton();
    ASSERT_TRUE(next->isVisible());

    for (const char* close : {"onRewardVideoCloseComplete", "onRewardVideoClose"}) {
        SCOPED_TRACE(close);
        game.platformCallback("onRewardVideoSuccess");
        game.frames(1);
        videos()->onRewardVideoOpen();
        ASSERT_NE(loadingView(), nullptr);
        game.wait(1);
        game.platformCallback(close);
        game.frames(1);
        ASSERT_EQ(loadingView(), nullptr);
        const Vec2 at = game.session().windowCentreOf(next);
        game.wait(0.1);
        game.tap(at.x, at.y);
        game.wait(0.3);
        EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HUAZHUANG) << "the late tap reached the arrow";
        game.wait(0.2);
    }
    // Once the moment has passed, the arrow works as before.
    const Vec2 at = game.session().windowCentreOf(next);
    game.tap(at.x, at.y);
    game.frames(1);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_ZHUANGBAN);
}
