// A scroll view showing a column (or row) of cells supplied by a data source.
//
// The data source gives the number of cells, each cell's size and the cell node for an index; the
// table asks for the count on every scroll and creates only the cells that intersect the view,
// recycling those that leave it (dequeueCell). Cells are stacked along the scroll axis; in the
// vertical direction the fill order TOP_DOWN puts cell 0 at the top (y = C − P_i − h_i, C the total
// height, P_i the heights before cell i), BOTTOM_UP at the bottom (y = P_i). reloadData rebuilds the
// cells and shows the top of the content: offset (0, minimum.y). A touch that begins on a cell and
// ends in the view without having moved more than the tap tolerance along the axis is reported to
// the delegate's tableCellTouched.
//
// The table does not own its data source or delegate; they must outlive it (usually the owner of
// the table is both).
#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Size of the cell at `idx`; the default is cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return Size(); }
    // The cell for `idx` (autoreleased or owned elsewhere; the table adds it to its container).
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
};

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool init(TableViewDataSource* dataSource, const Size& viewSize);
    const char* getTypeName() const override { return "TableView"; }

    // ---- wiring ---------------------------------------------------------------------------------
    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    // Also the scroll delegate (did-scroll reports).
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return _tableDelegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }
    void setDirection(Direction direction) override;

    // ---- cells ----------------------------------------------------------------------------------
    // Asks the data source again for everything and shows the top of the content.
    void reloadData();
    // The cell shown for `idx`, or null when that index is not in view.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // A cell that left the view, for the data source to reuse, or null.
    TableViewCell* dequeueCell();
    // Lower-left corner of cell `idx` in the container.
    Vec2 offsetFromIndex(ssize_t idx) const;
    // The cell index at a container point, or kInvalidIndex.
    ssize_t indexFromOffset(const Vec2& offset) const;
    // The cell the current touch began on (cleared when the touch moves away or ends).
    TableViewCell* getTouchedCell() const { return _touchedCell; }
    void clearTouchedCell();

    // ---- touch handling ---------------------------------------------------------------------------
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    TableView() = default;

protected:
    void onScrolled() override;

private:
    void updateCellPositions();
    void updateContentSize();
    void layoutVisibleCells();
    void moveCellOutOfSight(std::size_t usedIndex);
    bool isVertical() const { return getDirection() != Direction::HORIZONTAL; }

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableDelegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::BOTTOM_UP;
    std::vector<float> _cellStarts;  // P_i for i = 0..count (the last is the total)
    std::vector<RefPtr<TableViewCell>> _cellsUsed;   // in view, sorted by index
    std::vector<RefPtr<TableViewCell>> _cellsFreed;  // recycled
    RefPtr<TableViewCell> _touchedCell;
    bool _inLayout = false;
};

}  // namespace engine
