// The four rest games of the flight, each opened on a rest tray the way the rest service opens
// them, played through real touches: the blanket's two taps, the eye mask's cotton balls, the
// headphones' dial and meter window, the pillow's pump; each ends by closing itself and marking its
// item done on the tray. Screenshots of each game go to $MV_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "game/platform/PlatformTestUtil.h"
#include "support/GameHarness.h"
#include "travel/FeiXingXiuXiErJiView.h"
#include "travel/FeiXingXiuXiTanZiView.h"
#include "travel/FeiXingXiuXiUZhenView.h"
#include "travel/FeiXingXiuXiView.h"
#include "travel/FeiXingXiuXiYanZhaoView.h"

namespace {

using engine::Node;
using engine::Vec2;

// A game on a rest tray that stands on the running scene, with the home screen behind.
struct GameOnTray {
    // `make` creates the game once the home screen is there (views are autoreleased at each frame).
    GameOnTray(GameHarness& harness, const std::function<FeiXingXiuXiBaseView*()>& make) : game(harness) {
        platformtest::reachHome(game);
        view = make();
        held = view;
        FeiXingXiuXiBaseView* popup = view;
        tray = FeiXingXiuXiView::create();
        engine::Director::getInstance()->getRunningScene()->addChild(tray);
        tray->addSUINode(popup);
        game.wait(0.6);  // the popup grows in
    }
    Node* node(const char* name) const { return view->getUINode()->findDescendantByName(name); }
    void tap(Node* node) {
        const Vec2 at = game.session().windowCentreOf(node);
        game.tap(at.x, at.y);
        game.frames(1);
    }
    bool isOpen() const { return view->getParent() == tray; }
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("MV_SHOT_DIR")) game.session().saveFrame(std::string(dir) + "/" + name);
    }

    GameHarness& game;
    FeiXingXiuXiBaseView* view = nullptr;
    engine::RefPtr<FeiXingXiuXiBaseView> held;  // the test looks at the game after it has closed
    FeiXingXiuXiView* tray = nullptr;
};

// Within a second of the finish: 2 s of sparkle and the 0.5 s shrink, then the tray has the item done.
void expectClosesAndCounts(GameOnTray& play, const char* item) {
    EXPECT_FALSE(play.tray->isDone(item));
    play.game.wait(1);
    EXPECT_TRUE(play.isOpen()) << "still open during the sparkle";
    play.game.wait(2.5);
    EXPECT_FALSE(play.isOpen());
    EXPECT_TRUE(play.tray->isDone(item));
}

TEST(FeiXingXiuXiGames, TheBlanketOpensInTwoTaps) {
    GameHarness game;
    GameOnTray play(game, FeiXingXiuXiTanZiView::create);
    EXPECT_FALSE(play.node("maotan2")->isVisible());
    play.shot("rest_blanket.png");
    play.tap(play.node("kuang"));  // not the blanket: nothing
    EXPECT_EQ(play.node("maotan1")->getOpacity(), 255);
    play.tap(play.node("maotan1"));
    EXPECT_EQ(platformtest::effectTimes(game, "r_3/dianji.mp3").size(), 1u);
    game.wait(0.6);
    EXPECT_EQ(play.node("maotan1")->getOpacity(), 0);
    EXPECT_EQ(play.node("maotan2")->getOpacity(), 255);
    play.tap(play.node("maotan2"));
    game.wait(0.6);
    EXPECT_EQ(play.node("maotan3")->getOpacity(), 255);
    play.shot("rest_blanket_done.png");
    expectClosesAndCounts(play, "maotan");
}

TEST(FeiXingXiuXiGames, TheEyeMaskFillsWithEveryCottonBall) {
    GameHarness game;
    GameOnTray play(game, FeiXingXiuXiYanZhaoView::create);
    Node* mask = play.node("yanzhao");
    Node* cover = play.node("yanzhao_ping");
    const auto pieces = play.node("mianhua")->getChildren();
    ASSERT_EQ(pieces.size(), 4u);

    // Released beside the mask: the ball flies back and can be used again.
    game.session().touchDown(game.session().windowCentreOf(pieces[0]).x, game.session().windowCentreOf(pieces[0]).y);
    game.frames(2);
    game.session().touchMove(20, 20);
    game.frames(1);
    game.session().touchUp(20, 20);
    game.wait(0.5);
    EXPECT_EQ(pieces[0]->getOpacity(), 255);
    EXPECT_EQ(mask->getOpacity(), 0);

    const int expected[] = {63, 126, 189, 252};
    for (int i = 0; i < 4; ++i) {
        const Vec2 from = game.session().windowCentreOf(pieces[i]);
        game.session().touchDown(from.x, from.y);
        game.frames(40);  // the copy swings upright
        // Move so that the copy's centre (0.3 of its size up-left of the finger) lies on the cover.
        const engine::Sprite* copy = play.view->getDropingView();
        ASSERT_NE(copy, nullptr);
        const Vec2 target = game.session().windowCentreOf(cover);
        const float dx = 0.3f * copy->getContentSize().width * copy->getScaleX();
        const float dy = 0.3f * copy->getContentSize().height * copy->getScaleY();
        game.session().touchMove(target.x + dx, target.y + dy);
        game.frames(1);
        EXPECT_EQ(pieces[i]->getOpacity(), 0) << "ball " << i << " is used while the finger still moves";
        EXPECT_EQ(mask->getOpacity(), expected[i]);
        game.session().touchUp(target.x + dx, target.y + dy);
        game.wait(0.5);
        if (i < 3) {
            EXPECT_TRUE(play.isOpen());
        }
    }
    play.shot("rest_eyemask_done.png");
    expectClosesAndCounts(play, "yanzhao");
}

TEST(FeiXingXiuXiGames, TheHeadphoneDialTakesExactlyTwoTaps) {
    GameHarness game;
    GameOnTray play(game, FeiXingXiuXiErJiView::create);
    Node* knob = play.node("tai");
    Node* meter = play.node("jindu");
    EXPECT_FALSE(meter->isVisible());
    play.tap(knob);
    EXPECT_FLOAT_EQ(knob->getRotation(), 150);
    EXPECT_FALSE(meter->isVisible());
    play.tap(knob);
    EXPECT_FLOAT_EQ(knob->getRotation(), 270);
    EXPECT_TRUE(meter->isVisible());
    play.tap(knob);  // a third tap is ignored
    EXPECT_FLOAT_EQ(knob->getRotation(), 270);
    EXPECT_EQ(platformtest::effectTimes(game, "r_3/dianji.mp3").size(), 2u);
    game.wait(1);
    play.shot("rest_headphones.png");
}

TEST(FeiXingXiuXiGames, TheHeadphoneMeterCountsAtBothEndsOfItsWindow) {
    struct Case { float x; bool wins; };
    for (const Case& c : {Case{109.5f, false}, Case{110, true}, Case{209, true}, Case{209.5f, false}, Case{23, false}}) {
        SCOPED_TRACE(c.x);
        GameHarness game;
        GameOnTray play(game, FeiXingXiuXiErJiView::create);
        play.tap(play.node("tai"));
        play.tap(play.node("tai"));
        game.wait(0.4);
        Node* marker = play.node("bar");
        marker->stopAllActions();
        marker->setPositionX(c.x);
        const std::size_t warnings = platformtest::effectTimes(game, "cuowutishi.mp3").size();
        game.tap(10, 10);  // anywhere
        game.frames(1);
        if (c.wins) {
            EXPECT_EQ(play.node("jindu")->getOpacity(), 254);
            expectClosesAndCounts(play, "erji");
        } else {
            EXPECT_EQ(platformtest::effectTimes(game, "cuowutishi.mp3").size(), warnings + 1);
            EXPECT_EQ(play.node("jindu")->getOpacity(), 255);
            game.wait(3);
            EXPECT_TRUE(play.isOpen());
        }
    }
}

TEST(FeiXingXiuXiGames, TheMarkerRunsToAndFroUntilItIsCaught) {
    GameHarness game;
    GameOnTray play(game, FeiXingXiuXiErJiView::create);
    play.tap(play.node("tai"));
    play.tap(play.node("tai"));
    Node* marker = play.node("bar");
    game.wait(2);
    EXPECT_NEAR(marker->getPositionX(), 303, 3);  // 140 units a second: 2.3 a frame
    game.wait(2);
    EXPECT_NEAR(marker->getPositionX(), 23, 3);
    game.wait(1);  // on its way back, in the middle of the window
    EXPECT_NEAR(marker->getPositionX(), 163, 3);
    game.tap(10, 10);
    game.frames(1);
    const float caught = marker->getPositionX();
    game.wait(1);
    EXPECT_FLOAT_EQ(marker->getPositionX(), caught);
}

TEST(FeiXingXiuXiGames, ThePumpFillsThePillowInThreeStrokes) {
    GameHarness game;
    GameOnTray play(game, FeiXingXiuXiUZhenView::create);
    EXPECT_EQ(play.node("uzhen2")->getOpacity(), 0);
    play.tap(play.node("daqitong"));
    play.tap(play.node("daqitong"));  // once only
    game.wait(1.9);
    EXPECT_EQ(platformtest::effectTimes(game, "r_3/daqi.mp3").size(), 3u);
    EXPECT_EQ(play.node("uzhen1")->getOpacity(), 0);
    EXPECT_EQ(play.node("uzhen2")->getOpacity(), 255);
    play.shot("rest_pillow_done.png");
    game.wait(0.5);  // the sparkle on "daqi"
    expectClosesAndCounts(play, "uzhen");
    // The pillow on the tray is full now.
    auto* picture = dynamic_cast<engine::Sprite*>(play.tray->getUINode()->findDescendantByName("tool")
                                                      ->getChildByName("uzhen")->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->getTexture()->getPath().find("r_gongjuleibie_4.png"), std::string::npos);
}

}  // namespace
