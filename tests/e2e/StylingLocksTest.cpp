// Rewarded-video locks and the photo on the styling screens, played through touches and the
// platform's callbacks: padlocks on the even items of every list, the no-video popup, a completed
// video that opens a lens colour she can wear at once, a fresh run locked again, close callbacks
// that come after the list was refilled or the screen was left; then the photo of the screen,
// written once however often it is saved, showing her without the bar and the coin counter. On
// the dress-up screen: the padlocked tops, and one opened by a video and worn at once.
// Screenshots and the photo go to the end-to-end shot folder (E2eShots.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/E2eShots.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemImage.h"
#include "dressup/ZhuangBanListView.h"
#include "dressup/ZhuangBanToolView.h"
#include "dressup/ZhuangBanView.h"
#include "game/makeup/MakeupTestUtil.h"
#include "platform/PrintScreenView.h"
#include "platform/RewardVideoManager.h"
#include "shell/ButtonLayer.h"
#include "shell/UiLayer.h"
#include "state/DataManager.h"

using namespace engine;
using namespace makeuptest;
namespace fs = std::filesystem;

namespace {

const std::string kPhoto = e2eshots::shotPath("styling-locks-photo.png");

GameHarness::Options devicePlatform() {
    GameHarness::Options options;
    options.platform = {{"showRewardVideo", nullptr}, {"savePrintScreen", nullptr}, {"getSDPictures", kPhoto}};
    return options;
}

// The makeup screen with its panel in place and the list of `kind` shown.
HuaZhuangView* openList(GameHarness& game, int kind) {
    HuaZhuangView* view = reachScreen(game);
    if (!view) return nullptr;
    openPanel(game, view);
    view->addList(kind);
    game.wait(0.6);
    return view;
}

ListIconView* icon(HuaZhuangView* view, int num) {
    for (ListIconView* item : view->getListView()->getIcons())
        if (item->getIconNum() == num) return item;
    return nullptr;
}

bool badged(HuaZhuangView* view, int num) { return icon(view, num) && icon(view, num)->getChildByName("lock_rewardvideo"); }

bool lensLocked(int num) {
    ListIconView* probe = ListIconView::create();
    probe->setIconName("icon_huazhuang_yanjing");
    probe->setIconNum(num);
    return RewardVideoManager::getInstance()->getIconIsLock(probe);
}

Node* uiChildOfType(const char* type) {
    for (Node* child : UiLayer::getInstance()->getChildren())
        if (std::string(child->getTypeName()) == type) return child;
    return nullptr;
}

void readyVideo(GameHarness& game) {
    game.platformCallback("onRewardVideoSuccess");
    game.frames(1);
}

}  // namespace

TEST(StylingLocks, EveryMakeupListLocksItsEvenItemsUnderItsOwnKey) {
    GameHarness game;
    HuaZhuangView* view = openList(game, HUAZHUANG_LIST_YANJING);
    ASSERT_NE(view, nullptr);
    for (int kind = HUAZHUANG_LIST_YANJING; kind <= HUAZHUANG_LIST_MAOZI; ++kind) {
        SCOPED_TRACE(kind);
        view->addList(kind);
        game.wait(0.6);
        int locked = 0;
        for (ListIconView* item : view->getListView()->getIcons()) {
            const bool badge = item->getChildByName("lock_rewardvideo") != nullptr;
            EXPECT_EQ(badge, item->getIconNum() > 0 && item->getIconNum() % 2 == 0) << item->getIconNum();
            locked += badge;
        }
        EXPECT_GE(locked, 3) << "the list's icon name is one of the locked lists";
    }
}

TEST(StylingLocks, AnEvenLensOpensOnlyAfterAVideoWatchedToTheEndAndANewRunLocksItAgain) {
    GameHarness game(devicePlatform());
    HuaZhuangView* view = openList(game, HUAZHUANG_LIST_YANJING);
    ASSERT_NE(view, nullptr);
    e2eshots::shot(game, "styling-locks-1-list.png");
    const int lens = DataManager::getInstance()->getHuaZhuangYanJing();

    // No video ready: the popup; "ok" closes it and the lens is not worn.
    tapAt(game, icon(view, 2));
    game.wait(0.6);
    ASSERT_NE(uiChildOfType("RewardVideoFailView"), nullptr);
    e2eshots::shot(game, "styling-locks-2-no-video.png");
    ASSERT_TRUE(game.tapNode("ok"));
    game.frames(1);
    EXPECT_EQ(uiChildOfType("RewardVideoFailView"), nullptr);
    EXPECT_EQ(DataManager::getInstance()->getHuaZhuangYanJing(), lens);

    // Closed early: nothing changes.
    readyVideo(game);
    tapAt(game, icon(view, 2));
    game.wait(0.6);
    ASSERT_NE(UiLayer::getInstance()->getChildByName("video_loading"), nullptr);
    e2eshots::shot(game, "styling-locks-3-waiting.png");
    ASSERT_TRUE(game.script("platform onRewardVideoClose\nwait 0.5"));
    EXPECT_TRUE(badged(view, 2));
    EXPECT_EQ(DataManager::getInstance()->getHuaZhuangYanJing(), lens);

    // Watched to the end: the padlock goes and the lens is worn at the next tap.
    readyVideo(game);
    tapAt(game, icon(view, 2));
    ASSERT_TRUE(game.script("platform onRewardVideoCloseComplete\nwait 0.3"));
    EXPECT_FALSE(badged(view, 2));
    e2eshots::shot(game, "styling-locks-4-unlocked.png");
    game.wait(0.3);  // touches are held back for half a second after a video closes
    tapAt(game, icon(view, 2));
    game.wait(0.5);
    EXPECT_EQ(DataManager::getInstance()->getHuaZhuangYanJing(), 2);
    EXPECT_TRUE(badged(view, 4));

    ASSERT_TRUE(game.relaunch());
    view = openList(game, HUAZHUANG_LIST_YANJING);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(badged(view, 2)) << "a new run starts locked";
    EXPECT_TRUE(lensLocked(2));
}

TEST(StylingLocks, ADressUpTopOpenedByAVideoIsWornAtTheNextTap) {
    GameHarness game(devicePlatform());
    platformtest::reachHome(game);
    ScreenManager::getInstance()->changeScene(SCENE_ZHUANGBAN, true);
    game.wait(5);
    auto* dressUp = dynamic_cast<ZhuangBanView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(dressUp, nullptr);
    tapAt(game, dressUp->getToolView()->getToolNode()->getChildByName("tool1")->getChildByName("shangyi"));
    game.wait(1.1);
    auto top = [&](int num) -> ListIconView* {
        for (ListIconView* item : dressUp->getListView()->getIcons())
            if (item->getIconNum() == num) return item;
        return nullptr;
    };
    for (int num = 1; num <= 8; ++num)
        EXPECT_EQ(top(num)->getChildByName("lock_rewardvideo") != nullptr, num % 2 == 0) << num;
    e2eshots::shot(game, "styling-locks-6-tops.png");

    readyVideo(game);
    tapAt(game, top(2));
    game.frames(1);
    ASSERT_TRUE(game.script("platform onRewardVideoCloseComplete\nwait 0.3"));
    EXPECT_EQ(top(2)->getChildByName("lock_rewardvideo"), nullptr);
    EXPECT_EQ(DataManager::getInstance()->getZhuangBanShangYi(), 1) << "opening is not wearing";
    game.wait(0.3);  // touches are held back for half a second after a video closes
    tapAt(game, top(2));
    game.wait(0.6);
    EXPECT_EQ(DataManager::getInstance()->getZhuangBanShangYi(), 2);
    e2eshots::shot(game, "styling-locks-7-top-worn.png");
}

TEST(StylingLocks, ACloseAfterTheListWasRefilledOrTheScreenLeftOpensNothing) {
    Log::Sink old = Log::setSink([](const std::string&, const std::string&) {});
    GameHarness game(devicePlatform());
    HuaZhuangView* view = openList(game, HUAZHUANG_LIST_YANJING);
    ASSERT_NE(view, nullptr);

    // The list is refilled with the eye shadows while the video for lens 2 plays.
    readyVideo(game);
    tapAt(game, icon(view, 2));
    ASSERT_NE(UiLayer::getInstance()->getChildByName("video_loading"), nullptr);
    view->addList(HUAZHUANG_LIST_YANYING);
    game.wait(1);
    ASSERT_TRUE(game.script("platform onRewardVideoCloseComplete\nwait 1"));
    EXPECT_TRUE(lensLocked(2));
    view->addList(HUAZHUANG_LIST_YANJING);
    game.wait(0.6);
    EXPECT_TRUE(badged(view, 2)) << "the lenses shown again: lens 2 is still locked";

    // The screen is left while the video for lens 4 plays.
    readyVideo(game);
    tapAt(game, icon(view, 4));
    ASSERT_NE(UiLayer::getInstance()->getChildByName("video_loading"), nullptr);
    ScreenManager::getInstance()->changeScene(SCENE_DITU, true);
    game.wait(3);
    ASSERT_TRUE(game.script("platform onRewardVideoCloseComplete\nwait 1"));
    EXPECT_TRUE(lensLocked(4));
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_DITU);
    Log::setSink(old);
}

namespace {

// The largest difference of one channel between two pictures of the window at a window point.
int pixelDistance(const Image* a, const Image* b, const Vec2& at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const uint8_t* p = a->getData() + 4 * (y * a->getWidth() + x);
    const uint8_t* q = b->getData() + 4 * (y * b->getWidth() + x);
    int most = 0;
    for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(p[c] - q[c]));
    return most;
}

}  // namespace

TEST(StylingLocks, ThePhotoOfTheMakeupScreenShowsHerWithoutTheBarAndIsWrittenOnce) {
    fs::remove(kPhoto);
    GameHarness game(devicePlatform());
    HuaZhuangView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    openPanel(game, view);

    // The screen as the photo should hold it: without the bar and the coin counter.
    ButtonLayer* bar = ButtonLayer::getInstance();
    Node* coins = Director::getInstance()->getRunningScene()->getChildByName("zhuui_view");
    ASSERT_NE(coins, nullptr);
    Node* counter = coins->findDescendantByName("jinbi");
    ASSERT_NE(counter, nullptr);
    const std::vector<Vec2> points = {game.session().windowCentreOf(bar->getSetOnButton()),
                                      game.session().windowCentreOf(bar->getNextButton()),
                                      game.session().windowCentreOf(counter)};
    bar->setVisible(false);
    coins->setVisible(false);
    RefPtr<Image> screenOnly = game.session().renderFrame();
    bar->setVisible(true);
    coins->setVisible(true);
    RefPtr<Image> withBar = game.session().renderFrame();

    bar->onSave(nullptr);
    game.wait(1);
    PrintScreenView* photoView = nullptr;
    for (Node* child : Director::getInstance()->getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<PrintScreenView*>(child)) photoView = found;
    ASSERT_NE(photoView, nullptr);
    e2eshots::shot(game, "styling-locks-5-photo-view.png");
    Node* photo = photoView->getUINode()->findDescendantByName("photo");
    tapAt(game, photo);
    game.wait(0.5);
    ASSERT_TRUE(fs::exists(kPhoto));
    const auto writtenAt = fs::last_write_time(kPhoto);
    tapAt(game, photo);
    game.wait(0.5);
    EXPECT_EQ(fs::last_write_time(kPhoto), writtenAt);
    EXPECT_EQ(game.platform().callCount("getSDPictures"), 1) << "written once";
    EXPECT_EQ(game.platform().callCount("savePrintScreen"), 2) << "saved at each press";

    RefPtr<Image> written(Image::create());
    ASSERT_TRUE(written->initWithImageFile(kPhoto));
    ASSERT_EQ(written->getWidth(), screenOnly->getWidth());
    ASSERT_EQ(written->getHeight(), screenOnly->getHeight());
    for (const Vec2& at : points) {
        EXPECT_GT(pixelDistance(withBar.get(), screenOnly.get(), at), 20) << "the bar shows there on the screen";
        EXPECT_LE(pixelDistance(written.get(), screenOnly.get(), at), 8) << "but not in the photo";
    }
}
