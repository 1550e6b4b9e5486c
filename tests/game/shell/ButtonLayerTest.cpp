// The global button bar: where the column rests folded and unfolded, which screens hide what, the
// music buttons, taps outside the open column, the slide-out during a drag, the next button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/platform/PlatformTestUtil.h"
#include "platform/MoreGamesBtnView.h"
#include "shell/ButtonLayer.h"
#include "shell/ScreenManager.h"
#include "state/SoundManager.h"
#include "support/GameHarness.h"

using engine::Vec2;

namespace {

// Expected positions are built from float scales and picture sizes, so they carry rounding error;
// a hundredth of a unit absorbs it yet is far smaller than any offset tested here.
constexpr float kTolerance = 0.01f;

// Compares x and y separately, so a failure names the wrong axis. The expected point is relative
// to the node's parent: the column's buttons are given as offsets from the settings button, more
// games and the settings menu as places on the bar.
void expectAt(const engine::Node* node, Vec2 expected, const char* what) {
    EXPECT_NEAR(node->getPositionX(), expected.x, kTolerance) << what;
    EXPECT_NEAR(node->getPositionY(), expected.y, kTolerance) << what;
}

// Goes straight to a screen on which the bar shows, without the curtain.
void goTo(GameHarness& game, CURRENTSCENE scene) {
    ScreenManager::getInstance()->changeScene(scene, false);
    game.wait(0.5);  // the fold of changeScene()
}

// Taps the settings button (it folds the column out).
void tapSettings(GameHarness& game) {
    // The centre is worked out at each tap, because the button's place depends on the window, the
    // safe area and a drag in progress. The tap only starts the unfolding; callers wait 0.5 s
    // before they read positions or press a button in the column.
    const Vec2 at = game.session().windowCentreOf(ButtonLayer::getInstance()->getSetOnButton());
    game.tap(at.x, at.y);
}

// The factor that fits a 680 x 1210 design into the window, the smaller of the two ratios. In the
// 540 x 960 window assumed below, 540 / 680 = 0.794 and 960 / 1210 = 0.793, so the height decides.
float smallScale() { return ScreenManager::getScreenSmallScale(680, 1210); }

TEST(ButtonLayer, FoldedAndUnfoldedPositionsFollowTheSettingsPicture) {
    GameHarness::Options options;
    // A non-zero inset shows that the corner buttons hang from the safe area and not from the
    // window's top edge; it returns below as 960 - 44.
    options.safeTop = 44;
    GameHarness game(options);
    goTo(game, SCENE_XINGLI);
    ButtonLayer* bar = ButtonLayer::getInstance();
    ASSERT_TRUE(bar->isVisible());

    const float s = smallScale();
    const engine::Size set = bar->getSetOnButton()->getContentSize();
    const engine::Size next = bar->getNextButton()->getContentSize();
    // One column step is the picture plus a gap of 10, shrunk by the window scale and by 0.8. A
    // picture 100 high would give 110 * 0.793 * 0.8, about 69.8. The sizes are read from the
    // buttons, so new artwork does not break the test.
    const float dx = (set.width + 10) * s * 0.8f, dy = (set.height + 10) * s * 0.8f;
    // Half the picture plus a margin of 10 keeps the whole button inside the corner. With a
    // picture of 100 x 100 this is about 38.1 from the left edge and 38.1 below the safe top.
    const Vec2 home((set.width / 2 + 10) * 0.8f * s, 960 - 44 - (set.height / 2 + 10) * 0.8f * s);
    EXPECT_NEAR(bar->getColumnDx(), dx, kTolerance);
    EXPECT_NEAR(bar->getColumnDy(), dy, kTolerance);
    expectAt(bar->getSetMenu(), home, "settings menu");
    expectAt(bar->getNextButton(), Vec2(540 - (next.width / 2 + 10) * 0.8f * s, 960 - 44 - (next.height / 2 + 10) * 0.8f * s),
             "next");
    // The last button pulses like next, mirrored.
    EXPECT_LT(bar->getLastButton()->getScaleX(), 0);
    // Both scales are read in the same frame, so they must match in size at whatever point the
    // pulse has reached.
    EXPECT_FLOAT_EQ(-bar->getLastButton()->getScaleX(), bar->getLastButton()->getScaleY());

    // Folded: the map button under the settings button, more games under that.
    EXPECT_FALSE(bar->isUnfolded());
    expectAt(bar->getMapButton(), Vec2(0, -dy), "folded map");
    EXPECT_TRUE(bar->getMapButton()->isVisible());
    EXPECT_FALSE(bar->getHomeButton()->isVisible());
    // More games is placed from the bar and not from the settings button, hence the added home
    // position. Two steps down clear the settings and the map button, and 20 more sets it apart.
    expectAt(bar->getMoreGamesBtn(), Vec2(home.x, home.y - (2 * dy + 20)), "folded more games");

    tapSettings(game);
    game.wait(0.5);
    EXPECT_TRUE(bar->isUnfolded());
    expectAt(bar->getHomeButton(), Vec2(dx, 0), "home");
    expectAt(bar->getMusicOnButton(), Vec2(0, -dy), "music");
    expectAt(bar->getSaveButton(), Vec2(0, -2 * dy), "save");
    expectAt(bar->getCommonButton(), Vec2(0, -3 * dy), "common");
    expectAt(bar->getMapButton(), Vec2(0, -4 * dy), "map");
    // Four buttons now hang below settings (music, save, common, map), so more games moves from
    // two steps down to five to stay under the last one.
    expectAt(bar->getMoreGamesBtn(), Vec2(home.x, home.y - (5 * dy + 20)), "unfolded more games");
    for (auto* button : {bar->getHomeButton(), bar->getSaveButton(), bar->getCommonButton(), bar->getMapButton()})
        EXPECT_FLOAT_EQ(button->getRotation(), 0);
}

TEST(ButtonLayer, EachScreenShowsItsButtons) {
    GameHarness game;
    ButtonLayer* bar = ButtonLayer::getInstance();
    // The counter is a child of the scene and not of the bar, so hiding the bar does not hide it;
    // both have to be checked on each screen.
    engine::Node* counter = engine::Director::getInstance()->getRunningScene()->getChildByName("zhuui_view");
    EXPECT_FALSE(bar->isVisible()) << "logo";
    EXPECT_FALSE(counter->isVisible()) << "logo";

    goTo(game, SCENE_DITU);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(counter->isVisible());
    EXPECT_FALSE(bar->getNextButton()->isVisible());
    EXPECT_FALSE(bar->getMapButton()->isVisible());
    // With the map button hidden, the folded column is one step shorter: more games sits at dy +
    // 20 below settings instead of 2 * dy + 20.
    const float dy = bar->getColumnDy();
    expectAt(bar->getMoreGamesBtn(), Vec2(bar->getSetHomePosition().x, bar->getSetHomePosition().y - (dy + 20)),
             "one step higher on the map");

    goTo(game, SCENE_HOME);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(counter->isVisible());
}

TEST(ButtonLayer, WithSoundOffAtStartTheColumnShowsTheMusicOffButton) {
    GameHarness::Options options;
    // The setting has to be in place before the harness starts the game, because the test is about
    // the state the bar takes up at start.
    options.settingsJson =
        R"({"format": "mv-settings", "version": 1, "values": {"sound_flag": {"type": "bool", "value": false}}})";
    GameHarness game(options);
    goTo(game, SCENE_XINGLI);
    ButtonLayer* bar = ButtonLayer::getInstance();
    tapSettings(game);
    game.wait(0.5);
    EXPECT_TRUE(bar->getMusicOffButton()->isVisible());
    EXPECT_FALSE(bar->getMusicOnButton()->isVisible());

    // Pressing it switches sound on and shows the other button.
    const Vec2 at = game.session().windowCentreOf(bar->getMusicOffButton());
    // No wait follows the tap: the flag and the swap of the two buttons must both be done by the
    // time it returns.
    game.tap(at.x, at.y);
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_TRUE(bar->getMusicOnButton()->isVisible());
    EXPECT_FALSE(bar->getMusicOffButton()->isVisible());
}

TEST(ButtonLayer, ATapOutsideTheOpenColumnOnlyFoldsIt) {
    GameHarness game;
    goTo(game, SCENE_XINGLI);
    int reached = 0;
    // The probe counts the touches that get past the game's own listeners. It returns false so
    // that it never claims one and cannot change what it measures.
    auto* probe = engine::EventListenerTouchOneByOne::create();
    probe->onTouchBegan = [&](engine::Touch*, engine::Event*) { ++reached; return false; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(probe, 1);

    game.tap(270, 600);
    EXPECT_EQ(reached, 1) << "a folded column lets taps through";

    tapSettings(game);
    // The count stays at 1 because the settings button takes this tap itself; the probe sees only
    // what the bar leaves over.
    EXPECT_EQ(reached, 1);
    game.wait(0.5);
    game.tap(270, 600);
    EXPECT_EQ(reached, 1) << "the tap that folds reaches nothing else";
    game.wait(0.5);
    EXPECT_FALSE(ButtonLayer::getInstance()->isUnfolded());
    EXPECT_FALSE(ButtonLayer::getInstance()->getHomeButton()->isVisible());
    // The same point again, now with the column folded, so the bar must have stopped catching taps
    // outside it.
    game.tap(270, 600);
    EXPECT_EQ(reached, 2);
    // The callback refers to the local counter, which is destroyed before the harness, so the
    // listener has to be removed first.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(probe);
}

TEST(ButtonLayer, ADragSlidesTheCornerButtonsOutAndBack) {
    GameHarness game;
    goTo(game, SCENE_XINGLI);
    ButtonLayer* bar = ButtonLayer::getInstance();
    const Vec2 home = bar->getSetHomePosition();
    const float moreGamesY = bar->getMoreGamesBtn()->getPositionY();
    // Far enough to leave the window: 400 * 0.793 is about 317, while the settings button rests
    // close to the left edge.
    const float away = 400 * smallScale();

    bar->onDropStartAction();
    game.wait(0.3);
    expectAt(bar->getSetMenu(), Vec2(home.x - away, home.y), "settings out");
    // The next button slides through its menu, which rests at (0, 0) while the button inside holds
    // the corner position. It leaves to the right, the settings menu and more games to the left.
    expectAt(bar->getNextMenu(), Vec2(away, 0), "next out");
    expectAt(bar->getMoreGamesBtn(), Vec2(home.x - away, moreGamesY), "more games out");

    bar->onDropEndAction();
    game.wait(0.3);
    // The way back must end exactly at the starting places; a remainder would add up with every
    // drag.
    expectAt(bar->getSetMenu(), home, "settings back");
    expectAt(bar->getNextMenu(), Vec2(0, 0), "next back");
    expectAt(bar->getMoreGamesBtn(), Vec2(home.x, moreGamesY), "more games back");
}

TEST(ButtonLayer, ShowingTheNextButtonSparklesOnlyWhenItWasHidden) {
    GameHarness game;
    goTo(game, SCENE_XINGLI);
    ButtonLayer* bar = ButtonLayer::getInstance();
    bar->setNextVisible(true);  // as a screen shows it when its stage is done
    // Counted after the first call, since that one may itself have played the sound. From here on
    // only a change from hidden to shown may add to the count.
    const std::size_t before = platformtest::effectTimes(game, "chuxian.mp3").size();
    bar->setNextVisible(true);  // shown already
    EXPECT_EQ(platformtest::effectTimes(game, "chuxian.mp3").size(), before);
    bar->setNextVisible(false);
    EXPECT_FALSE(bar->getNextButton()->isVisible());
    bar->setNextVisible(true);
    EXPECT_TRUE(bar->getNextButton()->isVisible());
    EXPECT_EQ(platformtest::effectTimes(game, "chuxian.mp3").size(), before + 1);
}

TEST(ButtonLayer, ButtonsLeadToTheirScreensAndPages) {
    GameHarness::Options options;
    options.platform = {{"showCommon", nullptr}, {"hideBanner", nullptr}};
    GameHarness game(options);
    goTo(game, SCENE_XINGLI);
    ButtonLayer* bar = ButtonLayer::getInstance();
    bar->setNextVisible(true);  // the stage is done
    const Vec2 next = game.session().windowCentreOf(bar->getNextButton());
    game.tap(next.x, next.y);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_DITU) << "next leads to the map";
    // Longer than the 3 s a switch spends behind the curtain, which swallows touches; an earlier
    // tap on settings would be lost.
    game.wait(3.5);

    tapSettings(game);
    game.wait(0.5);
    // The banner has already been hidden at least once, on the logo screen, so only the increase
    // caused by the photo counts.
    const int hides = game.platform().callCount("hideBanner");
    Vec2 at = game.session().windowCentreOf(bar->getCommonButton());
    game.tap(at.x, at.y);
    EXPECT_EQ(game.platform().callCount("showCommon"), 1);
    at = game.session().windowCentreOf(bar->getSaveButton());
    game.tap(at.x, at.y);
    EXPECT_EQ(game.platform().callCount("hideBanner"), hides + 1) << "the photo hides the banner";
    // The photo view is modal: close it; once it has slid out, the still open column works again.
    game.wait(0.6);
    ASSERT_TRUE(game.tapNode("close"));
    game.wait(0.6);
    EXPECT_TRUE(bar->getHomeButton()->isVisible());
    at = game.session().windowCentreOf(bar->getHomeButton());
    game.tap(at.x, at.y);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
}

}  // namespace
