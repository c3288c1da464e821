/*
 * Shows a scrolling list of cells while keeping only those in view in the container. reloadData
 * asks the data source for lengths and sums them into _offsets, which place the cells and serve
 * the binary searches. layoutCells sizes the container from them; refreshVisibleCells, also run
 * when the container moves, recycles cells that left the view and requests those that came in.
 * Recycled cells wait in _cellsFreed for dequeueCell. The touch handlers turn a press without a
 * drag into a tap on a cell.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::ui {

Size TableViewDataSource::tableCellSizeForIndex(TableView* table, ssize_t) { return cellSizeForTable(table); }

Size TableViewDataSource::cellSizeForTable(TableView*) { return Size::ZERO; }

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size)
{
    return createWithInit<TableView>(dataSource, size);
}

bool TableView::init(TableViewDataSource* dataSource, const Size& size)
{
    if (!ScrollView::init()) return false;
    _dataSource = dataSource;
    setContentSize(size);
    reloadData();
    return true;
}

TableView::~TableView() = default;

std::string TableView::getDescription() const { return "TableView tag = " + std::to_string(_tag); }

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (_fillOrder == order) return;
    _fillOrder = order;
    reloadData();
}

void TableView::setDirection(Direction direction)
{
    if (_direction == direction) return;
    ScrollView::setDirection(direction);
    reloadData();
}

// ---- cells ----

void TableView::reloadData()
{
    RefPtr<TableView> self(this);
    // Loops over a copy because recycleCell erases from _cellsUsed.
    for (TableViewCell* cell : Vector<TableViewCell*>(_cellsUsed)) recycleCell(cell);
    // One more entry than there are cells: lengths 40 and 60 give {0, 40, 100}. The leading 0
    // keeps back() valid for an empty table.
    _offsets.assign(1, 0.0f);
    if (_dataSource) {
        ssize_t count = std::max<ssize_t>(0, _dataSource->numberOfCellsInTableView(this));
        _offsets.reserve(static_cast<std::size_t>(count) + 1);
        for (ssize_t i = 0; i < count; ++i) {
            Size size = _dataSource->tableCellSizeForIndex(this, i);
            // Negative lengths, and NaN, become 0, so the offsets never descend, as the binary
            // searches need.
            float length = std::max(0.0f, isHorizontal() ? size.width : size.height);
            _offsets.push_back(_offsets.back() + length);
        }
    }
    layoutCells();
}

void TableView::layoutCells()
{
    float total = _offsets.back();
    // Sizing the container may move it, which refreshes the visible cells already.
    setInnerContainerSize(isHorizontal() ? Size(total, _contentSize.height) : Size(_contentSize.width, total));
    for (TableViewCell* cell : _cellsUsed) cell->setPosition(cellOrigin(cell->getIdx()));
    refreshVisibleCells();
}

void TableView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    if (_innerContainer) layoutCells();
}

void TableView::onInnerContainerMoved()
{
    refreshVisibleCells();
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

// Top-down order counts from the container's upper edge while y grows upward, hence the far
// offset: with height 300 and offsets {0, 40, 100}, cell 0 sits at y 260 and cell 1 at y 200.
Vec2 TableView::cellOrigin(ssize_t idx) const
{
    auto i = static_cast<std::size_t>(idx);
    if (isHorizontal()) return {_offsets[i], 0.0f};
    if (_fillOrder == VerticalFillOrder::BOTTOM_UP) return {0.0f, _offsets[i]};
    return {0.0f, getInnerContainerSize().height - _offsets[i + 1]};
}

float TableView::fillCoordinate(const Vec2& containerPoint) const
{
    if (isHorizontal()) return containerPoint.x;
    if (_fillOrder == VerticalFillOrder::BOTTOM_UP) return containerPoint.y;
    return getInnerContainerSize().height - containerPoint.y;
}

ssize_t TableView::indexAtFill(float fill) const
{
    // The cell whose span [offset i, offset i+1) holds the coordinate; -1 outside every cell.
    if (fill < 0.0f || fill >= _offsets.back()) return -1;
    // With offsets {0, 40, 100}, a fill of 40 finds the 100 at position 2 and gives cell 1.
    auto it = std::upper_bound(_offsets.begin(), _offsets.end(), fill);
    return static_cast<ssize_t>(it - _offsets.begin()) - 1;
}

void TableView::refreshVisibleCells()
{
    // The data source and delegate calls below can lead back here; the flag turns nested calls
    // away while the loops run.
    if (_refreshing || !_dataSource) return;
    _refreshing = true;
    RefPtr<TableView> self(this);
    // The view's span in container coordinates, then along the fill direction.
    Vec2 position = getInnerContainerPosition();
    // A container at y -200 in a view 300 high shows its y from 200 to 500. Top-down in a
    // container 600 high these become 400 and 100, hence the min and max.
    Vec2 low = -position;
    Vec2 high = low + Vec2(_contentSize.width, _contentSize.height);
    float a = fillCoordinate(low), b = fillCoordinate(high);
    float from = std::min(a, b), to = std::max(a, b);
    // Visible: cells with offset i+1 > from and offset i < to.
    const ssize_t count = getNumberOfCells();
    // With offsets {0, 40, 100, 150} and a span from 40 to 100, first and last are both 1: cells
    // that only touch an edge don't count. An empty table gives last = -1, and the filling loop
    // does nothing.
    auto first =
        static_cast<ssize_t>(std::upper_bound(_offsets.begin() + 1, _offsets.end(), from) - (_offsets.begin() + 1));
    auto last = static_cast<ssize_t>(std::lower_bound(_offsets.begin(), _offsets.end() - 1, to) - _offsets.begin()) - 1;
    first = std::max<ssize_t>(first, 0);
    last = std::min(last, count - 1);

    // Recycling before filling lets dequeueCell offer these cells again in the same pass.
    for (TableViewCell* cell : Vector<TableViewCell*>(_cellsUsed)) {
        if (cell->getIdx() < first || cell->getIdx() > last) recycleCell(cell);
    }
    for (ssize_t idx = first; idx <= last; ++idx) {
        if (cellAtIndex(idx)) continue;
        TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
        if (!cell) continue;
        if (cell->getParent() && cell->getParent() != _innerContainer) {
            logLevel(LogLevel::Warning, "TableView: the cell for index %zd belongs to another parent", idx);
            continue;
        }
        // The source may return a cell still in use for another index; recycling frees it there,
        // and the next line takes it off the free list.
        if (_cellsUsed.contains(cell)) recycleCell(cell);
        _cellsFreed.eraseObject(cell);
        cell->setIdx(idx);
        cell->setPosition(cellOrigin(idx));
        if (!cell->getParent()) _innerContainer->addChild(cell);
        _cellsUsed.pushBack(cell);
    }
    _refreshing = false;
}

// Takes a cell out of use. A touch on it ends before the recycle notice, and keep holds it while
// the list and the container let go.
void TableView::recycleCell(TableViewCell* cell)
{
    RefPtr<TableViewCell> keep(cell);
    if (cell == _touchedCell.get()) releaseTouchedCell();
    if (_delegate) _delegate->tableCellWillRecycle(this, cell);
    _cellsUsed.eraseObject(cell);
    _innerContainer->removeChild(cell, true);
    cell->reset();
    if (!_cellsFreed.contains(cell)) _cellsFreed.pushBack(cell);
}

void TableView::updateCellAtIndex(ssize_t idx)
{
    if (idx < 0 || idx >= getNumberOfCells()) return;
    if (TableViewCell* cell = cellAtIndex(idx)) recycleCell(cell);
    refreshVisibleCells();
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const
{
    for (TableViewCell* cell : _cellsUsed) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

TableViewCell* TableView::dequeueCell()
{
    if (_cellsFreed.empty()) return nullptr;
    TableViewCell* cell = _cellsFreed.back();
    // Keeps the cell alive past popBack, so the caller can use it until the autorelease pool
    // drains.
    cell->retain();
    cell->autorelease();
    _cellsFreed.popBack();
    return cell;
}

// ---- offset ----

void TableView::setContentOffset(const Vec2& offset, bool animated)
{
    if (animated) {
        startAutoScroll(offset, kAnimatedOffsetTime, true);
    } else {
        jumpTo(offset);
    }
}

void TableView::setContentOffsetInDuration(const Vec2& offset, float duration)
{
    startAutoScroll(offset, duration, false);
}

// ---- touches ----

bool TableView::onTouchBegan(Touch* touch, Event* event)
{
    bool claimed = ScrollView::onTouchBegan(touch, event);
    if (claimed && followedTouch().is(touch) && !_touchedCell) {
        Vec2 point = _innerContainer->convertToNodeSpace(touch->getLocation());
        _touchedCell = cellAtIndex(indexAtFill(fillCoordinate(point)));
        if (_touchedCell && _delegate) _delegate->tableCellHighlight(this, _touchedCell);
    }
    return claimed;
}

void TableView::onTouchMoved(Touch* touch, Event* event)
{
    ScrollView::onTouchMoved(touch, event);
    if (_touchedCell && followedTouch().is(touch) && isTouchMoved()) releaseTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event)
{
    // Runs before the base call, as followedTouch must still know this touch.
    if (_touchedCell && followedTouch().is(touch)) {
        RefPtr<TableViewCell> cell = _touchedCell;
        bool tap = !isTouchMoved();
        releaseTouchedCell();
        if (tap && _delegate) _delegate->tableCellTouched(this, cell);
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event)
{
    if (_touchedCell && followedTouch().is(touch)) releaseTouchedCell();
    ScrollView::onTouchCancelled(touch, event);
}

void TableView::releaseTouchedCell()
{
    // Clearing the member before the delegate call means a nested release finds nothing to report
    // twice.
    RefPtr<TableViewCell> cell = std::move(_touchedCell);
    _touchedCell = nullptr;
    if (cell && _delegate) _delegate->tableCellUnhighlight(this, cell);
}

} // namespace engine::ui
