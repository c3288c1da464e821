/*
 * Shows numbered items either as a strip of cells in a scroll view or as rows of a table, and
 * reports the one the player picks. The form is fixed in init, which creates just one of
 * m_pScrollView and m_pTableView; the other stays null, so methods choose by m_bTableForm.
 * reloadData fills the view from m_decorateData, and insertOthers can then add further categories
 * to a strip. A finished touch on a cell arrives in _itemSelected, which filters it, moves the
 * selection and calls m_itemSelectedCallback with the item's number and category.
 */
#include "Unit/ItemScrollView.h"

#include <algorithm>

#include "Depends/Extension/AssetCheck.h"
#include "Unit/ExpandScrollView.h"
#include "Unit/ItemCell.h"
#include "Unit/StripScroll.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace {
using engine::Size;
using engine::Vec2;

constexpr int kBgZOrder = -1;
// Where an item sits in its table row.
constexpr Vec2 kRowItemPosition{85.0f, 60.0f};
// Table paging: a horizontal page, and how far past the top a vertical page back may rest.
constexpr float kTablePageWidth = 500.0f;
constexpr float kTableTopSlack = 50.0f;
constexpr float kTablePageTime = 0.5f;

// An empty path gives a sprite without a picture instead of null, because _showScrollRange
// positions the background without testing it.
engine::Sprite* spriteOrEmpty(const std::string& path)
{
    return path.empty() ? engine::Sprite::create() : AssetCheck::loadSpriteOrEmpty(path);
}

engine::ui::ScrollView::Direction scrollDirection(bool horizontal)
{
    return horizontal ? engine::ui::ScrollView::Direction::HORIZONTAL : engine::ui::ScrollView::Direction::VERTICAL;
}
} // namespace

ItemScrollView* ItemScrollView::createWithSize(const Size& size, bool tableForm)
{
    return engine::createWithInit<ItemScrollView>(size, tableForm);
}

// The table holds plain pointers to this object as data source and delegate. They are cut here
// because the table is a child, which is released after this body has run.
ItemScrollView::~ItemScrollView()
{
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
    }
}

bool ItemScrollView::init(const Size& size, bool tableForm)
{
    if (!Layer::init()) return false;
    m_decorateData.init();
    m_itemSelectedCallback = nullptr;
    m_bTableForm = tableForm;
    if (tableForm) {
        m_pTableView = engine::ui::TableView::create(this, size);
        if (!m_pTableView) return false;
        addChild(m_pTableView);
        m_pTableView->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
        m_pTableView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        m_pTableView->setDelegate(this);
        m_pTableView->setSwallowTouches(true);
    } else {
        m_pScrollView = ExpandScrollView::create();
        if (!m_pScrollView) return false;
        m_pScrollView->setContentSize(size);
        addChild(m_pScrollView);
        m_pScrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        m_pScrollView->setScrollBarEnabled(false);
    }
    setContentSize(size);
    return true;
}

// Passes the direction on but does not move existing cells. Their order and positions depend on it
// as well, so it should be set before reloadData.
void ItemScrollView::setDirection(Direction direction)
{
    m_direction = direction;
    if (m_pTableView) m_pTableView->setDirection(scrollDirection(_isHorizontal()));
    if (m_pScrollView) m_pScrollView->setDirection(scrollDirection(_isHorizontal()));
}

ItemCell* ItemScrollView::_createCell(int item, const std::string& icon, int categoryIndex)
{
    ItemCell* cell = ItemCell::create(m_sCellBgPath, m_sCellSelectedPath, m_sCellFramePath, icon);
    cell->m_nCategoryIndex = categoryIndex;
    // The tag carries the item number to _itemSelected, which hands it to the selection callback.
    cell->setTag(item);
    cell->m_itemCallback = [this](ItemCell* tapped) { _itemSelected(tapped); };
    return cell;
}

void ItemScrollView::reloadData(bool)
{
    // The cells are about to be replaced, so the pointer to the selected one must not outlive
    // them.
    m_pSelectedCell = nullptr;
    // Category 0 is the basic data; categories added by insertOthers are dropped and have to be
    // inserted again after a reload.
    m_categories.assign(1, m_decorateData);
    if (m_bTableForm) {
        m_pTableView->reloadData();
        return;
    }
    m_cells.clear();
    m_pScrollView->removeAllChildren();
    // Created at the first reload of a strip and then kept. It is a child of this layer and not of
    // the scroll view, so it stays still while the cells scroll over it.
    if (!m_pBg) {
        m_pBg = spriteOrEmpty(m_sBgPath);
        addChild(m_pBg, kBgZOrder);
    }
    // A column is built from the last item down, so that after the layout the first item is at the top.
    const int count = m_decorateData.totalCount;
    for (int i = 0; i < count; ++i) {
        // In a column with totalCount 3 and beginIndex 1, i = 0, 1, 2 gives the items 3, 2, 1.
        // _layoutCells stacks upward, so item 1 ends at the top.
        const int item = (_isHorizontal() ? i : count - 1 - i) + m_decorateData.beginIndex;
        ItemCell* cell = _createCell(item, m_sIconPath + std::to_string(item) + ".png", 0);
        m_cells.pushBack(cell);
        m_pScrollView->addChild(cell);
    }
    _layoutCells();
    _showScrollRange();
}

// Extends a strip that reloadData has already filled; a table is left unchanged. The icons come
// from a subfolder with the category's name, and the stored index lets _itemSelected find the
// category again.
void ItemScrollView::insertOthers(const DecorateConfigData& category, bool, bool atStart)
{
    if (m_bTableForm) return;
    m_categories.push_back(category);
    const int categoryIndex = int(m_categories.size()) - 1;
    const int count = category.totalCount;
    for (int i = 0; i < count; ++i) {
        const int item = (_isHorizontal() ? i : count - 1 - i) + category.beginIndex;
        ItemCell* cell =
            _createCell(item, m_sIconPath + category.name + "/" + std::to_string(item) + ".png", categoryIndex);
        // Inserting at i keeps the new cells in their own order: X, Y put before A, B gives X, Y,
        // A, B. In a column the front of the list is the bottom.
        if (atStart)
            m_cells.insert(std::size_t(i), cell);
        else
            m_cells.pushBack(cell);
        m_pScrollView->addChild(cell);
    }
    _layoutCells();
}

// Places each cell's centre at the previous centre plus the margin plus half of both sizes. In a
// row with margin 10 and widths 100 and 60, the centres are 10 + 50 = 60 and 60 + 10 + 50 + 30 =
// 150. The whole list is laid out again at each call, since cells may have been inserted at the
// front.
void ItemScrollView::_layoutCells()
{
    const Size& strip = getContentSize();
    Vec2 previous;
    Size previousSize;
    for (ItemCell* cell : m_cells) {
        const Size& size = cell->getContentSize();
        if (_isHorizontal())
            cell->setPosition(previous.x + m_fMargin + previousSize.width / 2 + size.width / 2, strip.height / 2 + 10);
        else
            cell->setPosition(strip.width / 2 + 1, previous.y + m_fMargin + previousSize.height / 2 + size.height / 2);
        previous = cell->getPosition();
        previousSize = size;
    }
    const Size& view = m_pScrollView->getContentSize();
    // With the row above, the inner width is 150 + 60 = 210, which leaves half a cell (30) after
    // the last one. A column ends with the margin instead.
    if (_isHorizontal())
        m_pScrollView->setInnerContainerSize(Size(previous.x + previousSize.width, view.height));
    else
        m_pScrollView->setInnerContainerSize(Size(view.width, previous.y + previousSize.height / 2 + m_fMargin));
}

// Moves the strip briefly after a reload to show that it scrolls, and ends at the first item. A
// row glides to 20 percent and starts back after 1 s, the time that glide takes. A column goes to
// the middle first, and at 0.2 s begins to scroll to the top, after the 0.1 s jump has finished.
void ItemScrollView::_showScrollRange()
{
    const Size& strip = getContentSize();
    ExpandScrollView* view = m_pScrollView;
    if (_isHorizontal()) {
        m_pBg->setPosition(strip.width * 0.5f, strip.height * 0.5f);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f),
            engine::CallFunc::create([view] { view->scrollToPercentHorizontal(20.0f, 1.0f, true); }),
            engine::DelayTime::create(1.0f), engine::CallFunc::create([view] { view->scrollToLeft(0.1f, false); })));
    } else {
        m_pBg->setPosition(m_pBg->getContentSize().width * 0.5f, strip.height * 0.5f);
        view->scrollToPercentVertical(50.0f, 0.1f, false);
        runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                           engine::CallFunc::create([view] { view->scrollToTop(0.5f, true); })));
    }
}

// Changes the look alone. The cell remains the current one, so a later call with true highlights
// it again.
void ItemScrollView::setSelected(bool selected)
{
    if (m_pSelectedCell) m_pSelectedCell->setSelected(selected);
}

Vec2 ItemScrollView::getWorldItemPos() const
{
    // Zero stands for no selected cell, or one that is in no parent; callers cannot tell it from a
    // real position at the origin.
    if (!m_pSelectedCell || !m_pSelectedCell->getParent()) return Vec2::ZERO;
    return m_pSelectedCell->getParent()->convertToWorldSpace(m_pSelectedCell->getPosition());
}

bool ItemScrollView::_isCellVisible(const ItemCell* cell) const
{
    if (!m_bTableForm) return StripScroll::showsItem(m_pScrollView, cell);
    if (!cell->getParent()) return false;
    const Size& size = cell->getContentSize();
    return StripScroll::showsPoint(m_pTableView,
                                   {cell->getParent()->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f))});
}

void ItemScrollView::_itemSelected(ItemCell* cell)
{
    // Cells report every touch that began on their icon, so drags are dropped here, along with
    // cells scrolled out of the visible area.
    const bool scrolled = m_bTableForm ? m_pTableView->isTouchMoved() : m_pScrollView->isScrolled();
    if (scrolled || !_isCellVisible(cell)) return;
    // The old cell is cleared before the new one is set. In the reverse order, tapping the
    // selected cell again would leave it unselected.
    if (m_pSelectedCell) m_pSelectedCell->setSelected(false);
    cell->setSelected(true);
    m_pSelectedCell = cell;
    if (!m_itemSelectedCallback) return;
    const std::size_t index = std::size_t(cell->m_nCategoryIndex);
    // An index outside the list falls back to the basic data.
    m_itemSelectedCallback(cell->getTag(), 0, index < m_categories.size() ? m_categories[index] : m_decorateData);
}

// ---- paging ----

int ItemScrollView::getPercent()
{
    if (m_bTableForm) return m_nLastPercent;
    m_nLastPercent = StripScroll::percent(m_pScrollView, _isHorizontal());
    return m_nLastPercent;
}

void ItemScrollView::scrollToNext()
{
    if (m_bTableForm)
        _tableScrollToNext();
    else
        m_nLastPercent = StripScroll::scrollToNext(m_pScrollView, _isHorizontal());
}

void ItemScrollView::scrollToPre()
{
    if (m_bTableForm)
        _tableScrollToPre();
    else
        m_nLastPercent = StripScroll::scrollToPre(m_pScrollView, _isHorizontal());
}

void ItemScrollView::_tableScrollToNext()
{
    const Vec2 offset = m_pTableView->getContentOffset();
    const Size& content = m_pTableView->getInnerContainerSize();
    if (_isHorizontal()) {
        // Offsets fall as the table advances. With content 1000 wide, 0 goes to -500; the next
        // step would be -1000, which is the full width, so it is set to 500 - 1000 = -500 and the
        // last page stays.
        float x = offset.x - kTablePageWidth;
        if (x <= -content.width) x = kTablePageWidth - content.width;
        m_pTableView->setContentOffset(Vec2(x, 0.0f), true);
    } else {
        const float view = m_pTableView->getViewSize().height;
        // Moves by one view height but not below view - content. With view 400 and content 1000,
        // -100 goes to -500 and then to -600, not -900.
        const float y = std::max(offset.y - view, view - content.height);
        m_pTableView->setContentOffsetInDuration(Vec2(0.0f, y), kTablePageTime);
    }
}

void ItemScrollView::_tableScrollToPre()
{
    const Vec2 offset = m_pTableView->getContentOffset();
    if (_isHorizontal()) {
        // The start is the upper limit: from -300 the step gives 200, which becomes 0.
        const float x = offset.x + kTablePageWidth;
        m_pTableView->setContentOffset(x >= 0.0f ? Vec2::ZERO : Vec2(x, 0.0f), true);
    } else {
        float y = offset.y + m_pTableView->getViewSize().height;
        // With a view height of 400, -370 gives 30, which is within the slack and kept, while -300
        // gives 100 and is set to 0.
        if (y > kTableTopSlack) y = 0.0f;
        m_pTableView->setContentOffsetInDuration(Vec2(0.0f, y), kTablePageTime);
    }
}

void ItemScrollView::_onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    // The button's name selects the action: "up" pages back, "down" pages forward, and "ok" does
    // nothing while no callback is set.
    StripScroll::onArrowButton(sender, type, [this](const std::string& name) {
        if (name == "up")
            scrollToPre();
        else if (name == "down")
            scrollToNext();
        else if (name == "ok" && m_okCallback)
            m_okCallback();
    });
}

// ---- table form ----

Size ItemScrollView::tableCellSizeForIndex(engine::ui::TableView*, ssize_t) { return Size(kRowWidth, kRowHeight); }

Size ItemScrollView::cellSizeForTable(engine::ui::TableView*) { return Size(kRowWidth, kRowHeight); }

ssize_t ItemScrollView::numberOfCellsInTableView(engine::ui::TableView*)
{
    // One row more than there are items; tableCellAtIndex leaves that last row empty. A negative
    // count is treated as 0, which still gives one row.
    return std::max(0, m_decorateData.totalCount) + 1;
}

engine::ui::TableViewCell* ItemScrollView::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* row = table->dequeueCell();
    if (!row) row = engine::ui::TableViewCell::create();
    // A reused row still holds the cell of the item it showed before, so it is emptied before the
    // new cell goes in.
    row->removeAllChildren();
    engine::log("idx = %zd", idx);
    if (idx < m_decorateData.totalCount) {
        const int item = int(idx) + m_decorateData.beginIndex;
        ItemCell* cell = _createCell(item, m_sIconPath + std::to_string(item) + ".png", 0);
        cell->setPosition(kRowItemPosition);
        row->addChild(cell);
    }
    return row;
}

// Selection does not come from here: the ItemCell inside the row has its own listener and calls
// _itemSelected.
void ItemScrollView::tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) { engine::log("====="); }
