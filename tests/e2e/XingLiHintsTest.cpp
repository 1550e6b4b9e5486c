// The luggage stage played by a child who waits at every point where the game waits for a touch:
// the readable script tests/e2e/scripts/xingli-hints.txt, run block by block, with a look at the
// hint at each point (the waiting cue on what to tap, the hand along the zipper or from an item to
// its place, the stage's own tap and move hints) and screenshots in /tmp/xingli-hints-*.png.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "e2e/ScriptBlocks.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/travel/XingLiTestUtil.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"

namespace {

using namespace xinglitest;

engine::Sprite* cueHand() {
    engine::Node* holder = EffectLayer::getInstance()->getChildByName("wait_head");
    return holder && holder->getChildrenCount() ? dynamic_cast<engine::Sprite*>(holder->getChildren()[0]) : nullptr;
}

engine::Vec2 tipOf(const engine::Sprite* hand) { return hand->getParent()->convertToWorldSpace(hand->getPosition()); }

bool inWindow(const engine::Vec2& point) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return point.x >= 0 && point.y >= 0 && point.x <= win.width && point.y <= win.height;
}

TEST(XingLiHints, AChildWhoWaitsIsShownEveryStepOfTheLuggage) {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "2"}};
    GameHarness game(options);

    // The tapping hand of the cue, its fingertip on the node.
    auto expectTapCueOn = [](engine::Node* target) {
        engine::Sprite* hand = cueHand();
        ASSERT_NE(hand, nullptr) << "no hand";
        EXPECT_EQ(hand->getFileName().rfind("head_click", 0), 0u) << hand->getFileName();
        ASSERT_NE(target, nullptr);
        const engine::Vec2 local = target->getParent()->convertToNodeSpace(tipOf(hand));
        EXPECT_TRUE(target->getBoundingBox().containsPoint(local)) << "the hand points beside it";
    };
    auto tapCueOn = [&](const char* path) { return [&, path] { expectTapCueOn(game.node(path)); }; };
    const std::map<std::string, std::function<void()>> checks = {
        {"tap-cue-on duihua", tapCueOn("duihua")},
        {"tap-cue-on xin", tapCueOn("xin")},
        {"tap-cue-on qingdan", [&] { expectTapCueOn(popupList(screen())); }},
        {"no-cue", [] { EXPECT_EQ(cueHand(), nullptr); }},
        {"click-hint", [&] { EXPECT_NE(game.node("click_head"), nullptr); }},
        {"move-hint", [&] { EXPECT_NE(game.node("move_head"), nullptr); }},
        {"path-cue",
         [] {
             engine::Sprite* hand = cueHand();
             ASSERT_NE(hand, nullptr);
             EXPECT_EQ(hand->getFileName(), "head_move.png");
             EXPECT_TRUE(inWindow(tipOf(hand)));
         }},
        {"next-cue",
         [&] {
             XingLiView* view = screen();
             ASSERT_NE(view, nullptr);
             EXPECT_EQ(view->getStep(), XINGLI_END);
             expectTapCueOn(ButtonLayer::getInstance()->getNextButton());
         }},
    };
    e2e::runScriptBlocks(game, MV_TEST_SOURCE_DIR "/tests/e2e/scripts/xingli-hints.txt", checks);
}

}  // namespace
