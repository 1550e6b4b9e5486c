// The luggage screen played through the real game: the story steps with their taps, the letter
// and checklist in their languages, the zipper trace, where a dragged item lands in the grid, which
// shapes fit, the layer that completes on its ninth cell, taking an item back out, and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/travel/XingLiTestUtil.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "platform/LanguageManager.h"
#include "platform/StepEndView.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"
#include "views/HeadManager.h"

namespace {

using namespace xinglitest;
using platformtest::effectTimes;

// The language is fixed in the options before the game is constructed, because the letter and
// checklist pictures depend on it. A test that leaves it out would not know which pictures to
// expect.
GameHarness::Options inLanguage(const char* code) {
    GameHarness::Options options;
    options.platform = {{"getLanguage", code}};
    return options;
}

// Counts only dots at full opacity, so a dot that is still fading in would not count. Each
// comparison adds 0 or 1.
int litDots(XingLiView* view) {
    int lit = 0;
    for (engine::Node* dot : view->findUINode("jindu")->getChildren()) lit += dot->getOpacity() == 255;
    return lit;
}

// Gives the number of filled cells, not which ones. A test that cares about position compares
// getCellFlags() itself, where a cell's index is (column - 1) + 3 * (row - 1), so column 3 of row
// 2 is index 5.
int setCells(XingLiView* view) {
    const std::vector<bool>& flags = view->getCellFlags();
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

// The looping effects started with that file, and whether each was stopped again.
struct Loop {
    double started;
    bool stopped;
};
// Pairs starts with stops by effect id, not by file name, so when the same sound is started twice
// each start is judged on its own. The result keeps the order of the recorded starts, which lets
// callers index it.
std::vector<Loop> loops(GameHarness& game, const std::string& file) {
    std::vector<Loop> found;
    for (const auto& effect : game.sounds("effect")) {
        // The defaults matter: an effect recorded without a "loop" entry counts as a one-shot and
        // is skipped.
        if (!effect.value("loop", false) || effect.value("file", "") != file) continue;
        bool stopped = false;
        for (const auto& stop : game.sounds("stop")) stopped |= stop["id"] == effect["id"];
        found.push_back({effect["t"].get<double>(), stopped});
    }
    return found;
}

// Returns the tags of the highlighted cells, numbered column + 3 * (row - 1): column 3 in rows 1
// and 2 gives 3 and 6. Sorting makes the result independent of the order of the children.
std::vector<int> visibleHighlights(XingLiView* view) {
    std::vector<int> tags;
    for (engine::Node* cell : view->findUINode("gege")->getChildren())
        if (cell->isVisible()) tags.push_back(cell->getTag());
    std::sort(tags.begin(), tags.end());
    return tags;
}

TEST(XingLiView, TheStoryRunsStepByStepFromTheWalkInToTheZipper) {
    GameHarness game(inLanguage("2"));
    XingLiView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getStep(), XINGLI_START);
    EXPECT_FALSE(view->findUINode("ren")->isVisible());
    EXPECT_FALSE(ButtonLayer::getInstance()->getNextButton()->isVisible());

    // waitForStep returns on the first frame that shows the step, so the position check below sees
    // the walk at its start, right of 600. By XINGLI_TALK1 it has ended at 340.
    ASSERT_TRUE(waitForStep(game, view, XINGLI_WALK_IN, 1.6));
    engine::Node* ren = view->findUINode("ren");
    EXPECT_TRUE(ren->isVisible());
    EXPECT_FALSE(view->findUINode("ren/qingdan")->isVisible());
    EXPECT_GT(ren->getPositionX(), 600);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_TALK1, 1.1));
    EXPECT_FLOAT_EQ(ren->getPositionX(), 340);

    // The bubble ignores taps while it grows, takes one when grown, and ignores a second one.
    engine::Node* bubble = view->findUINode("duihua");
    // The expected text comes from the language table rather than a literal, so the check survives
    // a change of wording.
    EXPECT_EQ(dynamic_cast<engine::Label*>(bubble->getChildByName("info"))->getString(),
              LanguageManager::getInstance()->getInfo("duihua1_1", "info"));
    game.wait(0.15);
    tapNode(game, bubble);
    EXPECT_EQ(view->getStep(), XINGLI_TALK1);
    game.wait(0.2);
    EXPECT_EQ(bubble->getOpacity(), 255);
    game.frames(1);
    // The point is worked out once, before the first tap, so the second tap lands on the same spot
    // whatever the bubble has done since.
    const engine::Vec2 at = game.session().windowCentreOf(bubble);
    game.tap(at.x, at.y);
    EXPECT_EQ(view->getStep(), XINGLI_LETTER);
    game.tap(at.x, at.y);
    EXPECT_EQ(view->getStep(), XINGLI_LETTER);
    // One sound after two accepted touches on the same spot shows that the bubble's action ran
    // once, not merely that the step stayed put.
    EXPECT_EQ(effectTimes(game, "r_1/xinxi1.mp3").size(), 1u);
    EXPECT_NE(game.node("click_head"), nullptr);

    tapNode(game, view->findUINode("xinfeng"));
    EXPECT_EQ(view->getStep(), XINGLI_LETTER_OPEN);
    EXPECT_EQ(effectTimes(game, "r_1/xinxi2.mp3").size(), 1u);
    EXPECT_EQ(game.node("click_head"), nullptr);
    EXPECT_FLOAT_EQ(view->findUINode("xinfeng")->getRotation(), 0);
    game.wait(0.6);
    // The letter is modal: a tap on the envelope beneath it reaches nothing.
    tapNode(game, view->findUINode("xinfeng"));
    EXPECT_EQ(view->getStep(), XINGLI_LETTER_OPEN);
    tapNode(game, game.node("xin"));
    // The two waits bracket the closing time: at 0.45 s the letter is still open, and by 0.55 s
    // the step has moved on and the node is gone.
    game.wait(0.45);
    EXPECT_EQ(view->getStep(), XINGLI_LETTER_OPEN);
    game.wait(0.1);
    EXPECT_EQ(view->getStep(), XINGLI_CHANGE1);
    EXPECT_EQ(game.node("xin"), nullptr);
    // The envelope and the checklist change places during XINGLI_CHANGE1. By 1.05 s the swap must
    // be visible, and the talk step may take up to another second.
    game.wait(1.05);
    EXPECT_FALSE(view->findUINode("xinfeng")->isVisible());
    EXPECT_TRUE(view->findUINode("ren/qingdan")->isVisible());
    ASSERT_TRUE(waitForStep(game, view, XINGLI_TALK2, 1));

    game.wait(0.4);
    tapNode(game, bubble);
    EXPECT_EQ(view->getStep(), XINGLI_LIST_HINT);
    tapNode(game, view->findUINode("ren/qingdan"));
    EXPECT_EQ(view->getStep(), XINGLI_LIST_OPEN);
    game.wait(0.6);
    engine::Node* list = popupList(view);
    tapNode(game, list);
    // The list flies into her hand, turning; the step changes at the end of the turn.
    game.wait(0.5);
    // Half a turn in 0.5 s means 360 degrees a second at an even pace, which is 6 degrees per
    // frame at 60 frames a second. The tolerance therefore allows about one frame of drift.
    EXPECT_NEAR(list->getRotation(), 180, 6);
    EXPECT_LT(list->getScale(), 0.6f);
    EXPECT_EQ(view->getStep(), XINGLI_LIST_OPEN);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_CHANGE2, 0.6));
    // The size is asserted first because the next line indexes the result. The turning sound
    // loops, so it has to be stopped explicitly when the turn ends.
    ASSERT_EQ(loops(game, "r_1/zhuan.mp3").size(), 1u);
    EXPECT_TRUE(loops(game, "r_1/zhuan.mp3")[0].stopped);
    EXPECT_EQ(popupList(view), nullptr);
    game.wait(1.05);
    EXPECT_FALSE(view->getUIBgNode()->getChildByName("youjian")->isVisible());
    EXPECT_FALSE(ren->isVisible());
    EXPECT_TRUE(view->findUINode("xingli")->isVisible());
    EXPECT_FALSE(view->findUINode("xingli/xiangzi/kai")->isVisible());
    EXPECT_FALSE(view->findUINode("xingli/xiangzi/geceng")->isVisible());
    ASSERT_TRUE(waitForStep(game, view, XINGLI_UNZIP, 1));
    EXPECT_TRUE(view->findUINode("jindu")->isVisible());
    EXPECT_EQ(litDots(view), 0);
}

// The letter's grey layer dims the screen only: the global buttons are drawn above it and still
// answer while the letter is open, so they stay bright. The letter itself waits.
TEST(XingLiView, TheGlobalButtonsStayBrightAndWorkOverTheLetter) {
    GameHarness game(inLanguage("2"));
    XingLiView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_TALK1, 3));
    game.wait(0.4);
    tapNode(game, view->findUINode("duihua"));
    tapNode(game, view->findUINode("xinfeng"));
    game.wait(0.7);
    ASSERT_EQ(view->getStep(), XINGLI_LETTER_OPEN);
    engine::Node* gray = game.node("grayLayer");
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->getOpacity(), 255);

    const std::vector<engine::Node*>& layers = MainLayer::getInstance()->getParent()->getChildren();
    const auto indexOf = [&](engine::Node* layer) { return std::find(layers.begin(), layers.end(), layer) - layers.begin(); };
    EXPECT_LT(indexOf(MainLayer::getInstance()), indexOf(ButtonLayer::getInstance())) << "the buttons above the letter";
    EXPECT_EQ(ButtonLayer::getInstance()->getOpacity(), 255);

    tapNode(game, ButtonLayer::getInstance()->getSetOnButton());
    game.wait(0.5);
    EXPECT_TRUE(ButtonLayer::getInstance()->getSetOffButton()->isVisible()) << "the column unfolds over the letter";
    EXPECT_EQ(view->getStep(), XINGLI_LETTER_OPEN) << "the letter waits";
    tapNode(game, ButtonLayer::getInstance()->getHomeButton());
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
}

// The harness is built inside the loop, so each language gets a new game and the earlier one is
// destroyed before the next begins. The pictures are checked right after the opening tap, since
// the file name does not depend on the opening animation.
TEST(XingLiView, TheLetterAndTheChecklistShowTheirLanguagesPictures) {
    struct Case {
        const char* language;
        const char* letter;
        const char* list;
    };
    for (const Case& c : {Case{"1", "r_2/xingli/xin.png", "r_2/xingli/qingdan.png"},
                          Case{"9", "r_ui/ying/r_xin.png", "r_ui/ying/r_qingdan.png"}}) {
        GameHarness game(inLanguage(c.language));
        XingLiView* view = reachScreen(game);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitForStep(game, view, XINGLI_TALK1, 3));
        game.wait(0.4);
        tapNode(game, view->findUINode("duihua"));
        tapNode(game, view->findUINode("xinfeng"));
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(game.node("xin"))->getFileName(), c.letter) << c.language;
        game.wait(0.6);
        tapNode(game, game.node("xin"));
        ASSERT_TRUE(waitForStep(game, view, XINGLI_TALK2, 3));
        game.wait(0.4);
        tapNode(game, view->findUINode("duihua"));
        tapNode(game, view->findUINode("ren/qingdan"));
        // The popup itself is the screen's child; popupList returns the picture named "qingdan"
        // inside it, which is the node that carries the language's file.
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(popupList(view))->getFileName(), c.list) << c.language;
    }
}

TEST(XingLiView, TheZipperLightsOnlyInOrderAndKeepsLitDotsAcrossTouches) {
    GameHarness game(inLanguage("2"));
    XingLiView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    playToUnzip(game, view);
    const int dots = static_cast<int>(view->findUINode("jindu")->getChildrenCount());
    // The traces below use fixed dot indices up to 6 and then continue from 5 to the end, so a
    // shorter zipper would make them read past the children or leave no real second half.
    ASSERT_GE(dots, 8);

    // A trace over later dots before the first one lights nothing.
    traceDots(game, view, 3, 6);
    EXPECT_EQ(litDots(view), 0);
    // Half the trace, lifted early: the lit dots stay and the step stays.
    traceDots(game, view, 0, 4);
    // The trace includes both ends, so dots 0 to 4 make five lit dots. The same count after a
    // second of waiting shows that they do not fade back.
    EXPECT_EQ(litDots(view), 5);
    EXPECT_EQ(view->getStep(), XINGLI_UNZIP);
    game.wait(1);
    EXPECT_EQ(litDots(view), 5);
    // The next touch goes on from the first unlit dot.
    traceDots(game, view, 5, dots - 1);
    EXPECT_EQ(litDots(view), dots);
    EXPECT_EQ(view->getStep(), XINGLI_UNZIP_ANIM);
    EXPECT_FALSE(view->findUINode("xingli/xiangzi/liantou")->isVisible());
    ASSERT_EQ(loops(game, "r_1/lalian.mp3").size(), 1u);
    EXPECT_FALSE(loops(game, "r_1/lalian.mp3")[0].stopped);

    // Brackets the zipper animation: it is still running after 2.2 s and must end within the next
    // 0.1 s, which is six frames.
    game.wait(2.2);
    EXPECT_EQ(view->getStep(), XINGLI_UNZIP_ANIM);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_OPEN, 0.1));
    EXPECT_TRUE(loops(game, "r_1/lalian.mp3")[0].stopped);
    EXPECT_TRUE(view->findUINode("xingli/xiangzi/kai")->isVisible());
    EXPECT_FALSE(view->findUINode("xingli/xiangzi/guan")->isVisible());
    EXPECT_EQ(effectTimes(game, "r_1/guanxiang.mp3").size(), 1u);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_PACK1, 0.6));
    // Packing has to begin with all nine flags present and clear, because later checks read cells
    // by index and count them from zero.
    EXPECT_EQ(view->getCellFlags(), std::vector<bool>(9, false));
    EXPECT_NE(game.node("move_head"), nullptr);
}

// A screen that has reached the first packing step, in English.
class XingLiViewPacking : public ::testing::Test {
protected:
    // A fatal failure here, including one inside playToPacking, makes gtest skip the test body, so
    // the tests can use view without checking it again.
    void SetUp() override {
        view = reachScreen(game);
        ASSERT_NE(view, nullptr);
        playToPacking(game, view);
    }
    // Gtest creates a new fixture for each test, so every test plays the story from the start and
    // no placed item carries over.
    GameHarness game{inLanguage("2")};
    XingLiView* view = nullptr;
};

// The grid cell under the drag copy's top-left corner, for corners all over the case and beyond it.
TEST_F(XingLiViewPacking, AnchorCornersMapToCellsAndClampToTheBorder) {
    engine::Node* suitcase = view->findUINode("xingli/xiangzi");
    struct Case {
        float x, y;
        int column, row;
    };
    // The first four corners straddle the borders by half a unit: columns change between x 162.5
    // and 163.5 and again between 253.5 and 254.5, rows between y 238.5 and 237.5 and again
    // between 158.5 and 157.5. Height grows upwards, so a larger y means a smaller row. The others
    // lie far outside and clamp on each axis separately: {600, 180} gives column 3 but keeps row
    // 2.
    const Case cases[] = {
        {162.5f, 238.5f, 1, 1}, {163.5f, 237.5f, 2, 2}, {253.5f, 158.5f, 2, 2}, {254.5f, 157.5f, 3, 3},
        {-400, 900, 1, 1}, {900, -400, 3, 3}, {-50, 200, 1, 2}, {200, 600, 2, 1}, {600, 180, 3, 2},
    };
    for (const Case& c : cases) {
        // getAnchorCell takes a world point, so the corner is converted from the suitcase's space
        // first.
        const std::vector<int> cell = view->getAnchorCell(suitcase->convertToWorldSpace({c.x, c.y}));
        EXPECT_EQ(cell, (std::vector<int>{c.column, c.row})) << c.x << ", " << c.y;
    }

    // The corner may lie outside the case, but the finger decides whether the drop counts.
    engine::Node* camera = shelfItem(view, 3);
    const engine::Vec2 outside = windowPointIn(game, suitcase, {-30, 202});
    dragTo(game, game.session().windowCentreOf(camera), outside);
    game.wait(0.4);
    // After a refused drop no cell is set and the shelf item is shown again at full opacity; the
    // 0.4 s wait gives the copy time to go back.
    EXPECT_EQ(setCells(view), 0);
    EXPECT_EQ(camera->getOpacity(), 255);
    EXPECT_TRUE(camera->isVisible());
    // Just inside the left wall, the same item clamps into column 1.
    dragTo(game, game.session().windowCentreOf(camera), windowPointIn(game, suitcase, {70, 202}));
    game.wait(0.4);
    // The finger's own height, 202, would fall in row 2. The anchor is the copy's top-left corner,
    // which lies 0.6 of the item's height above the finger, so the item lands in row 1.
    EXPECT_EQ(view->getCellFlags()[0 + 3 * 0], true) << "the corner lies above row 1 and left of column 1";
}

TEST_F(XingLiViewPacking, ShapesFitOnlyInsideTheGridAndOnFreeCells) {
    using Cells = std::vector<std::vector<int>>;
    struct Case {
        int tag, column, row;
        Cells cells;
    };
    // The anchor is the shape's top-left cell, and an empty list means it does not fit. The tall
    // item at row 3 would need row 4, and the square at column 3 would need column 4. The lists
    // are compared in order, left to right and then down.
    const Case cases[] = {
        {1, 1, 1, {{1, 1}, {1, 2}}}, {1, 2, 3, {}},                         // tall
        {2, 2, 3, {{2, 3}, {3, 3}}}, {4, 3, 1, {}},                         // wide
        {3, 3, 3, {{3, 3}}}, {8, 1, 1, {{1, 1}}},                           // single
        {5, 2, 2, {{2, 2}, {3, 2}, {2, 3}, {3, 3}}}, {7, 3, 2, {}}, {5, 1, 3, {}},  // square
    };
    for (const Case& c : cases) {
        // decodeZhuang takes only a cell, and the shape comes from the drop node, so the node must
        // be set before each call.
        view->setDropNode(shelfItem(view, c.tag));
        EXPECT_EQ(view->decodeZhuang(c.column, c.row), c.cells) << "tag " << c.tag << " at " << c.column << "," << c.row;
    }
    // Clears the node set by hand so that the real drags below start without one.
    view->setDropNode(nullptr);

    // Placed by real drags: each sprite goes to its shape's spot for the anchor cell.
    packItem(game, view, 5, 1, 1);
    packItem(game, view, 2, 1, 3);
    ASSERT_EQ(view->getPlacedItems().size(), 2u);
    // The square covers columns 1 and 2 and rows 1 and 2, so its sprite sits at about the point
    // where those four cells meet, near the borders at x 163 and y 238. The wide item is centred
    // between columns 1 and 2 in the same way, lower down.
    EXPECT_EQ(view->getPlacedItems()[0].node->getPosition(), engine::Vec2(163, 237));
    EXPECT_EQ(view->getPlacedItems()[1].node->getPosition(), engine::Vec2(165, 125));
    EXPECT_EQ(view->getPlacedItems()[0].node->getName(), "zhuanghao_wupin");
    EXPECT_EQ(view->getPlacedItems()[0].node->getParent(), view->findUINode("xingli/xiangzi/wupin1"));
    // The packed item stays among the shelf's children with opacity 0, which is why shelfItem
    // still finds it.
    EXPECT_EQ(shelfItem(view, 5)->getOpacity(), 0);
    EXPECT_EQ(game.node("move_head"), nullptr);

    // An item over filled cells is not placed and shows no highlight; over free cells it shows
    // the cells it would fill.
    engine::Node* tall = shelfItem(view, 1);
    const engine::Vec2 from = game.session().windowCentreOf(tall);
    game.down(from.x, from.y);
    game.frames(1);
    // Anchored at column 2, row 1, the tall item would need two cells that the square already
    // fills. One column further right, both cells are free.
    const engine::Vec2 over = fingerForCell(game, view, tall, 2, 1);
    game.move(over.x, over.y);
    game.frames(1);
    EXPECT_TRUE(visibleHighlights(view).empty());
    const engine::Vec2 free = fingerForCell(game, view, tall, 3, 1);
    game.move(free.x, free.y);
    game.frames(1);
    EXPECT_EQ(visibleHighlights(view), (std::vector<int>{3, 6}));
    // Goes back over the filled cells and holds for 40 frames, so the copy has finished growing
    // and its corner is where fingerForCell expects it at the release.
    game.move(over.x, over.y);
    game.frames(40);
    game.up(over.x, over.y);
    game.frames(1);
    EXPECT_TRUE(visibleHighlights(view).empty());
    // Still 4 cells from the square and 2 from the wide item: the refused drop added nothing.
    EXPECT_EQ(setCells(view), 6);
    EXPECT_EQ(tall->getOpacity(), 255);
}

TEST_F(XingLiViewPacking, ALayerCompletesOnTheDropThatFillsItsNinthCell) {
    // Fills 4 + 2 + 2 = 8 cells and leaves only column 3, row 3, which the single-cell item then
    // takes.
    packItem(game, view, 5, 1, 1);
    packItem(game, view, 1, 3, 1);
    packItem(game, view, 2, 1, 3);
    EXPECT_EQ(setCells(view), 8);
    EXPECT_EQ(view->getStep(), XINGLI_PACK1);

    // The last drop: the step changes on its release, before any other touch or frame.
    engine::Node* camera = shelfItem(view, 3);
    const engine::Vec2 from = game.session().windowCentreOf(camera);
    const engine::Vec2 to = fingerForCell(game, view, camera, 3, 3);
    game.down(from.x, from.y);
    game.frames(1);
    game.move(to.x, to.y);
    game.frames(40);
    EXPECT_EQ(view->getStep(), XINGLI_PACK1);
    // No frame runs between the release and the check, so completion must happen in the touch
    // handler itself. The check after one more frame shows that the step does not skip ahead.
    game.up(to.x, to.y);
    EXPECT_EQ(view->getStep(), XINGLI_DIVIDER);
    game.frames(1);
    EXPECT_EQ(view->getStep(), XINGLI_DIVIDER);
    engine::Node* divider = view->findUINode("xingli/xiangzi/geceng");
    EXPECT_TRUE(divider->isVisible());
    EXPECT_LT(divider->getPositionX(), 0);

    ASSERT_TRUE(waitForStep(game, view, XINGLI_PACK2, 1.1));
    EXPECT_FLOAT_EQ(divider->getPositionX(), 209);
    // The flags and the list of placed items start over for the second layer, while the four
    // finished sprites stay in wupin1. Having left the list, they no longer count as items that
    // can be taken out.
    EXPECT_EQ(view->getCellFlags(), std::vector<bool>(9, false));
    EXPECT_TRUE(view->getPlacedItems().empty());
    EXPECT_EQ(view->findUINode("xingli/xiangzi/wupin1")->getChildrenCount(), 4u);
    // The hint starts from the first item still on the shelf.
    ASSERT_NE(game.node("move_head"), nullptr);

    // A first-layer sprite can no longer be picked up: the touch starts no drag.
    game.wait(0.5);
    engine::Node* firstLayerSprite = view->findUINode("xingli/xiangzi/wupin1")->getChildren()[0];
    const engine::Vec2 at = game.session().windowCentreOf(firstLayerSprite);
    game.down(at.x, at.y);
    game.frames(1);
    EXPECT_EQ(view->getDropingView(), nullptr);
    game.up(at.x, at.y);
    game.frames(1);
    EXPECT_EQ(view->findUINode("xingli/xiangzi/wupin1")->getChildrenCount(), 4u);
    // The second layer uses its own node.
    packItem(game, view, 7, 1, 1);
    EXPECT_EQ(view->findUINode("xingli/xiangzi/wupin2")->getChildrenCount(), 1u);
    EXPECT_EQ(setCells(view), 4);
}

TEST_F(XingLiViewPacking, TakingAPlacedItemOutFreesExactlyItsCells) {
    packItem(game, view, 5, 1, 1);
    packItem(game, view, 1, 3, 1);
    ASSERT_EQ(setCells(view), 6);

    // Lifted out and let go inside the case: it still goes back to the shelf.
    engine::Node* placed = view->getPlacedItems()[0].node;
    // Placed items are listed in the order they were packed. The tag check makes sure that index 0
    // is the square before its cells are expected to be freed.
    ASSERT_EQ(placed->getTag(), 5);
    const engine::Vec2 at = game.session().windowCentreOf(placed);
    dragTo(game, at, at + engine::Vec2(10, 10));
    game.wait(0.4);
    // Only indices 2 and 5 remain set, which are column 3 in rows 1 and 2: the tall item keeps its
    // cells and the square's four are free.
    EXPECT_EQ(view->getCellFlags(),
              (std::vector<bool>{false, false, true, false, false, true, false, false, false}));
    EXPECT_EQ(view->getPlacedItems().size(), 1u);
    EXPECT_EQ(view->findUINode("xingli/xiangzi/wupin1")->getChildrenCount(), 1u);
    engine::Node* teddy = shelfItem(view, 5);
    EXPECT_EQ(teddy->getOpacity(), 255);
    EXPECT_TRUE(teddy->isVisible());

    // Its shelf item packs again, elsewhere.
    packItem(game, view, 5, 1, 2);
    // The square now takes columns 1 and 2 in rows 2 and 3, beside the tall item, so the total is
    // 2 + 4 = 6 again. Its new record is at the end of the list.
    EXPECT_EQ(setCells(view), 6);
    EXPECT_EQ(teddy->getOpacity(), 0);
    EXPECT_EQ(view->getPlacedItems().back().cells,
              (std::vector<std::vector<int>>{{1, 2}, {2, 2}, {1, 3}, {2, 3}}));
}

// A node's box in world space, from its content rectangle (the packed items end upright).
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The divider's lift loop lies under the second layer (the divider comes before it) and on the
// divider's top edge, where nothing packed on it covers it in part and makes it look as if it
// poked through.
TEST_F(XingLiViewPacking, TheDividersLoopStaysClearOfTheSecondLayer) {
    for (int layer = 0; layer < 2; ++layer) {
        packItem(game, view, layer ? 7 : 5, 1, 1);
        packItem(game, view, layer ? 6 : 1, 3, 1);
        packItem(game, view, layer ? 4 : 2, 1, 3);
        packItem(game, view, layer ? 8 : 3, 3, 3);
        if (layer == 0) {
            ASSERT_TRUE(waitForStep(game, view, XINGLI_PACK2, 1.2));
        }
    }
    game.wait(1.4);  // every packed item has settled
    const std::vector<engine::Node*>& inCase = view->findUINode("xingli/xiangzi")->getChildren();
    const auto indexOf = [&](const char* name) {
        return std::find(inCase.begin(), inCase.end(), view->findUINode((std::string("xingli/xiangzi/") + name).c_str())) - inCase.begin();
    };
    EXPECT_LT(indexOf("geceng"), indexOf("wupin2")) << "the second layer is drawn over the divider";
    engine::Node* loop = view->findUINode("xingli/xiangzi/geceng/la");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->isVisible() && loop->getOpacity() == 255);
    const std::vector<engine::Node*>& packed = view->findUINode("xingli/xiangzi/wupin2")->getChildren();
    ASSERT_EQ(packed.size(), 4u);
    for (const engine::Node* item : packed)
        EXPECT_FALSE(worldBox(item).intersectsRect(worldBox(loop))) << "packed item " << item->getTag();
}

TEST_F(XingLiViewPacking, ClosingTheLidAndZippingEndTheStage) {
    for (int layer = 0; layer < 2; ++layer) {
        // Each layer uses one square, one tall, one wide and one single item: 4 + 2 + 2 + 1 = 9
        // cells. The tags differ because items packed in the first layer are no longer available
        // on the shelf.
        const int square = layer ? 7 : 5, tall = layer ? 6 : 1, wide = layer ? 4 : 2, single = layer ? 8 : 3;
        packItem(game, view, square, 1, 1);
        packItem(game, view, tall, 3, 1);
        packItem(game, view, wide, 1, 3);
        packItem(game, view, single, 3, 3);
        // Only the first layer is followed by another packing step. Completing the second leads to
        // the hint for closing the lid.
        if (layer == 0) {
            ASSERT_TRUE(waitForStep(game, view, XINGLI_PACK2, 1.2));
        }
    }
    ASSERT_EQ(view->getStep(), XINGLI_CLOSE_HINT);
    ASSERT_NE(game.node("click_head"), nullptr);

    // Read before the tap, because the tap itself shifts the dots by 120 and the check below needs
    // the old position.
    const float traceX = view->findUINode("jindu")->getPositionX();
    tapNode(game, view->findUINode("xingli/xiangzi/kai"));
    EXPECT_EQ(view->getStep(), XINGLI_CLOSE);
    EXPECT_EQ(game.node("click_head"), nullptr);
    engine::Node* pull = view->findUINode("xingli/xiangzi/liantou");
    EXPECT_TRUE(pull->isVisible());
    EXPECT_EQ(pull->getPosition(), engine::Vec2(348.6f, 322.4f));
    EXPECT_FLOAT_EQ(pull->getRotation(), 180);
    EXPECT_FLOAT_EQ(view->findUINode("jindu")->getPositionX(), traceX + 120);
    EXPECT_TRUE(view->findUINode("xingli/xiangzi/guan")->isVisible());
    ASSERT_TRUE(waitForStep(game, view, XINGLI_ZIP, 0.9));
    EXPECT_EQ(view->findUINode("xingli/xiangzi")->getPosition(), engine::Vec2(120, 0));
    game.wait(0.4);
    // The dots are mirrored vertically and unlit for the second trace. traceZipper asks each dot
    // for its current window position, so it follows the mirrored path without change.
    EXPECT_FLOAT_EQ(view->findUINode("jindu")->getScaleY(), -1);
    EXPECT_EQ(litDots(view), 0);

    traceZipper(game, view);
    EXPECT_EQ(view->getStep(), XINGLI_ZIP_ANIM);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_END, 2.3));
    EXPECT_TRUE(ButtonLayer::getInstance()->getNextButton()->isVisible());
    EXPECT_EQ(effectTimes(game, "guankajieshu.mp3").size(), 1u);
    bool ended = false;
    // The end view is recognised by its type among the screen's direct children, not by a name.
    for (engine::Node* child : view->getChildren()) ended |= dynamic_cast<StepEndView*>(child) != nullptr;
    EXPECT_TRUE(ended);
    const std::vector<Loop> zips = loops(game, "r_1/lalian.mp3");
    // The first loop is the opening zip played in SetUp, the second the closing one. Both must
    // have been stopped, or the sound would run on after the stage.
    ASSERT_EQ(zips.size(), 2u);
    EXPECT_TRUE(zips[0].stopped && zips[1].stopped);
}

}  // namespace
