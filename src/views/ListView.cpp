/*
 * Feeds a scrolling table with picture items and turns touches on it into scrolls, taps or drags
 * of an item. addIconView takes over the items' references and builds the table; a reloading play
 * method then makes the table ask this object, its data source, for counts, sizes and cells. The
 * table's own touch handling is off, so the touch methods here pass it the events by hand, which
 * lets a pull across the scroll axis become a drag. A tap comes back through tableCellTouched,
 * whose onClick may rebuild the list while it runs. _icons owns the items; _touchedIcon is a bare
 * pointer to one of them.
 */
#include "views/ListView.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "platform/RewardVideoManager.h"
#include "views/ParManager.h"
#include "state/SoundManager.h"

using namespace engine;

namespace {
constexpr int kListPriority = -1;
constexpr float kMinCellHeight = 150;  // vertical tables
constexpr float kMinCellWidth = 100;   // horizontal tables
constexpr float kPullUnits = 60;
constexpr double kSlideSeconds = 0.5;
constexpr double kHideDelay = 0.1;
constexpr float kScrollSeconds = 0.5f;

// The bounding box counts the node's own scale, so a scaled thumb or track is measured as it shows
// in its parent.
float heightOf(const Node* node) { return node->getBoundingBox().size.height; }
}  // namespace

ListView::~ListView() {
    // The table may outlive this node for a moment (a pending release); it must not call back.
    if (_tableView) {
        _tableView->setDataSource(nullptr);
        _tableView->setDelegate(nullptr);
    }
}

// ---- stage ----------------------------------------------------------------------------------------

void ListView::onEnter() {
    // Ahead of every screen and panel (scene-graph priority), after every popup (−2 and below).
    registerFixedListener(kListPriority);
    Node::onEnter();
}

void ListView::onExit() {
    unregisterListener();
    // Items that have no cell go now; those in cells go with the table.
    _touchedIcon = nullptr;
    // _touchedIcon points into this vector without owning anything, so it is reset first. From
    // here on the table is told there are no cells, and a list that enters the stage again needs a
    // new addIconView to show items.
    _icons.clear();
    Node::onExit();
}

// ---- items ----------------------------------------------------------------------------------------

std::vector<ListIconView*> ListView::getIcons() const {
    // A separate vector, so a caller may loop over it even if _icons is replaced meanwhile. The
    // bare pointers in it do not keep the items alive.
    std::vector<ListIconView*> icons;
    icons.reserve(_icons.size());
    for (const auto& icon : _icons) icons.push_back(icon.get());
    return icons;
}

ListIconView* ListView::iconAt(ssize_t index) const {
    // Null means there is no such item; callers test for it, as a table may still hold an index
    // after _icons has been emptied.
    if (index < 0 || std::size_t(index) >= _icons.size()) return nullptr;
    return _icons[std::size_t(index)].get();
}

bool ListView::isIconHidden(const ListIconView* item) {
    // An item without an "icon" child counts as shown, so it can still be tapped.
    const Node* icon = item->getChildByName("icon");
    return icon && icon->getOpacity() == 0;
}

void ListView::addIconView(const std::vector<ListIconView*>& items, int direction) {
    if (_tableView) {
        // The old table is cut off before it is removed: while a release is pending it could
        // otherwise ask for cells of a list that is being replaced.
        _tableView->setDataSource(nullptr);
        _tableView->setDelegate(nullptr);
        _tableView->removeFromParent();
        _tableView = nullptr;
    }
    _touchedIcon = nullptr;
    // The references the caller took for the list become the list's own.
    std::vector<RefPtr<ListIconView>> icons;
    icons.reserve(items.size());
    for (ListIconView* item : items) {
        if (!item) continue;
        // Two references are expected: the one from create() and the caller's retain(). The RefPtr
        // below adds a third and release() gives the caller's back, 2 → 3 → 2, so the list ends up
        // owning exactly one. Without the caller's retain() the release would take away a
        // reference that someone else still counts on.
        assert(item->getReferenceCount() >= 2 &&
               "ListView::addIconView: retain() each item for the list after create(); the list takes that reference over");
        icons.emplace_back(item);
        item->release();
    }
    // The new references are gathered before the old ones are dropped here, so an item present in
    // both lists survives. Old items may be destroyed at this point, which is why _touchedIcon was
    // cleared above. Items and direction are in place before the table is created, because its
    // questions are answered from them.
    _icons = std::move(icons);
    _listDirection = direction;

    Node* area = _uiNode ? _uiNode->getChildByName("quyu") : nullptr;
    // Without the area the items are held but there is no table, and setListVisible and the play
    // methods then return at once.
    if (!area) {
        Log::writef("views", "%s: the list's scene file has no node \"quyu\"", getTypeName());
        return;
    }
    _tableView = TableView::create(this, area->getContentSize());
    _tableView->setTouchEnabled(false);  // the list drives the table's touches
    _tableView->setDirection(direction == LIST_VERTICAL ? ScrollView::Direction::VERTICAL
                                                        : ScrollView::Direction::HORIZONTAL);
    _tableView->setPosition(0, 0);
    _tableView->setDelegate(this);
    _tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    area->addChild(_tableView);
    // The area cancels the UI node's scale and the table applies it again: at 1.5 the product is
    // 1.5 × 1/1.5 × 1.5 = 1.5. Both scales are set, not multiplied, so refilling the list does not
    // add them up. A scale of 0 leaves the area at 1 instead of dividing by zero.
    const float scale = _uiNode->getScale();
    area->setScale(scale != 0 ? 1 / scale : 1);
    _tableView->setScale(scale);
}

Size ListView::getIconSize(ssize_t index) const {
    const ListIconView* item = iconAt(index);
    if (!item) return Size();
    const Size size = item->getContentSize();
    // With no table there is no view size to stretch the cell to, so the item's own size has to
    // do.
    if (!_tableView) return size;
    const Size area = _tableView->getViewSize();
    // A vertical list with an item 120 tall gets a cell of 150, and one 180 tall keeps 180; the
    // width is the view's in both cases.
    if (_listDirection == LIST_VERTICAL) return Size(area.width, std::max(size.height, kMinCellHeight));
    return Size(std::max(size.width, kMinCellWidth), area.height);
}

// ---- table data source and delegate ---------------------------------------------------------------

Size ListView::tableCellSizeForIndex(TableView*, ssize_t idx) { return getIconSize(idx); }

ssize_t ListView::numberOfCellsInTableView(TableView*) {
    decodeJinDu();
    return ssize_t(_icons.size());
}

TableViewCell* ListView::tableCellAtIndex(TableView* table, ssize_t idx) {
    // An item has one parent at a time. Building a second cell for an index already on show would
    // pull the item out of the visible cell and leave that one empty.
    if (TableViewCell* shown = table->cellAtIndex(idx)) return shown;
    // A recycled cell is as plain as a new one once its last item has left it.
    TableViewCell* cell = table->dequeueCell();
    if (cell) cell->removeAllChildrenWithCleanup(false);
    else cell = TableViewCell::create();
    // The cell takes the same size that tableCellSizeForIndex reports, so the item's centre
    // matches the room the table reserved for it.
    const Size size = getIconSize(idx);
    cell->setContentSize(size);
    if (ListIconView* item = iconAt(idx)) {
        // Moved from its old cell with its actions (a turning mark keeps turning).
        if (item->getParent()) item->removeFromParentAndCleanup(false);
        item->setPosition(size.width / 2, size.height / 2);
        cell->addChild(item);
    }
    return cell;
}

void ListView::tableCellTouched(TableView*, TableViewCell* cell) {
    // Holds the item through the whole tap: onClick may call addIconView, which drops the list's
    // own reference to it.
    RefPtr<ListIconView> item(iconAt(cell->getIdx()));
    if (!item || isIconHidden(item.get())) return;
    // A locked item ends the tap here, before the marks change, so the previous selection stays
    // marked.
    if (RewardVideoManager::getInstance()->getIconIsLock(item.get())) {
        RewardVideoManager::getInstance()->onClickIconLock(item.get());
        return;
    }
    for (const auto& icon : getIcons()) icon->onClickEffect(icon == item.get());
    // The old glitter goes before onClick runs, so glitter that onClick itself adds is not swept
    // away with it.
    ParManager::getInstance()->removeHuanZhuangParticles();
    // Despite its name, _touchBeganPoint holds the release location by now, because onTouchEnded
    // overwrites it before the table reports the tap.
    item->onClick(_touchBeganPoint);
    SoundManager::getInstance()->playClickToolDouDou();
}

void ListView::scrollViewDidScroll(ScrollView*) {}
void ListView::scrollViewDidZoom(ScrollView*) {}

// ---- touches --------------------------------------------------------------------------------------

bool ListView::onTouchBegan(Touch* touch, Event* event) {
    // The table has the first say. If it claims the touch, the item under the finger is remembered
    // as the candidate for a drag; it stays null when no cell was hit.
    if (_tableView && _tableView->onTouchBegan(touch, event)) {
        _touchBeganPoint = touch->getLocation();
        _touchedIcon = nullptr;
        if (TableViewCell* cell = _tableView->getTouchedCell()) _touchedIcon = iconAt(cell->getIdx());
        return true;
    }
    if (getIsClickClose()) {
        onCloseList();
        setListVisible(false);
    }
    return false;  // the touch goes on to the screen
}

void ListView::onTouchMoved(Touch* touch, Event* event) {
    // Once a drag has set the drop node, the remaining moves go to the drag and the table sees
    // none of them.
    if (getDropNode()) {
        onListDropMoved(touch);
        return;
    }
    if (!_tableView) return;
    // Items with a negative number cannot be pulled out, while number 0 can. The pull is measured
    // across the scroll axis from the start of the touch, and the threshold grows with the UI
    // scale: at 1.5 it is 60 × 1.5 = 90 window units. A locked item falls through and merely
    // scrolls the table.
    if (getIsDroped() && _touchedIcon && !isIconHidden(_touchedIcon) && _touchedIcon->getIconNum() >= 0) {
        const float d = kPullUnits * _uiNode->getScale();
        const Vec2 moved = touch->getLocation() - _touchBeganPoint;
        const bool pulled = _listDirection == LIST_VERTICAL ? std::fabs(moved.x) > d : std::fabs(moved.y) > d;
        if (pulled && !RewardVideoManager::getInstance()->getIconIsLock(_touchedIcon)) {
            // The table's touch is finished before the drag takes over. Its touched cell is
            // cleared first so that this early end is not taken for a tap on the item.
            _tableView->clearTouchedCell();
            _tableView->onTouchEnded(touch, event);
            onListDropBegan(touch);
            return;
        }
    }
    _tableView->onTouchMoved(touch, event);
}

void ListView::onTouchEnded(Touch* touch, Event* event) {
    if (getDropNode()) {
        onListDropEnded(touch);
        return;
    }
    _touchedIcon = nullptr;
    // From here the field carries the end of the touch, which tableCellTouched passes to onClick.
    // It must be set before the table handles the release.
    _touchBeganPoint = touch->getLocation();
    // A tap may rebuild the list (a new table): this one stays alive until it has finished.
    RefPtr<TableView> table(_tableView);
    if (table) table->onTouchEnded(touch, event);
}

// ---- dragging an item out -------------------------------------------------------------------------

void ListView::onListDropBegan(Touch* touch) {
    if (!_touchedIcon) return;
    // Setting the drop node is what switches onTouchMoved and onTouchEnded over to the drag.
    setDropNode(_touchedIcon);
    // An item with a background ("icon_bg") drags its own picture; others a copy of themselves.
    const std::string file = _touchedIcon->getChildByName("icon_bg") ? _touchedIcon->getFileName() : std::string();
    onDropBegin(touch, file, false, 0, 1.2f, false);
}

void ListView::onListDropMoved(Touch* touch) { onDropMove(touch); }

void ListView::onListDropEnded(Touch* touch) {
    if (Sprite* copy = getDropingView()) copy->setVisible(false);
    onDropEnd(touch);
}

void ListView::onCloseList() {}

// ---- showing --------------------------------------------------------------------------------------

Vec2 ListView::hiddenPosition() const {
    // The bounding box includes the background's own scale and the UI node's scale is multiplied
    // in, as the list itself moves outside that node: a "bg" 200 wide at scale 1.5 gives (300, 0).
    // Without "bg" the hidden and shown positions are the same.
    const Node* bg = _uiNode ? _uiNode->getChildByName("bg") : nullptr;
    if (!bg) return Vec2();
    const Size size = bg->getBoundingBox().size;
    if (_listDirection == LIST_VERTICAL) return Vec2(size.width * _uiNode->getScaleX(), 0);
    return Vec2(0, -size.height * _uiNode->getScaleY());
}

void ListView::setListVisible(bool show) {
    // A table exists only if addIconView found "quyu" under _uiNode, so _uiNode is used below
    // without a null check.
    if (!_tableView) return;
    const Vec2 hidden = hiddenPosition();
    if (show) {
        setVisible(true);
        clearEvent(true);
        _uiNode->stopAllActions();
        // Only the first show jumps to the hidden position. Later ones start from wherever the
        // list stands, so a show that interrupts a hide turns round without a jump.
        if (!_hasSlidePosition) {
            setPosition(hidden);
            _hasSlidePosition = true;
        }
        stopAllActions();
        // Touches come back when the slide completes. A hide that starts earlier stops this
        // sequence, so the callback does not run and touches stay blocked.
        runAction(Sequence::create(MoveTo::create(kSlideSeconds, Vec2(0, 0)), CallFunc::create([this] { clearEvent(false); })));
    } else {
        clearEvent(true);
        _uiNode->stopAllActions();
        stopAllActions();
        // The Hide at the end is dropped if a show stops this sequence first, so a list shown
        // again in time does not vanish.
        runAction(Sequence::create(DelayTime::create(kHideDelay), MoveTo::create(kSlideSeconds, hidden), Hide::create()));
    }
}

void ListView::playEndSlideStart() {
    if (!_tableView) return;
    _tableView->reloadData();
    // With the first item at the top, the end shows at the maximum offset: the list opens on
    // its last items and scrolls back to the first ones.
    const bool vertical = _listDirection == LIST_VERTICAL;
    // With a vertical minimum of −300 and a maximum of 0, the list opens at 0 and glides to −300.
    // For a horizontal list the start lies at the maximum, so the two ends swap. The reload comes
    // first because the offsets depend on the new content.
    const Vec2 from = vertical ? _tableView->maxContainerOffset() : _tableView->minContainerOffset();
    const Vec2 to = vertical ? _tableView->minContainerOffset() : _tableView->maxContainerOffset();
    _tableView->setContentOffset(from);
    _tableView->setContentOffsetInDuration(to, kScrollSeconds);
}

void ListView::playStartSlideEnd() {
    if (!_tableView) return;
    _tableView->reloadData();
    // In a vertical list the minimum offset shows the first items, so this runs from them to the
    // last.
    _tableView->setContentOffset(_tableView->minContainerOffset());
    _tableView->setContentOffsetInDuration(_tableView->maxContainerOffset(), kScrollSeconds);
}

void ListView::playStartSlideNum(float fraction) {
    if (!_tableView) return;
    _tableView->reloadData();
    const Vec2 lo = _tableView->minContainerOffset(), hi = _tableView->maxContainerOffset();
    _tableView->setContentOffset(lo);
    const Node* container = _tableView->getContainer();
    const Size content = _tableView->getContainerSize();
    Vec2 to = lo;
    // With content 1000 high at scale 1 and offsets from −600 to 0, a fraction of 0.5 gives −600 +
    // 500 = −100, while 0.7 would give 100 and is cut to 0.
    if (_listDirection == LIST_VERTICAL) to.y += fraction * content.height * container->getScaleY();
    else to.x += fraction * content.width * container->getScaleX();
    // The bounds are sorted because the minimum offset can exceed the maximum when the content
    // fits in the view, and std::clamp requires them in order.
    to.x = std::clamp(to.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x));
    to.y = std::clamp(to.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y));
    _tableView->setContentOffsetInDuration(to, kScrollSeconds);
}

Vec2 ListView::getListMinContentOffset() const { return _tableView ? _tableView->minContainerOffset() : Vec2(); }

void ListView::decodeJinDu() {
    Node* thumb = _uiNode ? _uiNode->getChildByName("jindu") : nullptr;
    Node* track = _uiNode ? _uiNode->getChildByName("jindu_tiao") : nullptr;
    if (!thumb || !track || !_tableView) return;
    // The distance the thumb can travel; a thumb longer than its track gets 0 and stays put.
    const float d = std::max(heightOf(track) - heightOf(thumb), 0.0f);
    const float top = track->getPositionY() + heightOf(track) / 2 - heightOf(thumb) / 2;
    // At the minimum offset m the thumb is at the top, at offset 0 it is d lower. With d = 240, m
    // = −600 and r = −150 it sits 240 × (−450) / 600 = −180 from the top. The clamp holds the
    // thumb on its track when the table is pulled past an end.
    const float m = _tableView->minContainerOffset().y;
    const float r = _tableView->getContentOffset().y;
    // Content that fits in the view (m >= 0) cannot scroll: the thumb rests at the top.
    const float offset = m < 0 ? std::clamp(d * (m - r) / -m, -d, 0.0f) : 0.0f;
    thumb->setPositionY(top + offset);
}
