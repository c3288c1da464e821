#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/ui/TableView.h"
#include "managers/DecorateConfigData.h"

class ExpandScrollView;
class ItemCell;

namespace engine {
class Sprite;
}

// The items of one decoration category as a scrolling strip of ItemCells; reports the item the player taps.
// Item n's icon is m_sIconPath + n + ".png", n running from the category's beginIndex over totalCount items.
// Two forms, chosen at creation: on an ExpandScrollView (what the game uses), or on a table view with one
// item per 640 x 130 row. A tap counts only when the touch did not scroll the strip and the cell lies in the
// visible strip. The owner sets the public members, the direction and the margin, then calls reloadData.
class ItemScrollView : public engine::Layer,
                       public engine::ui::TableViewDataSource,
                       public engine::ui::TableViewDelegate {
public:
    // 1 horizontal; any other value vertical.
    enum Direction { VERTICAL = 0, HORIZONTAL = 1 };
    using ItemSelectedCallback = std::function<void(int item, int, DecorateConfigData category)>;
    using OkCallback = std::function<void()>;

    static constexpr float kRowWidth = 640.0f;
    static constexpr float kRowHeight = 130.0f;

    static ItemScrollView* createWithSize(const engine::Size& size, bool tableForm);
    ~ItemScrollView() override;
    virtual bool init(const engine::Size& size, bool tableForm);

    // Turns the inner view at once.
    void setDirection(Direction direction);
    // Space between neighbouring cells (scroll-view form).
    void setMargin(float margin) { m_fMargin = margin; }
    // Rebuilds the cells from m_decorateData; no cell is selected afterwards. The scroll-view form then shows
    // once that it scrolls. The argument plays no part.
    void reloadData(bool);
    // Appends the items of another category, icons m_sIconPath + its name + "/" + n + ".png", and lays the
    // cells out again; with `atStart` the new cells come first (from (0, 0)). Scroll-view form only.
    void insertOthers(const DecorateConfigData& category, bool, bool atStart);
    // Shows or hides the selected look of the selected cell.
    void setSelected(bool selected);
    // The selected cell's position in world space; (0, 0) when none is selected (or it left the strip).
    engine::Vec2 getWorldItemPos() const;

    // Paging (see StripScroll for the scroll-view form).
    int getPercent();
    void scrollToNext();
    void scrollToPre();

    // Bound to every cell.
    void _itemSelected(ItemCell* cell);
    // For the owner's buttons: "up" pages back, "down" on, "ok" calls m_okCallback.
    void _onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // ---- table form ----
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    ItemSelectedCallback m_itemSelectedCallback;
    OkCallback m_okCallback;
    std::string m_sCellBgPath;       // behind an unselected cell
    std::string m_sCellSelectedPath; // behind a selected cell
    std::string m_sCellFramePath;    // on top of a selected cell
    std::string m_sIconPath;         // folder of the icons, ending in "/"
    std::string m_sBgPath;           // behind the strip
    DecorateConfigData m_decorateData;

    // The inner view of the form created (the other is null).
    engine::ui::TableView* getTableView() const { return m_pTableView; }
    ExpandScrollView* getScrollView() const { return m_pScrollView; }

protected:
    ItemScrollView() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    bool _isHorizontal() const { return m_direction == HORIZONTAL; }
    ItemCell* _createCell(int item, const std::string& icon, int categoryIndex);
    void _layoutCells();
    void _showScrollRange();
    bool _isCellVisible(const ItemCell* cell) const;
    void _tableScrollToNext();
    void _tableScrollToPre();

    engine::ui::TableView* m_pTableView = nullptr; // a child, table form
    ExpandScrollView* m_pScrollView = nullptr;     // a child, scroll-view form
    bool m_bTableForm = false;
    int m_nLastPercent = 0;
    Direction m_direction = VERTICAL;
    engine::Sprite* m_pBg = nullptr; // a child, made by the first reloadData
    float m_fMargin = 0.0f;
    // Held so that a table row recycling it leaves no dangling selection.
    engine::RefPtr<ItemCell> m_pSelectedCell;
    std::vector<DecorateConfigData> m_categories;
    engine::Vector<ItemCell*> m_cells;
};
