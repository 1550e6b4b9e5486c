// The game killed at each write of the settings file that a purchase, the flight's payment and a
// rewarded-video unlock make, then started again: what the action changes is all there or not at
// all. The game is played up to the action once; each kill happens in a forked copy of it (the
// write hook raises SIGKILL just before write N of the action), and each restart in another
// forked copy, on the file the killed one left.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/UserDefault.h"
#include "game/makeup/MakeupTestUtil.h"
#include "game/travel/FeiXingTestUtil.h"
#include "platform/RewardVideoManager.h"
#include "shell/UiLayer.h"
#include "state/DataManager.h"
#include "state/UserManager.h"
#include "travel/GouMaiManager.h"
#include "travel/GouMaiView.h"
#include "travel/GouWu2ToolView.h"
#include "travel/GouWu2View.h"
#include "travel/GouWuView.h"

using engine::UserDefault;

namespace {

// What a restart finds: the state before the action, after it, or a mixture.
enum Found { kBefore = 10, kAfter = 11, kMixed = 12 };

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `body` in a forked copy of this process and returns its wait status. The copy never returns
// into the test: it ends with _exit (no destructors, no second report of the test's output).
int inChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

struct KillRun {
    int writes = -1;  // how many writes the action made
    std::vector<int> found;  // what each restart found, after a kill at write 1, 2, ..., and unkilled
};

// Kills a copy of the game at write 1, 2, ... of `action` until the action ends before the kill,
// restarting after each; `judge` runs in the restarted game.
KillRun killAtEachWrite(GameHarness& game, const std::function<void()>& action, const std::function<Found()>& judge) {
    KillRun run;
    const std::string file = game.settingsFile();
    const std::string before = readAll(file);
    for (int killAt = 1; killAt < 20; ++killAt) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
        const int status = inChild([&] {
            int writes = 0;
            UserDefault::getInstance()->setBeforeWriteForTests([&writes, killAt](int) {
                if (++writes == killAt) ::raise(SIGKILL);
            });
            action();
            game.wait(1);
            return writes;
        });
        const int restart = inChild([&] { return game.relaunch() ? static_cast<int>(judge()) : 1; });
        run.found.push_back(WIFEXITED(restart) ? WEXITSTATUS(restart) : -1);
        if (WIFEXITED(status)) {  // the action made fewer writes than the kill waited for
            run.writes = WEXITSTATUS(status);
            break;
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill at write " << killAt;
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
    return run;
}

// ---- the shop ----------------------------------------------------------------------------------

template <typename T>
T* childOf(engine::Node* parent) {
    return parent ? parent->getChildOfType<T>() : nullptr;
}

void tapOn(GameHarness& game, const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

TEST(SettingsKill, APurchaseIsPaidAndBoughtInOneWrite) {
    GameHarness game(flighttest::english());
    DataManager::getInstance()->setIsKuaiJieGouWu(true);  // straight into the shop
    ScreenManager::getInstance()->changeScene(SCENE_GOUWU, true);
    game.wait(3);
    auto* shop = childOf<GouWu2View>(dynamic_cast<GouWuView*>(MainLayer::getInstance()->getUINode()));
    ASSERT_NE(shop, nullptr);
    GOUMAI_TYPE piece;
    for (const GOUMAI_TYPE& candidate : GouMaiManager::getInstance()->getItems())
        if (GouMaiManager::canBuy(candidate) && candidate.price == 299) piece = candidate;
    ASSERT_FALSE(piece.type.empty());
    tapOn(game, childOf<GouWu2ToolView>(shop)->getToolNode()->findDescendantByName(piece.type));
    game.wait(0.6);
    tapOn(game, shop->getUINode()->findDescendantByName("kuang")->getChildByName(piece.type)->getChildByTag(piece.index));
    game.wait(0.6);
    GouMaiView* confirm = childOf<GouMaiView>(UiLayer::getInstance());
    ASSERT_NE(confirm, nullptr);
    engine::Node* yes = confirm->getUINode()->findDescendantByName("queding");

    const KillRun run = killAtEachWrite(
        game, [&] { tapOn(game, yes); },
        [&] {
            const int coins = UserManager::getInstance()->getJinBi();
            const bool bought = GouMaiManager::getInstance()->getGouMai(piece.type, piece.index).bought;
            if (coins == 1000 && !bought) return kBefore;
            if (coins == 701 && bought) return kAfter;
            return kMixed;
        });
    EXPECT_EQ(run.writes, 1) << "the coins and the bought flag in one write";
    EXPECT_EQ(run.found, (std::vector<int>{kBefore, kAfter})) << "killed at write 1, then not killed";
}

// ---- the flight --------------------------------------------------------------------------------

TEST(SettingsKill, TheFlightsPaymentIsAllThereOrNotAtAll) {
    GameHarness game(flighttest::english());
    FeiXingView* view = flighttest::reachFlight(game);
    ASSERT_NE(view, nullptr);
    // Straight to the last line: the payment code is the same whatever came before.
    flighttest::childOfType<FeiXingDuiHuaView>()->removeFromParent();
    view->changeStep(FEIXING_TALK7);

    const KillRun run = killAtEachWrite(
        game, [&] { flighttest::tapLineAway(game); },
        [] {
            const int coins = UserManager::getInstance()->getJinBi();
            return coins == 1000 ? kBefore : coins == 3000 ? kAfter : kMixed;
        });
    EXPECT_EQ(run.writes, 1);
    EXPECT_EQ(run.found, (std::vector<int>{kBefore, kAfter}));
}

// ---- an unlock ---------------------------------------------------------------------------------

TEST(SettingsKill, AnUnlockWritesNothingSoAKillLosesNothing) {
    GameHarness::Options options;
    options.platform = {{"showRewardVideo", nullptr}};
    GameHarness game(options);
    HuaZhuangView* view = makeuptest::reachScreen(game);
    ASSERT_NE(view, nullptr);
    makeuptest::openPanel(game, view);
    view->addList(HUAZHUANG_LIST_YANJING);
    game.wait(0.6);
    ListIconView* lens = nullptr;
    for (ListIconView* item : view->getListView()->getIcons())
        if (item->getIconNum() == 2) lens = item;
    ASSERT_NE(lens, nullptr);
    ASSERT_TRUE(RewardVideoManager::getInstance()->getIconIsLock(lens));
    game.platformCallback("onRewardVideoSuccess");
    game.frames(1);

    const KillRun run = killAtEachWrite(
        game,
        [&] {
            makeuptest::tapAt(game, lens);
            game.script("platform onRewardVideoCloseComplete\nwait 0.3");
            if (RewardVideoManager::getInstance()->getIconIsLock(lens)) ::_exit(99);  // did not unlock
            makeuptest::tapAt(game, lens);  // and worn
        },
        [] { return UserManager::getInstance()->getJinBi() == 1000 ? kBefore : kMixed; });
    EXPECT_EQ(run.writes, 0) << "unlocks last for the run only";
    EXPECT_EQ(run.found, (std::vector<int>{kBefore}));
}

}  // namespace
