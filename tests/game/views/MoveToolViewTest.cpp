// MoveToolView: the opening scroll from the last page, the dots, one page per swipe, the strip
// that follows the finger and snaps back when a drag begins, and the silent background.
#include "views/MoveToolView.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/views/DemoPanels.h"
#include "game/views/ViewTestViews.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

struct Pages {
    GameHarness& game;
    DemoPagedToolView* panel = DemoPagedToolView::create();

    // Passing false for opened leaves initPage to the test, which can then watch the opening or
    // choose another start page. Otherwise the 2.4 s wait sees the opening through, at 0.4 s for
    // each of six pages.
    explicit Pages(GameHarness& g, bool opened = true) : game(g) {
        UiLayer::getInstance()->addChild(panel);
        game.frames(1);
        if (opened) {
            panel->initPage(false);
            game.wait(2.4);
        }
    }
    Node* strip() const { return panel->getToolNode(); }
    // Pages and tools both count from 1: tool(1, 2) finds "tool_1_2" inside "tool1". Both names
    // must exist, as the result of the first lookup is used unchecked.
    Node* tool(int page, int i) const {
        return strip()->getChildByName("tool" + std::to_string(page))->getChildByName(
            "tool_" + std::to_string(page) + "_" + std::to_string(i));
    }
    // The point depends on the current page and on where the strip stands, so it must be asked for
    // after the panel has settled.
    Vec2 bgPoint() const {
        // The strip's background between the first two tools.
        const Vec2 a = game.session().windowCentreOf(tool(panel->getCurrentPage(), 1));
        const Vec2 b = game.session().windowCentreOf(tool(panel->getCurrentPage(), 2));
        return (a + b) * 0.5f;
    }
    // The finger covers dx in four equal steps, 30 pixels a frame for dx = 120. The final wait
    // covers the 0.2 s snap, so callers read the strip at rest.
    void swipe(const Vec2& from, float dx) {
        game.down(from.x, from.y);
        for (int i = 1; i <= 4; ++i) {
            game.frames(1);
            game.move(from.x + dx * i / 4, from.y);
        }
        game.frames(1);
        game.up(from.x + dx, from.y);
        game.wait(0.2);
    }
};

}  // namespace

TEST(MoveToolViewPages, TheOpeningScrollsFromTheLastPageToTheFirstWithOneDotAPage) {
    GameHarness game;
    Pages pages(game, false);
    MoveToolView* panel = pages.panel;
    EXPECT_EQ(panel->getDropType(), TOOL_DROP_MOVE);
    panel->initPage(false);
    EXPECT_FLOAT_EQ(pages.strip()->getPositionX(), -5 * 680.0f) << "starts on page 6";
    // The scroll is linear over 144 frames, from -3400 to 0. After 72 frames half is left, -1700;
    // after 143 one frame's share is left, 3400 / 144 or about 23.6. The last step then shows that
    // it does not end early.
    game.frames(72);
    EXPECT_NEAR(pages.strip()->getPositionX(), -2.5f * 680, 0.01) << "halfway after 1.2 s: 0.4 s a page";
    game.frames(71);
    EXPECT_NEAR(pages.strip()->getPositionX(), -5 * 680.0f / 144, 0.01);
    game.frames(1);
    EXPECT_FLOAT_EQ(pages.strip()->getPositionX(), 0) << "on page 1 after 2.4 s";

    Node* dots = panel->getPageDots();
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->getParent(), panel->getUINode());
    ASSERT_EQ(dots->getChildrenCount(), 6u);
    // Dots stand one and a half widths apart. With a width of 20, s is 30: the row takes 180, the
    // first dot sits at 250 + 15 = 265 and the last at 415, whose middle is 340.
    const float s = 1.5f * dots->getChildren()[0]->getContentSize().width;
    for (int i = 1; i <= 6; ++i) {
        auto* dot = static_cast<Sprite*>(dots->getChildren()[std::size_t(i - 1)]);
        EXPECT_EQ(dot->getFileName(), i == 1 ? "common/page_c.png" : "common/page_n.png");
        EXPECT_FLOAT_EQ(dot->getPositionX(), (i - 1) * s + (680 - 6 * s) / 2 + s / 2);
        EXPECT_FLOAT_EQ(dot->getPositionY(), dot->getContentSize().height);
    }
    EXPECT_FLOAT_EQ((dots->getChildren()[0]->getPositionX() + dots->getChildren()[5]->getPositionX()) / 2, 340)
        << "the row is centred on the design width";
    EXPECT_EQ(pages.panel->log.count("page"), 0) << "still page 1: nothing to decode";
}

TEST(MoveToolViewPages, ASwipeTurnsOnePageAtMostAndDecodesTheNewPageOnce) {
    struct Case {
        int startPage;
        float dx;  // window pixels; a seventh of the 540-pixel window is 77
        int endPage;
    };
    // The limit is 540 / 7, about 77 pixels: 70 falls short of it and 120 passes. Distance beyond
    // that changes nothing, and the first and last pages do not wrap round.
    const Case cases[] = {
        {1, 120, 1},     // right on page 1: nowhere to go
        {1, -120, 2},    // left: the next page
        {1, -1600, 2},   // three pages' worth: still one page
        {3, 120, 2},     // right: back one
        {6, -120, 6},    // left on the last page
        {2, -70, 2},     // less than a seventh
        {2, 1600, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.startPage << ", " << c.dx);
        GameHarness game;
        Pages pages(game, false);
        // The page is set before initPage(true), which opens on it without the long scroll; hence
        // 0.2 s is enough to wait. The last page is set to the same value, so that the start does
        // not count as a page change.
        pages.panel->setCurrentPage(c.startPage);
        pages.panel->setLastPage(c.startPage);
        pages.panel->initPage(true);
        game.wait(0.2);
        pages.swipe(pages.bgPoint(), c.dx);
        EXPECT_EQ(pages.panel->getCurrentPage(), c.endPage);
        // The log gains one "page" entry when the page changed and none when the strip merely
        // sprang back.
        EXPECT_EQ(pages.panel->log.count("page"), c.endPage != c.startPage ? 1 : 0);
        // Page n stands at (1 - n) x 680, so page 2 is at -680 and page 6 at -3400.
        EXPECT_FLOAT_EQ(pages.strip()->getPositionX(), (1 - c.endPage) * 680.0f) << "snapped to the page in 0.2 s";
        EXPECT_EQ(pages.panel->getPageDots()->getChildrenCount(), 6u);
        EXPECT_EQ(static_cast<Sprite*>(pages.panel->getPageDots()->getChildren()[std::size_t(c.endPage - 1)])->getFileName(),
                  "common/page_c.png");
        EXPECT_TRUE(pages.panel->log.calls.size() <= 1u) << "a swipe is never a tap";
    }
}

TEST(MoveToolViewTouch, TheStripFollowsTheFingerAndATapOnTheBackgroundIsSilent) {
    GameHarness game;
    Pages pages(game);
    const float scale = pages.panel->getUINode()->getScaleX();
    const Vec2 from = pages.bgPoint();
    game.down(from.x, from.y);
    game.frames(1);
    game.move(from.x - 40, from.y);
    // Finger movement is in window pixels and the strip's position in design units, hence the
    // division: at a scale of 0.8, 40 pixels would move it 50 units.
    EXPECT_FLOAT_EQ(pages.strip()->getPositionX(), -40 / scale);
    game.frames(1);
    // The finger returns to within a few pixels of its start, so the release counts as a tap and
    // not a swipe, yet no tool lies under it.
    game.move(from.x + 3, from.y + 2);
    game.frames(1);
    game.up(from.x + 3, from.y + 2);
    EXPECT_TRUE(pages.panel->log.calls.empty());
    EXPECT_TRUE(effectsPlayed(game).empty()) << "no click sound for the background";
    game.wait(0.2);
    EXPECT_FLOAT_EQ(pages.strip()->getPositionX(), 0);
}

TEST(MoveToolViewTouch, PullingAToolOutStartsItsDragAndTheStripSnapsBack) {
    GameHarness game;
    Pages pages(game);
    // The pull is 60 design units at the smaller of the two window-to-design ratios, measured
    // upwards here, across the direction in which the strip scrolls.
    const float d = 60 * ScreenManager::getScreenSmallScale(680, 1210);
    const Vec2 at = game.session().windowCentreOf(pages.tool(1, 2));
    game.down(at.x, at.y);
    game.frames(1);
    game.move(at.x - 20, at.y - d / 2);  // sideways and a little up: the strip follows
    EXPECT_LT(pages.strip()->getPositionX(), 0);
    EXPECT_TRUE(pages.panel->log.calls.empty());
    game.frames(1);
    // Now the full distance upwards is reached and the drag begins. The clicked node is cleared at
    // the same moment, so the later release cannot also count as a tap on the tool.
    game.move(at.x - 20, at.y - d);
    EXPECT_EQ(pages.panel->log.calls, (std::vector<std::string>{"began:tool_1_2"}));
    EXPECT_EQ(pages.panel->getClickNode(), nullptr);
    game.frames(1);
    game.move(at.x - 60, at.y - d - 50);
    game.wait(0.2);
    EXPECT_FLOAT_EQ(pages.strip()->getPositionX(), 0) << "back on page 1 while the copy is dragged";
    // The move that started the drag logged "began" and nothing more; the single move after it
    // gives the one "moved", and this release gives "ended".
    game.up(at.x - 60, at.y - d - 50);
    EXPECT_EQ(pages.panel->log.calls, (std::vector<std::string>{"began:tool_1_2", "moved", "ended"}));
    EXPECT_EQ(pages.panel->getCurrentPage(), 1);
}
