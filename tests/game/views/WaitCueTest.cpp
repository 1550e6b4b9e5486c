// The waiting cue through the real game: wherever a stage waits for one particular touch, a hand
// comes after a 3 s pause without it, inside the window and on what to touch, and goes at the
// touch. Bubbles, the letter, the checklist, the zipper traces, the packing, the next button at a
// stage's end, the dress-up bubble and the seat belts.
#include <gtest/gtest.h>

#include <string>

#include "dressup/ZhuangBanView.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/makeup/MakeupTestUtil.h"
#include "game/travel/FeiXingTestUtil.h"
#include "game/travel/XingLiTestUtil.h"
#include "platform/RewardVideoFailView.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"
#include "shell/UiLayer.h"
#include "views/HeadManager.h"

namespace {

using engine::Node;
using engine::Vec2;

GameHarness::Options english() {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "2"}};
    return options;
}

// The hand of the waiting cue, or null while none is shown.
engine::Sprite* cueHand() {
    Node* holder = EffectLayer::getInstance()->getChildByName("wait_head");
    return holder && holder->getChildrenCount() ? dynamic_cast<engine::Sprite*>(holder->getChildren()[0]) : nullptr;
}

bool inWindow(const engine::Sprite* hand) {
    const engine::Rect box = hand->getBoundingBox();
    const Vec2 a = hand->getParent()->convertToWorldSpace(box.origin);
    const Vec2 b = hand->getParent()->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return std::min(a.x, b.x) >= -0.5f && std::min(a.y, b.y) >= -0.5f && std::max(a.x, b.x) <= win.width + 0.5f &&
           std::max(a.y, b.y) <= win.height + 0.5f;
}

bool touches(const Node* target, const Vec2& world) {
    const Vec2 local = target->getParent()->convertToNodeSpace(world);
    return target->getBoundingBox().containsPoint(local);
}

// From the moment the game starts waiting: nothing for just under 3 s, then the tapping hand,
// inside the window, its fingertip on `target`.
void expectTapCue(GameHarness& game, Node* target, const char* where) {
    SCOPED_TRACE(where);
    game.wait(2.8);
    EXPECT_EQ(cueHand(), nullptr) << "too early";
    game.wait(0.3);
    engine::Sprite* hand = cueHand();
    ASSERT_NE(hand, nullptr) << "no hand after the pause";
    EXPECT_TRUE(inWindow(hand));
    EXPECT_TRUE(touches(target, hand->getParent()->convertToWorldSpace(hand->getPosition())));
    EXPECT_EQ(hand->getFileName(), "head_click1.png");
}

// Taps `target` and checks the cue has gone by the next frame.
void tapAndExpectGone(GameHarness& game, Node* target, const char* where) {
    SCOPED_TRACE(where);
    const Vec2 at = game.session().windowCentreOf(target);
    game.tap(at.x, at.y);
    game.frames(1);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("wait_head"), nullptr);
}

bool waitUntil(GameHarness& game, const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < seconds * 60 && !done(); ++frame) game.frames(1);
    return done();
}

TEST(WaitingCue, TheLuggageStoryPointsAtEachBubbleTheLetterAndTheChecklist) {
    using namespace xinglitest;
    GameHarness game(english());
    XingLiView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    Node* bubble = view->findUINode("duihua");
    ASSERT_TRUE(waitUntil(game, [&] { return HeadManager::isTappable(bubble); }, 4));
    expectTapCue(game, bubble, "first bubble");
    tapAndExpectGone(game, bubble, "first bubble");

    // The envelope has its tap hint from the start; the letter gets the cue.
    ASSERT_EQ(view->getStep(), XINGLI_LETTER);
    ASSERT_NE(game.node("click_head"), nullptr);
    tapNode(game, view->findUINode("xinfeng"));
    Node* letter = game.node("xin");
    ASSERT_NE(letter, nullptr);
    expectTapCue(game, letter, "letter");
    tapAndExpectGone(game, letter, "letter");

    ASSERT_TRUE(waitForStep(game, view, XINGLI_TALK2, 3));
    ASSERT_TRUE(waitUntil(game, [&] { return HeadManager::isTappable(bubble); }, 1));
    expectTapCue(game, bubble, "second bubble");
    tapAndExpectGone(game, bubble, "second bubble");
    tapNode(game, view->findUINode("ren/qingdan"));
    Node* list = popupList(view);
    ASSERT_NE(list, nullptr);
    expectTapCue(game, list, "checklist");
    tapAndExpectGone(game, list, "checklist");
}

TEST(WaitingCue, TheZipperShowsItsWayAndThePackingWhereAnItemFits) {
    using namespace xinglitest;
    GameHarness game(english());
    XingLiView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    playToUnzip(game, view);
    const std::vector<Node*>& dots = view->findUINode("jindu")->getChildren();
    // The path shows: the dots to trace are faint, not invisible.
    for (Node* dot : dots) EXPECT_GE(dot->getOpacity(), 60);
    for (Node* dot : dots) EXPECT_LT(dot->getOpacity(), 255);

    // After the pause a hand walks from the first dot along the next ones, in the trace's direction.
    game.wait(2.95);  // the cue starts once the trace has grown (0.3 s), and 0.4 s have passed
    engine::Sprite* hand = cueHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getFileName(), "head_move.png");
    auto handAt = [&] { return hand->getParent()->convertToWorldSpace(hand->getPosition()); };
    auto dotAt = [&](int i) { return dots[i]->getParent()->convertToWorldSpace(dots[i]->getPosition()); };
    game.frames(1);
    EXPECT_LT(handAt().distance(dotAt(0)), dotAt(0).distance(dotAt(3)));
    game.wait(0.8);
    EXPECT_LT(handAt().distance(dotAt(3)), handAt().distance(dotAt(0)));

    // Tracing half the way removes it; after the next pause it walks on from the first unlit dot.
    traceDots(game, view, 0, 7);
    EXPECT_EQ(cueHand(), nullptr);
    game.wait(3.05);
    hand = cueHand();
    ASSERT_NE(hand, nullptr);
    game.frames(1);
    EXPECT_LT(handAt().distance(dotAt(8)), dotAt(8).distance(dotAt(9))) << "it starts at the first dot left to trace";

    traceDots(game, view, 8, static_cast<int>(dots.size()) - 1);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_PACK1, 3.5));
    // The first item packed takes the first-layer hint away; after a pause the cue slides an item
    // that still fits from the shelf into the case, and goes when a drag starts.
    packItem(game, view, 5, 1, 1);
    EXPECT_EQ(game.node("move_head"), nullptr);
    game.wait(2.9);
    hand = cueHand();
    ASSERT_NE(hand, nullptr);
    Node* shelfFirst = shelfItem(view, 1);
    const Vec2 from = game.session().windowCentreOf(shelfFirst);
    game.down(from.x, from.y);
    game.frames(2);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("wait_head"), nullptr);
    game.up(from.x, from.y);
    game.wait(0.5);
}

TEST(WaitingCue, TheNextButtonIsPointedAtWhenTheLuggageStageHasEnded) {
    using namespace xinglitest;
    GameHarness game(english());
    XingLiView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_TALK1, 3));
    game.wait(0.5);  // the bubble has grown (and has its own cue)
    view->changeStep(XINGLI_END);
    Node* next = ButtonLayer::getInstance()->getNextButton();
    ASSERT_TRUE(next->isVisible());
    expectTapCue(game, next, "next");
    tapAndExpectGone(game, next, "next");
}

TEST(WaitingCue, TheMakeupBubbleAndTheDressUpBubbleAndItsNext) {
    GameHarness game(english());
    HuaZhuangView* makeup = makeuptest::reachScreen(game);
    ASSERT_NE(makeup, nullptr);
    Node* bubble = makeuptest::bubble(makeup);
    ASSERT_TRUE(waitUntil(game, [&] { return HeadManager::isTappable(bubble); }, 4));
    expectTapCue(game, bubble, "makeup bubble");
    tapAndExpectGone(game, bubble, "makeup bubble");

    ScreenManager::getInstance()->changeScene(SCENE_ZHUANGBAN, false);
    game.wait(0.5);
    auto* dressUp = dynamic_cast<ZhuangBanView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(dressUp, nullptr);
    Node* next = ButtonLayer::getInstance()->getNextButton();
    ButtonLayer::getInstance()->onNext(nullptr);
    Node* dressBubble = dressUp->getUINode()->getChildByName("duihua");
    ASSERT_TRUE(waitUntil(game, [&] { return HeadManager::isTappable(dressBubble); }, 1));
    expectTapCue(game, dressBubble, "dress-up bubble");
    tapAndExpectGone(game, dressBubble, "dress-up bubble");
    ASSERT_TRUE(waitUntil(game, [&] { return next->isVisible(); }, 1));
    expectTapCue(game, next, "dress-up next");
}

// A popup over the screen (here the "no video" one) holds the cue back; the pause starts again
// once it has closed.
TEST(WaitingCue, NoHandWhileAPopupCoversTheScreen) {
    GameHarness game(english());
    HuaZhuangView* makeup = makeuptest::reachScreen(game);
    ASSERT_NE(makeup, nullptr);
    Node* bubble = makeuptest::bubble(makeup);
    ASSERT_TRUE(waitUntil(game, [&] { return HeadManager::isTappable(bubble); }, 4));
    game.wait(3.5);
    ASSERT_NE(cueHand(), nullptr);
    RewardVideoFailView* popup = RewardVideoFailView::create();
    UiLayer::getInstance()->addChild(popup);
    game.wait(4);
    EXPECT_EQ(cueHand(), nullptr);
    popup->removeFromParent();
    expectTapCue(game, bubble, "after the popup");
}

TEST(WaitingCue, TheFlightLineAndEachSeatBeltStillOpen) {
    using namespace flighttest;
    GameHarness game(english());
    FeiXingView* view = reachFlight(game);
    ASSERT_NE(view, nullptr);
    FeiXingDuiHuaView* line = nullptr;
    ASSERT_TRUE(waitUntil(game, [&] { return (line = childOfType<FeiXingDuiHuaView>()) != nullptr; }, 3));
    Node* bubble = line->getUINode()->getChildByName("duihua");
    ASSERT_TRUE(waitUntil(game, [&] { return HeadManager::isTappable(bubble); }, 3));
    expectTapCue(game, bubble, "flight line");
    tapAndExpectGone(game, bubble, "flight line");

    // The belts, reached directly: the hand points at the first hint still up, goes while its
    // popup is open, and comes back for the next seat.
    ASSERT_TRUE(waitUntil(game, [] { return childOfType<FeiXingDuiHuaView>() == nullptr; }, 3));
    view->changeStep(FEIXING_BELTS);
    const std::vector<int> seats = openBeltSeats();
    ASSERT_GE(seats.size(), 2u);
    Node* hints = view->getUIChild("anquandai_tishi");
    game.wait(2.8);
    EXPECT_EQ(cueHand(), nullptr);
    game.wait(0.3);
    engine::Sprite* hand = cueHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(inWindow(hand));
    EXPECT_TRUE(touches(childTagged(hints, seats[0]), hand->getParent()->convertToWorldSpace(hand->getPosition())));
    buckle(game, seats[0]);
    game.wait(3.1);
    hand = cueHand();
    ASSERT_NE(hand, nullptr) << "the cue comes back for the next belt";
    EXPECT_TRUE(touches(childTagged(hints, seats[1]), hand->getParent()->convertToWorldSpace(hand->getPosition())));
    tapAt(game, view->getSeat(seats[1]));
    game.frames(1);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("wait_head"), nullptr);

    // A result card waits for its tap too.
    FeiXingAnQuanDaiView* belt = childOfType<FeiXingAnQuanDaiView>();
    ASSERT_NE(belt, nullptr);
    belt->removeFromParent();
    view->changeStep(FEIXING_RESULT2);
    FeiXingJieGuoView* result = childOfType<FeiXingJieGuoView>();
    ASSERT_NE(result, nullptr);
    Node* card = result->getUINode()->getChildren().front();
    expectTapCue(game, card, "result card");
    tapAndExpectGone(game, card, "result card");
}

TEST(WaitingCue, TheShopkeepersTwoBubbles) {
    GameHarness game(english());
    platformtest::reachHome(game);
    ScreenManager::getInstance()->changeScene(SCENE_GOUWU, true);
    Node* bubble = nullptr;
    ASSERT_TRUE(waitUntil(game, [&] { return (bubble = game.node("duihua")) && HeadManager::isTappable(bubble); }, 8));
    expectTapCue(game, bubble, "first shop bubble");
    tapAndExpectGone(game, bubble, "first shop bubble");
    ASSERT_TRUE(waitUntil(game, [&] { return HeadManager::isTappable(bubble); }, 2));
    expectTapCue(game, bubble, "second shop bubble");
    tapAndExpectGone(game, bubble, "second shop bubble");
}

}  // namespace
