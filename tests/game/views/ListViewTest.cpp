// ListView and ListIconView: cell sizes, taps and their marks, the touch order against popups
// and the screen, the click-close, the slide in and out, the thumb, dragging an item out.
#include "views/ListView.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/views/DemoList.h"
#include "game/views/ViewTestViews.h"
#include "shell/EffectLayer.h"
#include "shell/MainLayer.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

// A list whose UI node is made by hand: "quyu" of a given size, "bg" 200 x 1000.
class SizedList : public ListView {
public:
    // The "quyu" lookup straight after createView relies on onRun having already built the UI
    // node. Setting the size here, before addIconView is called, lets each case choose its own
    // area.
    static SizedList* create(const Size& area) {
        SizedList* list = createView<SizedList>();
        list->getUINode()->getChildByName("quyu")->setContentSize(area);
        return list;
    }
    // Both child names matter: create() looks up "quyu" to size it, and "bg" supplies a known
    // width of 200. The nodes are joined under one parent before setUINode, so the list receives a
    // complete tree.
    void onRun() override {
        Node* ui = Node::create();
        Node* quyu = Node::create();
        quyu->setName("quyu");
        ui->addChild(quyu);
        Node* bg = Node::create();
        bg->setName("bg");
        bg->setContentSize({200, 1000});
        ui->addChild(bg);
        setUINode(ui);
        addChild(ui);
    }
};

// The retain adds a reference held by the test, so the item pointer stays valid for the checks
// made after the item is handed to the list.
ListIconView* sizedItem(const Size& size) {
    ListIconView* item = ListIconView::create();
    item->setContentSize(size);
    item->retain();
    return item;
}

// The demo list on the UI layer over a view on the main layer that claims what the list lets by.
struct ListScene {
    // The members are built in this order before the constructor body runs, so the harness must
    // already exist when a ListScene is declared.
    GameHarness& game;
    CountingView* below = CountingView::create();
    DemoListView* list = DemoListView::create();

    // The order counts: both views join their layers and a frame passes before addList fills the
    // list. The 0.5 s wait covers the 30-frame opening slide, after which the list accepts
    // touches. A test that wants to watch the slide itself therefore builds its list without
    // ListScene.
    ListScene(GameHarness& g, int count, int markStyle = 1) : game(g) {
        MainLayer::getInstance()->addChild(below);
        UiLayer::getInstance()->addChild(list);
        game.frames(1);
        list->addList(count, markStyle);
        game.wait(0.5);
    }
    // Item numbers start at 1 and the icon vector at 0, so item(1) is icons[0]. Zero must not be
    // passed: num - 1 would wrap to a huge index.
    ListIconView* item(int num) const { return list->getIcons()[std::size_t(num - 1)]; }
    // The centre is worked out at each call, so it follows scrolling and the slide; a point saved
    // before the list moved would miss the item.
    Vec2 centre(int num) const { return game.session().windowCentreOf(item(num)); }
    void tapItem(int num) {
        const Vec2 at = centre(num);
        game.tap(at.x, at.y);
    }
    // Drags from the middle of the list by dy window pixels (negative: up) over 10 frames.
    void drag(float dy) {
        // With dy = -120 the moves land 12, 24, and so on up to 120 pixels above the start, one a
        // frame. The release repeats the last point, so it adds no distance of its own.
        const Vec2 from = game.session().windowCentreOf(list->getUINode()->getChildByName("quyu"));
        game.down(from.x, from.y);
        for (int i = 1; i <= 10; ++i) {
            game.frames(1);
            game.move(from.x, from.y + dy * i / 10);
        }
        game.frames(1);
        game.up(from.x, from.y + dy);
    }
    // A mark exists as a child node named "list_yes", so an unmarked item has no such child rather
    // than a hidden one.
    bool marked(int num) const { return item(num)->getChildByName("list_yes") != nullptr; }
    Node* thumb() const { return list->getUINode()->getChildByName("jindu"); }
};

}  // namespace

TEST(ListViewCells, ACellSpansTheAreaAcrossAndIsAtLeast150AlongAVerticalList) {
    struct Case {
        int direction;
        Size area, item, cell;
    };
    // Across the list the cell takes the area's size; along it, the larger of the item's size and
    // a minimum. Vertically an item 80 high gets a cell 150 high, while one of 200 keeps 200.
    // Horizontally the minimum is 100: a width of 80 becomes 100, and 240 stays.
    const Case cases[] = {
        {LIST_VERTICAL, {300, 600}, {100, 80}, {300, 150}},
        {LIST_VERTICAL, {300, 600}, {100, 200}, {300, 200}},
        {LIST_HORIZONTAL, {600, 300}, {80, 100}, {100, 300}},
        {LIST_HORIZONTAL, {600, 300}, {240, 100}, {240, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item.width << " x " << c.item.height);
        GameHarness game;
        SizedList* list = SizedList::create(c.area);
        UiLayer::getInstance()->addChild(list);
        ListIconView* item = sizedItem(c.item);
        // Indices outside the items, here any index in an empty list, give a zero Size instead of
        // failing. The same is checked below for 1 and -1 once a single item is in.
        EXPECT_EQ(list->getIconSize(0), Size()) << "no items yet";
        list->addIconView({item}, c.direction);
        EXPECT_EQ(list->getIconSize(0), c.cell);
        EXPECT_EQ(list->getIconSize(1), Size()) << "past the items";
        EXPECT_EQ(list->getIconSize(-1), Size());
        // Called directly, with no frames run in this test, so the cell can be checked without
        // waiting for the slide.
        list->playEndSlideStart();
        TableViewCell* cell = list->getTableView()->cellAtIndex(0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getContentSize(), c.cell);
        EXPECT_EQ(item->getParent(), cell);
        // A 300 x 150 cell puts the item at (150, 75), measured from the cell's own corner.
        EXPECT_EQ(item->getPosition(), Vec2(c.cell.width / 2, c.cell.height / 2)) << "centred in its cell";
    }
}

TEST(ListViewCells, ItemsMoveFromCellToCellAsTheTableScrolls) {
    GameHarness game;
    ListScene scene(game, 100);
    TableView* table = scene.list->getTableView();
    EXPECT_EQ(table->getParent(), scene.list->getUINode()->getChildByName("quyu"));
    EXPECT_EQ(scene.list->getTouchListener()->getFixedPriority(), -1);
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(scene.item(1)->getParent(), table->cellAtIndex(0)) << "the list opens on its first items";
    // The mark is put on while item 1 is in view. Its cell then scrolls away, so the ring can be
    // found again at the end only if it travels with the item and not with the cell.
    scene.item(1)->onClickEffect(true);  // the turning ring, which must survive the trip
    // To the end and back: every item shown sits in the cell of its index, none is lost.
    for (const Vec2& offset : {table->maxContainerOffset(), Vec2(0, -7000), table->minContainerOffset()}) {
        // Cells are 150 units high, so -7000 stops between two of them: the 900-unit view then
        // runs from 46.67 to 52.67 cells and touches seven. The two end offsets line up with whole
        // cells, which gives six.
        table->setContentOffset(offset);
        int shown = 0;
        for (int i = 0; i < 100; ++i) {
            TableViewCell* cell = table->cellAtIndex(i);
            // A null cell means that the index is out of view, which is normal for most of the 100
            // items here.
            if (!cell) continue;
            ++shown;
            EXPECT_EQ(scene.item(i + 1)->getParent(), cell) << "item " << i + 1;
        }
        EXPECT_GE(shown, 6);
        EXPECT_LE(shown, 8) << "only the cells in view exist";
    }
    Node* ring = scene.item(1)->getChildByName("list_yes");
    ASSERT_NE(ring, nullptr);
    // The angle is read first and the check is relative, because the ring has been turning for an
    // unknown part of its lap. It turns 90 degrees a second, so half a second adds 45.
    const float turned = ring->getRotation();
    game.wait(0.5);
    EXPECT_NEAR(ring->getRotation(), turned + 45, 1e-3) << "the ring still turns in its new cell";
}

TEST(ListViewTouch, TappingItemThreeThenFiveLeavesOnlyFiveMarkedAndAppliesBoth) {
    struct Case {
        int style;
        const char* file;
        int z;
    };
    const Case cases[] = {{1, "list_yes_1.png", -1}, {2, "list_yes_2.png", -1}, {3, "duigou.png", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mark style " << c.style);
        GameHarness game;
        ListScene scene(game, 12, c.style);
        scene.tapItem(3);
        EXPECT_TRUE(scene.marked(3));
        scene.tapItem(5);
        // Going through all twelve items shows that the mark left item 3 and that no other item
        // picked one up.
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(scene.marked(i), i == 5) << "item " << i;
        auto* mark = dynamic_cast<Sprite*>(scene.item(5)->getChildByName("list_yes"));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getFileName(), c.file);
        EXPECT_EQ(mark->getLocalZOrder(), c.z);
        // Moving the mark does not undo the earlier choice: both taps are reported, in order, each
        // with one sound. The view below counts no touch, so the list claimed both.
        EXPECT_EQ(scene.list->clicked, (std::vector<int>{3, 5}));
        EXPECT_EQ(effectCount(game, "doudou.mp3"), 2);
        EXPECT_EQ(scene.below->began, 0);
        if (c.style == 1) {
            // The ring starts from zero on this tap, and two seconds at 90 degrees a second make
            // 180. The other styles are not checked for turning.
            game.wait(2);
            EXPECT_NEAR(mark->getRotation(), 180, 1e-3) << "the ring turns";
        }
    }
}

TEST(ListViewTouch, ADragScrollsWithoutTappingAndATransparentItemIsNotApplied) {
    GameHarness game;
    ListScene scene(game, 30);
    TableView* table = scene.list->getTableView();
    const float before = table->getContentOffset().y;
    scene.drag(-120);
    EXPECT_GT(table->getContentOffset().y, before);
    EXPECT_TRUE(scene.list->clicked.empty());
    // The wait lets any motion left from the drag die down, so the point worked out for item 4 is
    // still over that item when the tap lands.
    game.wait(2);
    // The opacity is taken from the child named "icon", not from the item itself. That child alone
    // decides here whether the tap is applied and whether the item is marked.
    scene.item(4)->getChildByName("icon")->setOpacity(0);
    scene.tapItem(4);
    EXPECT_TRUE(scene.list->clicked.empty());
    EXPECT_FALSE(scene.marked(4));
}

TEST(ListViewTouch, APopupAtMinusTwoGetsTouchesBeforeTheList) {
    GameHarness game;
    ListScene scene(game, 12);
    CountingPopup* popup = CountingPopup::create();
    UiLayer::getInstance()->addSUINode(popup);
    // A frame passes after the popup is added, so that it is in place before the tap.
    game.frames(1);
    EXPECT_EQ(popup->getTouchListener()->getFixedPriority(), -2);
    // Lower priorities are served first, so -2 comes before the list's -1. The tap point lies on
    // item 2, so the list would have taken it had the popup not claimed it.
    scene.tapItem(2);
    EXPECT_EQ(popup->began, 1);
    EXPECT_TRUE(scene.list->clicked.empty());
}

TEST(ListViewShow, AClickOutsideClosesTheListOnceAndTheTouchReachesTheScreen) {
    GameHarness game;
    ListScene scene(game, 12);
    scene.list->setIsClickClose(true);
    game.tap(60, 480);  // the left of the screen, far from the list
    EXPECT_EQ(scene.list->closes, 1);
    // The tap that closes the list is not claimed by it, so the view below receives that same
    // touch.
    EXPECT_EQ(scene.below->began, 1);
    // Touches go off at once, before the slide out has begun; otherwise a second tap during the
    // delay could close the list twice.
    EXPECT_FALSE(scene.list->getTouchListener()->isEnabled());
    // Hidden means moved right by the width of "bg", 200 design units, times the UI node's scale.
    // The y stays 0.
    const Vec2 hidden(200 * scene.list->getUINode()->getScaleX(), 0);
    game.frames(5);
    EXPECT_NEAR(scene.list->getPositionX(), 0, 1e-3) << "0.1 s before it moves";
    game.frames(30);
    EXPECT_NEAR(scene.list->getPositionX(), hidden.x, 1e-3);
    EXPECT_FALSE(scene.list->isVisible());
    game.tap(60, 480);
    EXPECT_EQ(scene.list->closes, 1) << "touches are off until the next show";
    EXPECT_EQ(scene.below->began, 2);
    // Item 1 has moved away with the list, and the tap follows it to its hidden place. The
    // disabled listener is what keeps it from being applied.
    scene.tapItem(1);
    EXPECT_TRUE(scene.list->clicked.empty());
}

TEST(ListViewShow, TheFirstShowStartsHiddenAndTheNextFromWhereTheHideStopped) {
    GameHarness game;
    DemoListView* list = DemoListView::create();
    UiLayer::getInstance()->addChild(list);
    game.frames(1);
    list->addList(12, 1);
    const float hiddenX = 200 * list->getUINode()->getScaleX();
    // No frame has run since addList, so this proves that the list is put at its hidden position
    // at once and is never drawn in place first.
    EXPECT_FLOAT_EQ(list->getPositionX(), hiddenX);
    EXPECT_FALSE(list->getTouchListener()->isEnabled());
    // The slide is linear over 30 frames: half the distance after 15, and home after 30, when
    // touches come on.
    game.frames(15);
    EXPECT_NEAR(list->getPositionX(), hiddenX / 2, 1e-3);
    game.frames(15);
    EXPECT_EQ(list->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(list->getTouchListener()->isEnabled());

    list->setListVisible(false);
    game.frames(6 + 15);  // the delay, then half the way out
    const float stopped = list->getPositionX();
    EXPECT_NEAR(stopped, hiddenX / 2, 1e-3);
    // No frame runs between this call and the check, so a restart that first reset the position
    // would show up. The half second that follows is enough to bring the list home from halfway.
    list->setListVisible(true);
    EXPECT_FLOAT_EQ(list->getPositionX(), stopped) << "no jump back to the hidden position";
    game.wait(0.5);
    EXPECT_EQ(list->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(list->isVisible());
}

TEST(ListViewShow, TheOpeningScrollRunsFromTheLastItemsToTheFirst) {
    GameHarness game;
    DemoListView* list = DemoListView::create();
    UiLayer::getInstance()->addChild(list);
    game.frames(1);
    list->addList(20, 1);
    TableView* table = list->getTableView();
    // Twenty cells of 150 make 3000 units in a 900-unit view, so the offset runs from -2100 at the
    // first items to 0 at the last. The opening begins at 0 and reaches -2100 in 30 frames.
    EXPECT_EQ(table->getContentOffset(), table->maxContainerOffset());
    EXPECT_NE(table->cellAtIndex(19), nullptr) << "the last items show first";
    game.frames(30);
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    EXPECT_NE(table->cellAtIndex(0), nullptr);
}

TEST(ListViewThumb, TheThumbRunsFromTheTopOfItsTrackToTheBottom) {
    // Track 800 high at y 605, thumb 120: top = 605 + 400 − 60, d = 680.
    const float top = 945, d = 680;
    GameHarness game;
    ListScene scene(game, 10);  // 1500 units of cells in a 900-unit view
    EXPECT_FLOAT_EQ(scene.thumb()->getPositionY(), top) << "first items";
    // Reaching the end takes 1500 - 900 = 600 units. On a window narrower than the design a pixel
    // is worth more than a unit, so 700 pixels go past the end, and the wait lets the table settle
    // at its limit.
    scene.drag(-700);
    game.wait(2);
    EXPECT_EQ(scene.list->getTableView()->getContentOffset().y, 0) << "at the end";
    // 945 - 680 = 265, which is also the track's lower end plus half the thumb: 605 - 400 + 60.
    EXPECT_FLOAT_EQ(scene.thumb()->getPositionY(), top - d);
    scene.drag(700);
    game.wait(2);
    EXPECT_FLOAT_EQ(scene.thumb()->getPositionY(), top);
}

TEST(ListViewThumb, AListThatFitsItsViewKeepsTheThumbAtTheTop) {
    GameHarness game;
    ListScene scene(game, 3);  // 450 units in 900
    // The thumb is put in a wrong place on purpose. It can be back at 945 only if the list sets it
    // during the drag, so a list that left it alone would fail. With 450 units in 900 there is no
    // scroll distance to take a fraction of.
    scene.thumb()->setPositionY(0);
    scene.drag(-200);
    game.wait(1);
    EXPECT_FLOAT_EQ(scene.thumb()->getPositionY(), 945);
}

TEST(ListViewDrop, PullingAnItemSidewaysDragsACopyThatHidesOnRelease) {
    GameHarness game;
    ListScene scene(game, 12);
    scene.list->setIsDroped(true);
    // The pull is 60 design units, turned into window pixels by the UI scale. The two moves stop
    // one pixel short of it and one pixel past it, which pins the limit from both sides.
    const float d = 60 * scene.list->getUINode()->getScale();
    const Vec2 at = scene.centre(2);
    game.down(at.x, at.y);
    game.frames(1);
    game.move(at.x - d + 1, at.y);
    EXPECT_EQ(scene.list->getDropNode(), nullptr) << "not yet past the pull";
    game.frames(1);
    game.move(at.x - d - 1, at.y);
    EXPECT_EQ(scene.list->getDropNode(), scene.item(2));
    // The dragged copy lives on the effect layer, outside the list, and is found by name. The real
    // item is hidden meanwhile but keeps its place in the list.
    Node* copy = EffectLayer::getInstance()->getChildByName("drop_view");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(scene.item(2)->isVisible());
    game.frames(1);
    game.move(at.x - 150, at.y - 40);
    game.frames(1);
    game.up(at.x - 150, at.y - 40);
    EXPECT_FALSE(copy->isVisible()) << "hidden at once on release";
    EXPECT_TRUE(scene.list->clicked.empty()) << "a drag is not a tap";
    // The release hides the copy but removes it later, so the pointer is still good for the check
    // above. After this wait the copy is looked up by name instead, since the node may be gone.
    game.wait(0.3);
    EXPECT_TRUE(scene.item(2)->isVisible());
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
}
