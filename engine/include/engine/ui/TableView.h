#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine::ui {

class TableView;

// Supplies a table's cells. Not retained by the table.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Size of the cell at `idx` (its height in a vertical table, its width in a horizontal one counts);
    // the default is cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx);
    // Size shared by all cells; zero by default.
    virtual Size cellSizeForTable(TableView* table);
    // The cell to show at `idx`: typically table->dequeueCell(), or a new cell when that is null.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

// Hears about a table's cells and scrolling. Not retained by the table.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // A tap: the touch began on the cell and ended without having moved past the take-over distance.
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    // The touch began on the cell / no longer counts as a tap on it (moved, ended or cancelled).
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    // The cell scrolled out (or the data is reloaded) and is put aside for reuse.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
    // After every move of the content.
    virtual void scrollViewDidScroll(ScrollView*) {}
};

// A scroll view of cells in one row or column (HORIZONTAL: left to right; any other direction: a column,
// first cell at the top for TOP_DOWN, at the bottom for BOTTOM_UP). The content is the cells' total length
// (never less than the view), resting with its top-left corner at the view's top-left. Only the cells that
// overlap the view exist: as the content moves, cells that left the view are removed (with cleanup) and put
// aside, and the data source is asked for the cells that came in; dequeueCell hands a put-aside cell out
// again. The count and the sizes are read by reloadData (also run by init).
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // Animated setContentOffset takes this long, decelerating.
    static constexpr float kAnimatedOffsetTime = 0.15f;

    static TableView* create(TableViewDataSource* dataSource, const Size& size);
    bool init(TableViewDataSource* dataSource, const Size& size);
    ~TableView() override;

    void setDataSource(TableViewDataSource* dataSource) { _dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDelegate(TableViewDelegate* delegate) { _delegate = delegate; }
    TableViewDelegate* getDelegate() const { return _delegate; }
    // Changing the order or the direction reloads the data.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }
    void setDirection(Direction direction) override;

    // Puts every cell aside, reads the count and the sizes again and asks for the visible cells.
    void reloadData();
    // Asks the data source again for the cell at `idx` when it is visible.
    void updateCellAtIndex(ssize_t idx);
    // The cell shown at `idx`, or null.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // A put-aside cell (autoreleased), or null.
    TableViewCell* dequeueCell();
    ssize_t getNumberOfCells() const { return static_cast<ssize_t>(_offsets.size()) - 1; }

    // ---- the view and the content offset (the inner container's position) ----
    const Size& getViewSize() const { return getContentSize(); }
    void setViewSize(const Size& size) { setContentSize(size); }
    Layout* getContainer() const { return getInnerContainer(); }
    Vec2 getContentOffset() const { return getInnerContainerPosition(); }
    // Clamped into minContainerOffset()..maxContainerOffset().
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 minContainerOffset() const { return minPosition(); }
    Vec2 maxContainerOffset() const { return Vec2::ZERO; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    std::string getDescription() const override;

protected:
    TableView() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void onInnerContainerMoved() override;
    void onSizeChanged() override;

private:
    bool isHorizontal() const { return _direction == Direction::HORIZONTAL; }
    // Container size, cell positions and the visible cells for the current offsets.
    void layoutCells();
    void refreshVisibleCells();
    Vec2 cellOrigin(ssize_t idx) const;
    // Distance along the fill direction from the first cell's leading edge, for a container point.
    float fillCoordinate(const Vec2& containerPoint) const;
    ssize_t indexAtFill(float fill) const;
    void recycleCell(TableViewCell* cell);
    void releaseTouchedCell();

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _delegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::TOP_DOWN;
    // Leading edge of every cell along the fill direction, plus the total length: count + 1 entries.
    std::vector<float> _offsets{0.0f};
    Vector<TableViewCell*> _cellsUsed;
    Vector<TableViewCell*> _cellsFreed;
    RefPtr<TableViewCell> _touchedCell;
    bool _refreshing = false;
};

} // namespace engine::ui
