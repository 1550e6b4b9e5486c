// TableView: cell placement, offsets, reload, taps against drags, and animated scrolling.
#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {

// Cells of the given lengths along the scroll axis; records what the table reports.
class Source : public TableViewDataSource, public TableViewDelegate {
public:
    // Tests may replace this between tables; a table sees the change when it reloads.
    std::vector<float> lengths;
    std::vector<ssize_t> touched;
    int scrolls = 0;
    bool vertical = true;

    Size tableCellSizeForIndex(TableView*, ssize_t idx) override {
        // The index is not checked, so it must be below the number of lengths.
        float l = lengths[static_cast<std::size_t>(idx)];
        // The side across the scroll axis equals that of the 300 x 400 view.
        return vertical ? Size(300, l) : Size(l, 400);
    }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        // A recycled cell may still have the length of the row it served before, so the size is
        // set again on every call and not just for new cells.
        TableViewCell* cell = table->dequeueCell();
        if (!cell) cell = TableViewCell::create();
        cell->setContentSize(tableCellSizeForIndex(table, idx));
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return static_cast<ssize_t>(lengths.size()); }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
};

class TableViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The running starts are 0, 100, 250, 450, 550 and 700; the expected offsets below come
        // from these.
        source.lengths = {100, 150, 200, 100, 150, 100};  // total 800 in a 300 x 400 view
    }
    void TearDown() override { Director::getInstance()->resetForTests(); }
    // Direction, delegate and fill order are set before reloadData, so that the layout it builds
    // uses them. All tables share the one source, so making a second table with another direction
    // also changes what the first would be told.
    TableView* makeTable(bool vertical = true) {
        source.vertical = vertical;
        auto* table = TableView::create(&source, Size(300, 400));
        table->setDirection(vertical ? ScrollView::Direction::VERTICAL : ScrollView::Direction::HORIZONTAL);
        table->setDelegate(&source);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
        table->setPosition(0, 0);
        scene->addChild(table);
        table->reloadData();
        return table;
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    void frames(int n) { Director::getInstance()->advanceFrames(n); }

    Scene* scene = nullptr;
    Source source;
};

using TableViewLayout = TableViewFixture;
using TableViewTouch = TableViewFixture;
using TableViewScroll = TableViewFixture;

TEST_F(TableViewLayout, TopDownFillPutsCellZeroAtTheTopAndReloadShowsIt) {
    TableView* table = makeTable();
    EXPECT_EQ(table->getContainerSize(), Size(300, 800));
    // The view height minus the content height, 400 - 800 = -400, moves the container down until
    // its top meets the top of the view.
    EXPECT_EQ(table->minContainerOffset(), Vec2(0, -400));
    EXPECT_EQ(table->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -400));
    // y = C − P_i − h_i
    EXPECT_EQ(table->offsetFromIndex(0), Vec2(0, 700));
    // 800 - 100 - 150 = 550. For cell 5 the same sum is 800 - 700 - 100 = 0.
    EXPECT_EQ(table->offsetFromIndex(1), Vec2(0, 550));
    EXPECT_EQ(table->offsetFromIndex(5), Vec2(0, 0));
    // The top 400 of the content (container y 400..800) shows cells 0, 1, 2 only.
    for (ssize_t i = 0; i < 6; ++i) EXPECT_EQ(table->cellAtIndex(i) != nullptr, i <= 2) << i;
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 700));

    table->setContentOffset(Vec2(0, 0));  // the end of the list: container y 0..400
    for (ssize_t i = 0; i < 6; ++i) EXPECT_EQ(table->cellAtIndex(i) != nullptr, i >= 2) << i;  // cell 2 spans 350..550

    table->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
    // Filling from the bottom, the offset is just the sum of the lengths before the cell, and it
    // applies without another reload.
    EXPECT_EQ(table->offsetFromIndex(1), Vec2(0, 100));
}

TEST_F(TableViewLayout, HorizontalCellsRunLeftToRightAndShortContentRestsAtTheTop) {
    TableView* table = makeTable(false);
    // Cells 0 and 1 take up 100 + 150 = 250 to the left of cell 2.
    EXPECT_EQ(table->offsetFromIndex(2), Vec2(250, 0));
    EXPECT_EQ(table->minContainerOffset(), Vec2(300 - 800, 0));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));

    source.lengths = {100, 100};
    TableView* shortTable = makeTable(true);
    // Content shorter than the view gives a positive minimum: 400 - 200 = 200, which lifts the two
    // cells to the top.
    EXPECT_EQ(shortTable->minContainerOffset(), Vec2(0, 200));
    EXPECT_EQ(shortTable->getContentOffset(), Vec2(0, 200));  // cell 0 at the top of the view
    // The top edge of cell 0 is at 100 in the cell, 200 in the container and 400 in the window,
    // the upper edge of the view.
    EXPECT_EQ(shortTable->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 100)), Vec2(0, 400));
}

TEST_F(TableViewTouch, TapReportsTheCellAndADragScrollsWithoutReportingOne) {
    TableView* table = makeTable();
    // Window y 350 is container y 750: cell 0; y 200 is container 600: cell 1.
    dispatcher()->touchBegan(0, {150, 350});
    dispatcher()->touchMoved(0, {150, 355});  // within the tap tolerance
    dispatcher()->touchEnded(0, {150, 355});
    dispatcher()->touchBegan(0, {150, 200});
    dispatcher()->touchEnded(0, {150, 200});
    EXPECT_EQ(source.touched, (std::vector<ssize_t>{0, 1}));
    // The 5 point wobble of the first tap must not have scrolled anything.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -400));

    dispatcher()->touchBegan(0, {150, 100});
    // The sideways step of 10 must have no effect; only the 100 points of vertical travel change
    // the offset, from -400 to -300.
    dispatcher()->touchMoved(0, {160, 150});
    dispatcher()->touchMoved(0, {160, 200});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));  // vertical only, follows the finger
    // The finger returns to the height where it began, yet the touch has already been a drag, so
    // lifting it here must not report a tap.
    dispatcher()->touchMoved(0, {160, 100});
    dispatcher()->touchEnded(0, {160, 100});
    EXPECT_EQ(source.touched.size(), 2u);
    // Leaves time for any movement left over from the drag to come to rest.
    frames(120);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -400));  // back at rest inside the range
    EXPECT_GE(table->getContentOffset().y, table->minContainerOffset().y);
}

TEST_F(TableViewTouch, DragBeyondTheEndIsDampedAndSpringsBack) {
    TableView* table = makeTable();
    dispatcher()->touchBegan(0, {150, 300});
    dispatcher()->touchMoved(0, {150, 200});  // down 100 from the top: beyond the minimum
    // Past the limit only half of the movement counts: -400 - 100 / 2 = -450.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -450));
    dispatcher()->touchEnded(0, {150, 200});
    frames(60);
    // Both flags are checked so that the final offset is a true rest and not a moment in passing.
    EXPECT_FALSE(table->isDecelerating());
    EXPECT_FALSE(table->isAnimating());
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -400));
}

TEST_F(TableViewTouch, AnOwnerDrivesTheHandlersWhenTheOwnListenerIsOff) {
    TableView* table = makeTable();
    // The dispatcher no longer reaches the table, but its handlers still work when called
    // directly, as the second half does.
    table->setTouchEnabled(false);
    dispatcher()->touchBegan(0, {150, 350});
    dispatcher()->touchEnded(0, {150, 350});
    EXPECT_TRUE(source.touched.empty());

    RefPtr<Touch> touch = Touch::create(0, {150, 350});
    // x 500 is beyond the 300 wide view. This refused touch must not disturb the one that follows.
    EXPECT_FALSE(table->onTouchBegan(Touch::create(1, {500, 350}), nullptr));  // outside the view
    ASSERT_TRUE(table->onTouchBegan(touch, nullptr));
    // The cell is remembered when the touch begins, and reported only when it ends.
    EXPECT_EQ(table->getTouchedCell(), table->cellAtIndex(0));
    table->onTouchEnded(touch, nullptr);
    EXPECT_EQ(source.touched, std::vector<ssize_t>{0});
}

TEST_F(TableViewScroll, OffsetInDurationMovesLinearlyAndReportsEveryFrame) {
    TableView* table = makeTable();
    table->setContentOffset(Vec2(0, 0));
    // Cleared after the jump to the start, so that only reports from the animation are counted.
    source.scrolls = 0;
    table->setContentOffsetInDuration(Vec2(0, -400), 0.5f);
    frames(15);
    // 0.5 s is 30 frames, so 15 frames cover half the distance: -400 / 2 = -200.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -200);
    EXPECT_EQ(source.scrolls, 15);
    // Frame 29 must still be moving and frame 30 must land exactly on the target, which pins the
    // length to the frame.
    frames(14);
    EXPECT_TRUE(table->isAnimating());
    frames(1);
    EXPECT_FALSE(table->isAnimating());
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -400));
    EXPECT_EQ(source.scrolls, 30);
    // Cell 0 was out of view at offset 0, so the animated scroll itself has to bring it back.
    EXPECT_NE(table->cellAtIndex(0), nullptr);
    // Once the animation is over, idle frames must report nothing.
    frames(5);
    EXPECT_EQ(source.scrolls, 30);
}

}  // namespace
