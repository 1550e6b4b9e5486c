// The makeup screen, played through the real game: the bubble that can be tapped only once it has
// grown, the panel's arrival with the next button, what every entry puts on the girl, and leaving
// at once with an unpainted face.
#include <gtest/gtest.h>

#include "MakeupTestUtil.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/ButtonLayer.h"
#include "state/DataManager.h"

namespace {

using makeuptest::bubble;
using makeuptest::reachScreen;
using makeuptest::tapAt;

// The cast yields null for a null node as well as for a node that is no sprite, so both give an
// empty string and a path comparison then fails as an ordinary expectation instead of crashing.
std::string fileOf(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? sprite->getFileName() : "";
}

TEST(HuaZhuangView, BubbleGrowsAfterOneAndAHalfSecondsAndOnlyItsFullyGrownTapBringsTheTools) {
    GameHarness game;
    HuaZhuangView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    HuaZhuangToolView* panel = view->getToolView();
    engine::Node* duihua = bubble(view);
    EXPECT_FALSE(duihua->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(view->getListView()->isVisible());
    EXPECT_FALSE(ButtonLayer::getInstance()->getNextButton()->isVisible());

    game.wait(1.5 + 0.1);  // the bubble is growing: it looks tappable but is not
    ASSERT_TRUE(duihua->isVisible());
    // Opacity doubles as the tappable flag: 254 while the bubble ignores taps, 255 once it accepts
    // them. openPanel polls for the same 255.
    EXPECT_EQ(duihua->getOpacity(), 254);
    // Counts are compared with one taken just before the tap, so sounds played on the way to this
    // screen do not matter.
    const int clicksBefore = game.soundCount("effect");
    tapAt(game, duihua);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(game.soundCount("effect"), clicksBefore) << "an ignored tap makes no sound";

    game.wait(0.3);
    EXPECT_EQ(duihua->getOpacity(), 255);
    EXPECT_FLOAT_EQ(duihua->getScale(), 1.0f);
    tapAt(game, duihua);
    // The accepted tap puts the opacity back to the value of an untappable bubble.
    EXPECT_EQ(duihua->getOpacity(), 254);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(ButtonLayer::getInstance()->getNextButton()->isVisible());
    // This must be checked before any further wait, because half a second later the panel already
    // rests at 0.
    EXPECT_LT(panel->getPositionY(), 0) << "the panel flies up from below";
    game.wait(0.5);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 0);
    EXPECT_FLOAT_EQ(duihua->getScale(), 0.0f);

    // The bubble does not come back: a tap where it was reaches nothing.
    game.wait(2.4);
    const int clicks = game.soundCount("effect");
    // The bubble is scaled to 0 by now. Its position is in its parent's space, so converting
    // through the parent gives the old spot whatever the scale is.
    const engine::Vec2 where = game.session().toWindow(duihua->getParent()->convertToWorldSpace(duihua->getPosition()));
    game.tap(where.x, where.y);
    EXPECT_EQ(game.soundCount("effect"), clicks);
}

TEST(HuaZhuangView, EveryEntryPutsHairOneOnAndTakesEarringsAndHatOffButKeepsTheColours) {
    GameHarness game;
    platformtest::reachHome(game);
    DataManager* data = DataManager::getInstance();
    // These are set between home and the entry, which is why reachScreen is not used here: the
    // entry must find values to overwrite (5 becomes 1, 3 and 2 become 0) and colours to leave
    // alone.
    data->setZhuangBanTouFa(5);
    data->setZhuangBanErHuan(3);
    data->setZhuangBanMaoZi(2);
    data->setHuaZhuangKouHong(7);
    data->setHuaZhuangYanJing(4);
    ScreenManager::getInstance()->changeScene(SCENE_HUAZHUANG, true);
    game.wait(1.4);
    HuaZhuangView* view = makeuptest::screen();
    ASSERT_NE(view, nullptr);

    EXPECT_EQ(data->getZhuangBanTouFa(), 1);
    EXPECT_EQ(data->getZhuangBanErHuan(), 0);
    EXPECT_EQ(data->getZhuangBanMaoZi(), 0);
    EXPECT_EQ(data->getHuaZhuangKouHong(), 7);
    EXPECT_EQ(data->getHuaZhuangYanJing(), 4);
    engine::Node* girl = view->getUINode()->getChildByName("nv");
    // Two nodes together show the hair, so both file names must carry the number 1.
    EXPECT_EQ(fileOf(girl->getChildByName("toufa")), "r_2/huazhuang/ren/r_toufaqian_1.png");
    EXPECT_EQ(fileOf(girl->getChildByName("toufa_hou")), "r_2/huazhuang/ren/r_toufahou_1.png");
    EXPECT_EQ(fileOf(girl->getChildByName("erhuan")), "r_2/huazhuang/ren/r_erzhui_0.png");
    EXPECT_EQ(fileOf(girl->getChildByName("maozi")), "r_2/huazhuang/ren/r_maozi_0.png");
    // The face shows its scene file's parts: the lipstick is chosen, not painted.
    EXPECT_EQ(fileOf(makeuptest::facePart(view, "kouhong")), "r_2/huazhuang/ren/r_kouhongcs.png");
}

TEST(HuaZhuangView, ViewClaimsNoTouchButTheGrownBubble) {
    GameHarness game;
    HuaZhuangView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    // Two seconds is past the 1.9 s after which the first test finds the bubble at opacity 255; an
    // earlier touch on it would be refused.
    game.wait(2);
    engine::Node* face = view->getUINode()->getChildByName("nv")->getChildByName("face");
    // The point is in the face's own space and goes straight to onTouchBegan, so the result is the
    // view's own answer and not that of another node.
    const engine::Vec2 onFace = face->convertToWorldSpace(engine::Vec2(100, 100));
    EXPECT_FALSE(view->onTouchBegan(engine::Touch::create(0, onFace), nullptr));
    const engine::Size size = bubble(view)->getContentSize();
    // Half the content size is the centre in the node's own space, wherever its anchor point lies.
    const engine::Vec2 onBubble = bubble(view)->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    EXPECT_TRUE(view->onTouchBegan(engine::Touch::create(0, onBubble), nullptr));
    EXPECT_EQ(view->getClickNode(), bubble(view));
}

TEST(HuaZhuangView, NextAtOnceCapturesTheUnpaintedFaceAndOpensTheDressUpScreen) {
    GameHarness game;
    HuaZhuangView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    makeuptest::openPanel(game, view);
    // Null here proves that the face found after the switch was captured by leaving.
    EXPECT_EQ(DataManager::getInstance()->getSaveFace(), nullptr);
    tapAt(game, ButtonLayer::getInstance()->getNextButton());
    // One frame is enough for the current scene to change; the capture is only checked after the
    // longer wait.
    game.frames(1);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_ZHUANGBAN);
    game.wait(1.5);
    EXPECT_NE(DataManager::getInstance()->getSaveFace(), nullptr);
    // Each canvas must still equal its file byte for byte, as no tool was used.
    for (const char* file : huaZhuangTables().exitCanvases) EXPECT_TRUE(makeuptest::unpainted(file)) << file;
}

}  // namespace
