// An item list: a panel from a scene file with a scrolling table of ListIconView items, which
// slides in from the edge of the screen when the player picks a category.
//
// The UI node (loaded by the subclass in onRun()) has a child "quyu", the area the table fills, a
// child "bg", the list's background, whose width (or height) is how far the list slides away, and
// optionally "jindu" (the scroll thumb) and "jindu_tiao" (its track).
//
// Filling a list, in a subclass's addList(category):
//   std::vector<ListIconView*> items;
//   for (int i = 1; i <= count; ++i) {
//       MyListIconView* item = MyListIconView::create();
//       item->setIconNum(i); item->setIconStyle(category); item->setListView(this);
//       item->setIconName("icon_..."); item->setIsClickFlag(1);
//       item->addFile(picture(i), 1.0f);
//       item->retain();                      // one reference each, handed over to the list
//       items.push_back(item);
//   }
//   addIconView(items, LIST_VERTICAL);       // the list now holds those references
//   setListVisible(true);                    // slides in over 0.5 s
//   playEndSlideStart();                     // fills the table, scrolls from the end to the start
//
// Cells: a vertical table's cell is as wide as "quyu" and as tall as its item, at least 150
// units; a horizontal one's is as wide as its item, at least 100, and as tall as "quyu". Each item
// is centred in its cell; items move from cell to cell as the table recycles cells, and the list
// keeps them alive in between. The table clips its cells to its view.
//
// Touches: the list listens at fixed priority −1, ahead of every screen and tool panel and after
// every popup (−2 and below). A touch in the table scrolls it or, released without having moved,
// taps the item under it: every item's mark is updated (only the tapped one shows its mark), the
// glitter of the previous pick leaves the effect layer, the item's onClick runs and the tool click
// sound plays. Locked items and items whose picture is
// transparent are not applied (a locked one offers its rewarded video). With setIsDroped(true),
// pulling an item 60 units (times the UI scale) across the scroll axis drags a copy of it out
// (onListDropBegan / Moved / Ended). With setIsClickClose(true), a touch outside the table closes
// the list (onCloseList, then setListVisible(false)) and goes on to the screen below.
//
// The list ignores touches while it slides in (0.5 s) and from the start of a hide until the
// next show. Item pointers stay valid while the list is on the stage; leaving the stage releases
// them.
#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/ui/TableView.h"
#include "views/DropView.h"
#include "views/ListIconView.h"

enum LIST_DIRECTION {
    LIST_VERTICAL = 1,    // scrolls vertically, first item at the top; items are dragged out sideways
    LIST_HORIZONTAL = 2,  // scrolls horizontally; items are dragged out up or down
};

class ListView : public DropView, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static ListView* create() { return createView<ListView>(); }
    const char* getTypeName() const override { return "ListView"; }

    // Registers the listener at fixed priority −1.
    void onEnter() override;
    // Removes the listener and releases every item.
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // ---- overridable operations, in slot order after DropView's --------------------------------
    // Dragging an item out (only with setIsDroped(true)): the copy grows from the item, follows
    // the finger and flies home (see DropView). The release hides the copy at once.
    virtual void onListDropBegan(engine::Touch* touch);
    virtual void onListDropMoved(engine::Touch* touch);
    virtual void onListDropEnded(engine::Touch* touch);
    // A touch outside the table closes the list (with setIsClickClose(true)); the base does nothing.
    virtual void onCloseList();
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    // Also moves the scroll thumb: the table asks on every scroll.
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    virtual bool getIsDroped() const { return _isDroped; }
    virtual void setIsDroped(bool droped) { _isDroped = droped; }
    virtual bool getIsClickClose() const { return _isClickClose; }
    virtual void setIsClickClose(bool close) { _isClickClose = close; }

    // ---- building -------------------------------------------------------------------------------
    // Replaces the items (each must carry one reference taken for the list, which the list now
    // holds) and builds a new table in "quyu". The table shows nothing until it is reloaded
    // (playEndSlideStart and its siblings reload it).
    void addIconView(const std::vector<ListIconView*>& items, int direction);
    // The cell size for item `index`; (0, 0) outside the items.
    engine::Size getIconSize(ssize_t index) const;
    // The items in display order; valid while the list is on the stage.
    std::vector<ListIconView*> getIcons() const;
    // The table, null before addIconView.
    engine::TableView* getTableView() const { return _tableView; }
    // Whether the table scrolls vertically (LIST_VERTICAL) or horizontally.
    int getListDirection() const { return _listDirection; }

    // ---- showing --------------------------------------------------------------------------------
    // Slides the list in to (0, 0) in 0.5 s (the first time from its hidden position: the width of
    // "bg" to the right, or for a horizontal list its height below), or out to that position
    // after 0.1 s in 0.5 s, hidden at the end. Nothing before addIconView.
    void setListVisible(bool show);
    // Reloads and scrolls from the end of the items to the start in 0.5 s.
    void playEndSlideStart();
    // Reloads, jumps to the minimum offset and scrolls to the maximum in 0.5 s.
    void playStartSlideEnd();
    // Reloads, jumps to the minimum offset and scrolls `fraction` of the content's length on in
    // 0.5 s (kept within the offsets).
    void playStartSlideNum(float fraction);
    // The table's minimum content offset ((0, 0) without a table).
    engine::Vec2 getListMinContentOffset() const;
    // Places the thumb "jindu" on its track "jindu_tiao": at the top while the first items show,
    // at the bottom at the end; at the top when everything fits in the view.
    void decodeJinDu();

protected:
    ~ListView() override;

    // Whether the item's picture ("icon") is fully transparent (a used or hidden item).
    static bool isIconHidden(const ListIconView* item);
    ListIconView* iconAt(ssize_t index) const;
    engine::Vec2 hiddenPosition() const;

    std::vector<engine::RefPtr<ListIconView>> _icons;
    engine::Vec2 _touchBeganPoint;
    ListIconView* _touchedIcon = nullptr;
    bool _hasSlidePosition = false;
    engine::TableView* _tableView = nullptr;  // a child of "quyu"
    int _listDirection = 0;
    bool _isDroped = false;
    bool _isClickClose = false;
};
