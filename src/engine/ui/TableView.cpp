/*
 * Keeps just the cells that meet the view in the container and recycles the others.
 * updateCellPositions turns the data source's sizes into running starts, from which cell
 * positions, hit tests and content size are derived. Every scroll reaches layoutVisibleCells
 * through onScrolled; it retires cells that left before asking the data source for new ones, so
 * the data source can dequeue them in the same pass. Touches go through ScrollView for dragging,
 * while this class follows the touched cell to tell a tap from a drag.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return createAndInit<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize) {
    // Comes first because it creates the container that updateContentSize resizes. The data source
    // is asked for count and sizes during init, but cells are requested only at the first offset
    // change or reloadData.
    if (!ScrollView::init(viewSize, nullptr)) return false;
    _dataSource = dataSource;
    ScrollView::setDirection(Direction::VERTICAL);
    updateCellPositions();
    updateContentSize();
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    _tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (_fillOrder == order) return;
    _fillOrder = order;
    // With no cells shown there is nothing to move; the next layout reads the new order through
    // offsetFromIndex.
    if (!_cellsUsed.empty()) reloadData();
}

// A table scrolls along one axis, so BOTH and NONE turn into VERTICAL.
void TableView::setDirection(Direction direction) {
    ScrollView::setDirection(direction == Direction::HORIZONTAL ? Direction::HORIZONTAL : Direction::VERTICAL);
}

// ---- geometry ---------------------------------------------------------------------------------------

void TableView::updateCellPositions() {
    const ssize_t count = _dataSource ? std::max<ssize_t>(0, _dataSource->numberOfCellsInTableView(this)) : 0;
    // One entry more than there are cells: heights 40, 60 and 50 give 0, 40, 100, 150. An empty
    // table holds a single 0, so back() is valid at any count.
    _cellStarts.assign(static_cast<std::size_t>(count) + 1, 0.0f);
    float start = 0;
    for (ssize_t i = 0; i < count; ++i) {
        _cellStarts[static_cast<std::size_t>(i)] = start;
        const Size size = _dataSource->tableCellSizeForIndex(this, i);
        start += isVertical() ? size.height : size.width;
    }
    _cellStarts.back() = start;
}

void TableView::updateContentSize() {
    const float total = _cellStarts.back();
    const Size& view = getViewSize();
    setContainerSize(isVertical() ? Size(view.width, total) : Size(total, view.height));
}

// With heights 40, 60 and 50, cell 1 lies at y 40 for BOTTOM_UP and at 150 - 40 - 60 = 50 for
// TOP_DOWN. An index out of range gives (0, 0).
Vec2 TableView::offsetFromIndex(ssize_t idx) const {
    if (idx < 0 || static_cast<std::size_t>(idx) + 1 >= _cellStarts.size()) return Vec2();
    const float start = _cellStarts[static_cast<std::size_t>(idx)];
    if (!isVertical()) return Vec2(start, 0);
    if (_fillOrder == VerticalFillOrder::BOTTOM_UP) return Vec2(0, start);
    const float height = _cellStarts[static_cast<std::size_t>(idx) + 1] - start;
    return Vec2(0, _cellStarts.back() - start - height);
}

ssize_t TableView::indexFromOffset(const Vec2& offset) const {
    const std::size_t count = _cellStarts.size() - 1;
    if (count == 0) return TableViewCell::kInvalidIndex;
    float along = isVertical() ? offset.y : offset.x;
    if (isVertical() && _fillOrder == VerticalFillOrder::TOP_DOWN) along = _cellStarts.back() - along;
    if (along < 0 || along > _cellStarts.back()) return TableViewCell::kInvalidIndex;
    // The last start at or below `along`.
    auto it = std::upper_bound(_cellStarts.begin(), _cellStarts.begin() + static_cast<std::ptrdiff_t>(count), along);
    return std::max<ssize_t>(0, static_cast<ssize_t>(it - _cellStarts.begin()) - 1);
}

// ---- cells ----------------------------------------------------------------------------------------

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    for (const auto& cell : _cellsUsed) if (cell->getIdx() == idx) return cell.get();
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (_cellsFreed.empty()) return nullptr;
    // Hand the cell over autoreleased, as a created one would be.
    TableViewCell* cell = _cellsFreed.back().get();
    // The retain must come before pop_back, which drops the list's own reference.
    cell->retain();
    cell->autorelease();
    _cellsFreed.pop_back();
    return cell;
}

void TableView::moveCellOutOfSight(std::size_t usedIndex) {
    // This copy keeps the cell alive while the list and the container let go of it.
    RefPtr<TableViewCell> cell = _cellsUsed[usedIndex];
    _cellsUsed.erase(_cellsUsed.begin() + static_cast<std::ptrdiff_t>(usedIndex));
    // Told before reset, so the delegate can still read the cell's index.
    if (_tableDelegate && cell == _touchedCell) _tableDelegate->tableCellUnhighlight(this, cell);
    if (cell == _touchedCell) _touchedCell.reset();
    cell->reset();
    // Kept for reuse: without cleanup, so what runs inside the cell goes on when it shows again.
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, false);
    _cellsFreed.push_back(cell);
}

void TableView::reloadData() {
    while (!_cellsUsed.empty()) moveCellOutOfSight(_cellsUsed.size() - 1);
    updateCellPositions();
    updateContentSize();
    // Setting the offset also triggers the layout that fills the emptied table, through scrolled
    // and onScrolled.
    setContentOffset(Vec2(0, minContainerOffset().y));
}

void TableView::onScrolled() { layoutVisibleCells(); }

void TableView::layoutVisibleCells() {
    // The data source is called during layout and may itself scroll the table; the flag stops that
    // from re-entering while the lists are changing.
    if (_inLayout || !_dataSource) return;
    _inLayout = true;
    const ssize_t count = std::max<ssize_t>(0, _dataSource->numberOfCellsInTableView(this));
    // Only a changed count is noticed here. New sizes with the same count need reloadData.
    if (static_cast<std::size_t>(count) + 1 != _cellStarts.size()) {
        updateCellPositions();
        updateContentSize();
    }
    // The view rectangle in container space, along the scroll axis.
    const Vec2 offset = getContentOffset();
    const Node* container = getContainer();
    const Size& view = getViewSize();
    const float scale = isVertical() ? container->getScaleY() : container->getScaleX();
    // At scale 1, an offset of -50 and a view of 100 cover 50 to 150 of the container; at scale 2,
    // an offset of -100 covers 50 to 100. A zero scale counts as 1 to avoid dividing by it.
    const float lo = (isVertical() ? -offset.y : -offset.x) / (scale != 0 ? scale : 1);
    const float hi = lo + (isVertical() ? view.height : view.width) / (scale != 0 ? scale : 1);

    auto intersects = [&](ssize_t i) {
        const Vec2 origin = offsetFromIndex(i);
        const float start = isVertical() ? origin.y : origin.x;
        const float length = _cellStarts[static_cast<std::size_t>(i) + 1] - _cellStarts[static_cast<std::size_t>(i)];
        // Strict comparisons: a cell that merely touches the view's edge is out of view.
        return start < hi && start + length > lo;
    };
    // Runs backwards because moveCellOutOfSight erases from this list. The count is tested first,
    // since intersects would read past the starts for an index that no longer exists.
    for (std::size_t u = _cellsUsed.size(); u-- > 0;) {
        const ssize_t idx = _cellsUsed[u]->getIdx();
        if (idx >= count || !intersects(idx)) moveCellOutOfSight(u);
    }
    for (ssize_t i = 0; i < count; ++i) {
        if (!intersects(i) || cellAtIndex(i)) continue;
        TableViewCell* cell = _dataSource->tableCellAtIndex(this, i);
        // An index without a cell stays empty and is asked for again at the next layout.
        if (!cell) continue;
        cell->setIdx(i);
        cell->setAnchorPoint(Vec2(0, 0));
        cell->setPosition(offsetFromIndex(i));
        if (cell->getParent() != getContainer()) {
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            getContainer()->addChild(cell);
        }
        // The data source may return a recycled cell without dequeuing it; left in this list, it
        // could be handed out again while in view.
        _cellsFreed.erase(std::remove(_cellsFreed.begin(), _cellsFreed.end(), cell), _cellsFreed.end());
        auto at = std::lower_bound(_cellsUsed.begin(), _cellsUsed.end(), i,
                                   [](const RefPtr<TableViewCell>& c, ssize_t idx) { return c->getIdx() < idx; });
        _cellsUsed.insert(at, RefPtr<TableViewCell>(cell));
    }
    _inLayout = false;
}

void TableView::clearTouchedCell() {
    if (_touchedCell && _tableDelegate) _tableDelegate->tableCellUnhighlight(this, _touchedCell);
    _touchedCell.reset();
}

// ---- touches --------------------------------------------------------------------------------------

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    _touchedCell.reset();
    // Converting into the container's space accounts for both scrolling and scale, as
    // indexFromOffset needs.
    const Vec2 point = getContainer()->convertToNodeSpace(touch->getLocation());
    const ssize_t idx = indexFromOffset(point);
    if (idx != TableViewCell::kInvalidIndex) _touchedCell = cellAtIndex(idx);
    if (_touchedCell && _tableDelegate) _tableDelegate->tableCellHighlight(this, _touchedCell);
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    // The base goes first so that isTouchMoved reflects this move.
    ScrollView::onTouchMoved(touch, event);
    if (_touchedCell && isTouchMoved()) clearTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<TableViewCell> cell = _touchedCell;
    // Decided before the base class ends the touch, as its coasting step may scroll. If that
    // retires the cell, its index becomes invalid and the tap is dropped below.
    const bool tap = cell && !isTouchMoved() && touchIsInView(touch);
    if (cell) clearTouchedCell();
    ScrollView::onTouchEnded(touch, event);
    if (tap && _tableDelegate && cell->getIdx() != TableViewCell::kInvalidIndex)
        _tableDelegate->tableCellTouched(this, cell);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    // Must come first: the base's cancel calls the virtual onTouchEnded, which would report a tap
    // if a touched cell were still set.
    clearTouchedCell();
    ScrollView::onTouchCancelled(touch, event);
}

}  // namespace engine
