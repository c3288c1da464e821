// Table view: only the visible cells exist, cells that scrolled out are reused, fill orders and directions,
// reloading and updating, and taps on cells.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/TableView.h"
#include "engine/ui/scroll/ScrollTestSupport.h"

namespace {
using namespace engine;
using engine::ui::ScrollView;
using engine::ui::TableView;
using engine::ui::TableViewCell;
using engine::ui::TableViewDataSource;
using engine::ui::TableViewDelegate;
using widget_test::WidgetScene;
using Events = std::vector<std::string>;

// `count` cells of `cellSize`, reusing put-aside cells; records what it is asked and told.
class Cells : public TableViewDataSource, public TableViewDelegate {
public:
    Size cellSizeForTable(TableView*) override { return cellSize; }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override
    {
        asked.push_back(idx);
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            made.insert(cell);
        }
        cell->setContentSize(cellSize);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { told("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { told("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { told("unhighlight", cell); }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }

    void told(const char* what, TableViewCell* cell)
    {
        events.push_back(what + std::string(" ") + std::to_string(cell->getIdx()));
    }

    Size cellSize{200, 40};
    ssize_t count = 20;
    std::vector<ssize_t> asked;
    std::set<TableViewCell*> made;
    Events events;
    int recycled = 0;
    int scrolled = 0;
};

// The indexes of the cells in the container, in ascending order.
std::vector<ssize_t> shown(TableView* table)
{
    std::vector<ssize_t> out;
    for (Node* child : table->getContainer()->getChildren())
        out.push_back(static_cast<TableViewCell*>(child)->getIdx());
    std::sort(out.begin(), out.end());
    return out;
}

// A 200 x 100 table at (100, 100).
struct Fixture {
    explicit Fixture(ScrollView::Direction direction = ScrollView::Direction::VERTICAL)
    {
        if (direction == ScrollView::Direction::HORIZONTAL) {
            cells.cellSize = Size(50, 100);
            cells.count = 10;
        }
        table = TableView::create(&cells, Size(200, 100));
        table->setDirection(direction);
        table->setDelegate(&cells);
        table->setPosition(100, 100);
        s.scene->addChild(table);
        s.harness.step();
    }
    WidgetScene s;
    Cells cells;
    TableView* table = nullptr;
};

TEST(TableViewTest, OnlyVisibleCellsExistAndCellsThatScrolledOutAreReused)
{
    Fixture f;
    // 20 cells of 40: the content is 800 high, resting at its top: cells 0 to 2 overlap the view.
    EXPECT_EQ(f.table->getContainer()->getContentSize(), Size(200, 800));
    EXPECT_EQ(f.table->getContentOffset(), Vec2(0, -700));
    EXPECT_EQ(shown(f.table), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(f.cells.made.size(), 3u);
    EXPECT_EQ(f.table->cellAtIndex(0)->getPosition(), Vec2(0, 760)); // first cell at the top
    EXPECT_EQ(f.table->cellAtIndex(2)->getPosition(), Vec2(0, 680));
    EXPECT_EQ(f.table->cellAtIndex(3), nullptr);
    const std::set<TableViewCell*> first = f.cells.made;

    // Jump to show 400..500 from the top: cells 10 to 12, made of the three put aside.
    f.cells.asked.clear();
    f.table->setContentOffset(Vec2(0, -300));
    EXPECT_EQ(shown(f.table), (std::vector<ssize_t>{10, 11, 12}));
    EXPECT_EQ(f.cells.asked, (std::vector<ssize_t>{10, 11, 12}));
    EXPECT_EQ(f.cells.made, first);
    EXPECT_EQ(f.cells.recycled, 3);
    EXPECT_EQ(f.table->cellAtIndex(0), nullptr);
    EXPECT_EQ(f.table->cellAtIndex(11)->getPosition(), Vec2(0, 320));
    EXPECT_GT(f.cells.scrolled, 0);

    // The finger scrolls it too: 30 up shows 430..530, cell 13 comes in, cell 10 stays.
    f.table->setInertiaScrollEnabled(false);
    f.s.harness.drag(Vec2(200, 120), Vec2(200, 150), 0.2f, 3);
    EXPECT_EQ(f.table->getContentOffset(), Vec2(0, -270));
    EXPECT_EQ(shown(f.table), (std::vector<ssize_t>{10, 11, 12, 13}));
    EXPECT_EQ(f.cells.made.size(), 4u);

    // Animated offsets get there over time, clamped into range.
    f.table->setContentOffsetInDuration(Vec2(0, 50), 0.5f);
    f.s.harness.step(30);
    EXPECT_EQ(f.table->getContentOffset(), f.table->maxContainerOffset());
    EXPECT_EQ(shown(f.table), (std::vector<ssize_t>{17, 18, 19}));
    f.table->setContentOffset(Vec2(0, -1000), true);
    f.s.harness.step(10);
    EXPECT_EQ(f.table->getContentOffset(), f.table->minContainerOffset());
    EXPECT_EQ(f.table->minContainerOffset(), Vec2(0, -700));
}

TEST(TableViewTest, FillOrderAndDirectionPlaceTheCells)
{
    Fixture f;
    f.table->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
    // The first cell at the bottom of the content; the view still rests at the content's top.
    EXPECT_EQ(shown(f.table), (std::vector<ssize_t>{17, 18, 19}));
    EXPECT_EQ(f.table->cellAtIndex(19)->getPosition(), Vec2(0, 760));
    f.table->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(shown(f.table), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(f.table->cellAtIndex(0)->getPosition(), Vec2(0, 0));

    Fixture h(ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(h.table->getContainer()->getContentSize(), Size(500, 100));
    EXPECT_EQ(shown(h.table), (std::vector<ssize_t>{0, 1, 2, 3}));
    EXPECT_EQ(h.table->cellAtIndex(3)->getPosition(), Vec2(150, 0));
    h.table->setContentOffset(Vec2(-275, 0));
    EXPECT_EQ(shown(h.table), (std::vector<ssize_t>{5, 6, 7, 8, 9}));
}

TEST(TableViewTest, ReloadingAndUpdatingAskTheDataSourceAgain)
{
    Fixture f;
    f.cells.asked.clear();
    TableViewCell* before = f.table->cellAtIndex(1);
    f.table->updateCellAtIndex(1);
    EXPECT_EQ(f.cells.asked, (std::vector<ssize_t>{1}));
    EXPECT_EQ(f.table->cellAtIndex(1), before); // the put-aside cell came straight back
    f.table->updateCellAtIndex(15);             // not visible: nothing asked
    f.table->updateCellAtIndex(40);             // out of range
    EXPECT_EQ(f.cells.asked.size(), 1u);

    f.cells.count = 2;
    f.table->reloadData();
    EXPECT_EQ(f.table->getNumberOfCells(), 2);
    EXPECT_EQ(shown(f.table), (std::vector<ssize_t>{0, 1}));
    EXPECT_EQ(f.table->getContainer()->getContentSize(), Size(200, 100)); // never less than the view
    EXPECT_EQ(f.table->cellAtIndex(0)->getPosition(), Vec2(0, 60));

    f.cells.count = 0;
    f.table->reloadData();
    EXPECT_TRUE(shown(f.table).empty());
    EXPECT_EQ(f.table->dequeueCell()->getIdx(), TableViewCell::INVALID_INDEX);
}

TEST(TableViewTest, ATapOnACellTouchesItADragDoesNot)
{
    Fixture f;
    // Cell 1 spans world y 120 to 160.
    f.s.harness.tap(Vec2(200, 140));
    EXPECT_EQ(f.cells.events, (Events{"highlight 1", "unhighlight 1", "touched 1"}));
    f.cells.events.clear();

    f.s.harness.dragPath({{200, 140}, {200, 145}, {200, 150}}, 0.1f); // 10 points: still a tap
    EXPECT_EQ(f.cells.events, (Events{"highlight 1", "unhighlight 1", "touched 1"}));
    f.cells.events.clear();
    f.table->setContentOffset(Vec2(0, -700));

    f.s.harness.drag(Vec2(200, 140), Vec2(200, 170), 0.2f, 3);
    EXPECT_EQ(f.cells.events, (Events{"highlight 1", "unhighlight 1"}));
    EXPECT_FALSE(f.table->isTouchMoved()); // only during the touch
    f.cells.events.clear();

    f.s.harness.tap(Vec2(50, 140)); // beside the table
    EXPECT_TRUE(f.cells.events.empty());
}

} // namespace
