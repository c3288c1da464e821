/*
 * Drives the item strip with simulated frames and touches and checks where its cells land, which
 * taps it reports and how far it pages, first as a scroll view and then as a table. The fixture
 * fills in path, data and callback before the reload that builds the cells. Tests then touch
 * points computed from the cells' world positions, and the callback gathers what was chosen in one
 * shared list. In the scroll-view form, a test that taps first lets the intro scrolls finish,
 * because until then the cells are still moving.
 */
#include <string>
#include <tuple>
#include <vector>

#include "StripFixture.h"
#include "Unit/ExpandScrollView.h"
#include "Unit/ItemCell.h"
#include "Unit/ItemScrollView.h"
#include "engine/ui/Button.h"

using engine::Size;
using engine::Vec2;

namespace {

// The strip sits with its lower-left corner at (100, 100); icons are 80 x 80.
class ItemScrollViewTest : public StripFixture {
protected:
    static constexpr const char* kIcons = "content/category/meat_icon/";

    // A scroll-view strip of `count` items from beginIndex 5, its icons written, added and loaded.
    ItemScrollView* makeStrip(const Size& size, ItemScrollView::Direction direction, int count, float margin)
    {
        // Files are named by item number, not by position in the strip: a count of 3 gives 5.png,
        // 6.png and 7.png. They have to exist before reloadData below looks for them.
        for (int n = 5; n < 5 + count; ++n) writePicture(kIcons + std::to_string(n) + ".png", 80, 80);
        strip = ItemScrollView::createWithSize(size, false);
        strip->setPosition(100, 100);
        scene->addChild(strip);
        strip->m_sIconPath = kIcons;
        strip->m_decorateData.name = "meat";
        strip->m_decorateData.typeName = "meat";
        strip->m_decorateData.beginIndex = 5;
        strip->m_decorateData.totalCount = count;
        // The callback runs during later taps and writes into the fixture, so each report keeps
        // its order: item number, second number, then the type name that tells categories apart.
        strip->m_itemSelectedCallback = [this](int item, int second, DecorateConfigData data) {
            reports.emplace_back(item, second, data.typeName);
        };
        // Direction and margin are set first so that the one reload below already lays the cells
        // out with them.
        strip->setDirection(direction);
        strip->setMargin(margin);
        strip->reloadData(true);
        return strip;
    }
    // A cell's tag is its item number, so the first cell has tag 5 here. The result is null when
    // no cell has that tag. The search ignores the category, so it suits only numbers that a
    // single category uses.
    ItemCell* cell(int item) const { return dynamic_cast<ItemCell*>(strip->getScrollView()->getChildByTag(item)); }
    // A cell's position is in its parent's coordinates, and the parent moves while scrolling.
    // Converting through the parent gives the point on screen at this moment, so take it again
    // after a scroll. The item must exist, as null is not checked.
    Vec2 worldOf(int item) const { return cell(item)->getParent()->convertToWorldSpace(cell(item)->getPosition()); }
    // Steps until the intro scrolls are over.
    void settle() { h().advance(2.0f); }

    // Replaced by each makeStrip call. The scene keeps the earlier strip as a child, so a test
    // that builds a second one removes the first beforehand.
    ItemScrollView* strip = nullptr;
    std::vector<std::tuple<int, int, std::string>> reports;
};

TEST_F(ItemScrollViewTest, ColumnPutsTheFirstItemOnTop)
{
    makeStrip(Size(260, 425), ItemScrollView::VERTICAL, 3, 30);
    for (int n : {5, 6, 7}) ASSERT_NE(cell(n), nullptr) << n;
    // Heights are counted from the content, not from the view: three icons and four margins make 3
    // * 80 + 4 * 30 = 360. The first centre is 360 - 30 - 40 = 290, and each further one is 80 +
    // 30 = 110 lower, down to 70.
    EXPECT_EQ(cell(5)->getPosition(), Vec2(131, 290));
    EXPECT_EQ(cell(6)->getPosition(), Vec2(131, 180));
    EXPECT_EQ(cell(7)->getPosition(), Vec2(131, 70));
    EXPECT_EQ(strip->getScrollView()->getInnerContainerSize(), Size(260, 425)) << "360 is less than the view";
    EXPECT_EQ(strip->getContentSize(), Size(260, 425));
    EXPECT_EQ(missingAssetLines(), 0u);
}

TEST_F(ItemScrollViewTest, RowLaysItemsOutLeftToRight)
{
    makeStrip(Size(300, 110), ItemScrollView::HORIZONTAL, 4, 35);
    // The first centre is one margin plus half an icon, 35 + 40 = 75, and the step is 80 + 35 =
    // 115: 75, 190, 305, 420.
    EXPECT_EQ(cell(5)->getPosition(), Vec2(75, 65));
    EXPECT_EQ(cell(6)->getPosition(), Vec2(190, 65));
    EXPECT_EQ(cell(8)->getPosition(), Vec2(420, 65));
    // The width equals the last centre plus a whole icon, 420 + 80 = 500. The ten-item row in the
    // paging test fits the same sum: 760 + 80 = 840.
    EXPECT_EQ(strip->getScrollView()->getInnerContainerSize(), Size(500, 110));
}

TEST_F(ItemScrollViewTest, TapsReportTheItemAndKeepOneCellSelected)
{
    writePicture("content/category/icon/c.png", 90, 90);
    writePicture("content/category/icon/frame.png", 90, 90);
    writePicture("content/category/icon/bg.png", 90, 90);
    for (int n = 5; n < 8; ++n) writePicture(kIcons + std::to_string(n) + ".png", 80, 80);
    ItemScrollView* s = ItemScrollView::createWithSize(Size(260, 425), false);
    // The strip is built by hand here because the three cell pictures have to be set before the
    // reload that creates the cells, and makeStrip reloads before it returns.
    s->m_sCellBgPath = "content/category/icon/bg.png";
    s->m_sCellSelectedPath = "content/category/icon/c.png";
    s->m_sCellFramePath = "content/category/icon/frame.png";
    s->setPosition(100, 100);
    scene->addChild(s);
    s->m_sIconPath = kIcons;
    s->m_decorateData.beginIndex = 5;
    s->m_decorateData.totalCount = 3;
    s->m_decorateData.typeName = "meat";
    s->m_itemSelectedCallback = [this](int item, int second, DecorateConfigData data) {
        reports.emplace_back(item, second, data.typeName);
    };
    s->reloadData(false);
    strip = s;
    settle();
    EXPECT_EQ(s->getWorldItemPos(), Vec2::ZERO) << "none selected yet";

    h().tap(worldOf(6));
    h().tap(worldOf(7));
    // The second tap on item 7 is deliberate: tapping the selected cell reports it again and
    // leaves it selected, it does not toggle.
    h().tap(worldOf(7));
    using Report = std::tuple<int, int, std::string>;
    EXPECT_EQ(reports, (std::vector<Report>{{6, 0, "meat"}, {7, 0, "meat"}, {7, 0, "meat"}}));
    // Selecting 7 has to restore 6 completely. The background and the selected picture take turns,
    // so exactly one of them shows on a cell.
    EXPECT_TRUE(showsPicture(cell(6), "bg.png"));
    EXPECT_FALSE(showsPicture(cell(6), "c.png"));
    EXPECT_TRUE(showsPicture(cell(7), "c.png"));
    EXPECT_TRUE(showsPicture(cell(7), "frame.png"));
    EXPECT_FALSE(showsPicture(cell(7), "bg.png"));
    EXPECT_EQ(s->getWorldItemPos(), worldOf(7));

    // This takes away the selected look only. The reload afterwards is what makes the strip forget
    // the cell, and the position falls back to zero.
    s->setSelected(false);
    EXPECT_FALSE(showsPicture(cell(7), "c.png"));
    s->reloadData(true);
    EXPECT_EQ(s->getWorldItemPos(), Vec2::ZERO) << "reloading drops the selection";
}

TEST_F(ItemScrollViewTest, OnlyTheIconTakesTheTouch)
{
    writePicture("content/category/icon/bg.png", 200, 100);
    // The explicit std::string is needed: kIcons is a plain pointer, and two character pointers
    // cannot be added.
    writePicture(kIcons + std::string("5.png"), 80, 80);
    strip = ItemScrollView::createWithSize(Size(260, 425), false);
    strip->m_sCellBgPath = "content/category/icon/bg.png";
    strip->m_sIconPath = kIcons;
    strip->m_decorateData.beginIndex = 5;
    strip->m_decorateData.totalCount = 1;
    strip->m_itemSelectedCallback = [this](int item, int, DecorateConfigData) { reports.emplace_back(item, 0, ""); };
    strip->setPosition(100, 100);
    scene->addChild(strip);
    strip->reloadData(true);
    settle();
    EXPECT_EQ(cell(5)->getContentSize(), Size(200, 100)) << "the wider background gives the size";

    const Vec2 centre = worldOf(5);
    // The background reaches 100 points to each side of the centre and the icon only 40, so a
    // point 70 to the right is on the cell but beside the icon.
    h().tap(centre + Vec2(70, 0)); // on the background only
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(h().hasLogLine("contain"));
    // Exactly 40 points out in both directions, so this also fixes that the icon's edge counts as
    // inside.
    h().tap(centre + Vec2(40, 40)); // the icon's corner
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(h().hasLogLine("contain"));
}

TEST_F(ItemScrollViewTest, ScrolledTapsAndHiddenCellsSelectNothing)
{
    // Ten items of 80 stacked in a view of 400: the content is 800 high, resting with item 5 on top.
    makeStrip(Size(260, 400), ItemScrollView::VERTICAL, 10, 0);
    settle();
    // The strip's top edge is at 100 + 400 = 500 and the first icon's centre is half an icon below
    // it. Each later item is 80 lower.
    EXPECT_EQ(worldOf(5), Vec2(231, 460));

    // A drag of 40 points that lifts over a cell.
    h().drag(worldOf(6), worldOf(6) + Vec2(0, 40), 0.3f, 6);
    EXPECT_TRUE(reports.empty());
    // Lets the movement left over from the drag run out before the view is placed by hand.
    h().advance(2.0f);

    // A cell below the visible strip still hears its touch (its icon is there), but cannot be chosen.
    strip->getScrollView()->jumpToTop();
    // Item 11 is six cells below item 5, at 460 - 480 = -20. Even 24 points above its centre is
    // only 4, well under the strip's lower edge at 100.
    ASSERT_LT(worldOf(11).y + 24, 100.0f);
    // The drag above may have logged the same lines, so the log is emptied to make the checks
    // below speak for this tap alone.
    h().clearLog();
    h().tap(worldOf(11));
    EXPECT_TRUE(h().hasLogLine("contain"));
    EXPECT_TRUE(h().hasLogLine("touch no in scrollview"));
    EXPECT_TRUE(reports.empty());

    // A cell half out of the view still counts while one of its two test points is inside.
    strip->getScrollView()->setInnerContainerPosition(Vec2(0, -290));
    // At the top the inner container is at 400 - 800 = -400. Moving it to -290 lifts the cells by
    // 110, from -20 to 90. The icon then covers 50 to 130, and the tap at 120 hits the part above
    // the strip's lower edge.
    ASSERT_EQ(worldOf(11).y, 90.0f);
    h().tap(worldOf(11) + Vec2(0, 30));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::get<0>(reports[0]), 11);
}

TEST_F(ItemScrollViewTest, IntroScrollsShowTheRangeOnce)
{
    // Column: to 50 % in 0.1 s, then back to the top.
    makeStrip(Size(260, 400), ItemScrollView::VERTICAL, 10, 0);
    float most = 0;
    // The strip ends where it began, so the end state alone cannot show that it moved. The largest
    // percentage seen over all steps does.
    for (int frame = 0; frame < 60; ++frame) {
        h().step();
        most = std::max(most, strip->getScrollView()->getScrolledPercentVertical());
    }
    EXPECT_NEAR(most, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(strip->getScrollView()->getScrolledPercentVertical(), 0.0f);
    EXPECT_FALSE(strip->getScrollView()->isAutoScrolling());
    // Has to come before the next makeStrip, which overwrites the pointer and puts the new strip
    // in the same place.
    strip->removeFromParent();

    // Row: to 20 % in 1 s after 0.1 s, then back to the left end.
    makeStrip(Size(420, 110), ItemScrollView::HORIZONTAL, 10, 0);
    most = 0;
    for (int frame = 0; frame < 90; ++frame) {
        h().step();
        most = std::max(most, strip->getScrollView()->getScrolledPercentHorizontal());
    }
    EXPECT_NEAR(most, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(strip->getScrollView()->getScrolledPercentHorizontal(), 0.0f);
    // A row at its left end has its container at x 0, whereas a column at its top has a negative
    // y.
    EXPECT_EQ(strip->getScrollView()->getInnerContainerPosition(), Vec2::ZERO);
}

TEST_F(ItemScrollViewTest, PagingPercentages)
{
    // Column of 800 in 400: a page is 50 %.
    makeStrip(Size(260, 400), ItemScrollView::VERTICAL, 10, 0);
    settle();
    ExpandScrollView* view = strip->getScrollView();
    EXPECT_EQ(strip->getPercent(), 0);
    // The third step asks for more than there is and has to stay at 100.
    const float columnSteps[] = {50, 100, 100};
    for (float expected : columnSteps) {
        strip->scrollToNext();
        h().advance(1.0f);
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), expected);
    }
    EXPECT_EQ(strip->getPercent(), 100);
    for (float expected : {50.0f, 0.0f, 0.0f}) {
        strip->scrollToPre();
        h().advance(1.0f);
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), expected);
    }
    strip->removeFromParent();

    // Row of 840 in 420: the percent is the share of the content left of the view's right edge.
    makeStrip(Size(420, 110), ItemScrollView::HORIZONTAL, 10, 0);
    settle();
    view = strip->getScrollView();
    EXPECT_EQ(view->getInnerContainerSize(), Size(840, 110));
    // With nothing scrolled the right edge is at 420 of 840, hence 50 and not 0. After a scroll of
    // 50 percent, 210 points, it is (210 + 420) / 840 = 75.
    EXPECT_EQ(strip->getPercent(), 50);
    strip->scrollToNext();
    h().advance(1.0f);
    EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), 50.0f);
    EXPECT_EQ(strip->getPercent(), 75);
    strip->scrollToNext();
    h().advance(1.0f);
    // A whole number: a scroll of 75 percent is 315 points, and (315 + 420) / 840 = 87.5 is
    // reported as 87.
    EXPECT_EQ(strip->getPercent(), 87);
    strip->scrollToPre();
    h().advance(1.0f);
    EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), 77.0f);
}

TEST_F(ItemScrollViewTest, ContentThatFitsPagesNowhere)
{
    makeStrip(Size(260, 425), ItemScrollView::VERTICAL, 3, 30);
    // The intro has to be over first, or its own scrolling could be taken for paging in the checks
    // below.
    settle();
    // Content and view are both 425 high, so the range to scroll is 0 and the percentage must
    // still come out as a plain 0.
    EXPECT_EQ(strip->getPercent(), 0);
    strip->scrollToNext();
    EXPECT_FALSE(strip->getScrollView()->isAutoScrolling());
    strip->scrollToPre();
    EXPECT_FALSE(strip->getScrollView()->isAutoScrolling());
    EXPECT_EQ(strip->getPercent(), 0);
}

TEST_F(ItemScrollViewTest, ArrowButtonsPageAndAreHeldBriefly)
{
    makeStrip(Size(260, 400), ItemScrollView::VERTICAL, 10, 0);
    settle();
    int oks = 0;
    strip->m_okCallback = [&oks] { ++oks; };
    writePicture("content/arrow.png", 40, 40);
    std::vector<engine::ui::Button*> buttons;
    for (const char* name : {"down", "up", "ok"}) {
        engine::ui::Button* button = engine::ui::Button::create("content/arrow.png");
        // The shared handler tells the buttons apart by name: "down" pages on, "up" pages back and
        // "ok" calls m_okCallback.
        button->setName(name);
        button->setPosition(Vec2(600.0f + 60.0f * float(buttons.size()), 100));
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { strip->_onButtonCallback(sender, type); });
        scene->addChild(button);
        buttons.push_back(button);
    }
    h().tap(buttons[0]->getPosition());
    EXPECT_FALSE(buttons[0]->isEnabled());
    h().tap(buttons[0]->getPosition()); // held: ignored
    h().advance(1.0f);
    EXPECT_TRUE(buttons[0]->isEnabled());
    // One page and not two: had the tap on the held button counted, this would be 100.
    EXPECT_FLOAT_EQ(strip->getScrollView()->getScrolledPercentVertical(), 50.0f);
    h().tap(buttons[1]->getPosition());
    h().advance(1.0f);
    EXPECT_FLOAT_EQ(strip->getScrollView()->getScrolledPercentVertical(), 0.0f);
    h().tap(buttons[2]->getPosition());
    EXPECT_EQ(oks, 1);
}

TEST_F(ItemScrollViewTest, InsertedCategoriesFollowOrLead)
{
    makeStrip(Size(420, 110), ItemScrollView::HORIZONTAL, 2, 0);
    DecorateConfigData fruit;
    fruit.name = "fruit";
    fruit.typeName = "fruit";
    fruit.beginIndex = 1;
    fruit.totalCount = 2;
    // Icons of an inserted category are looked up in a folder named after it, while the strip's
    // first category has its icons directly under kIcons.
    writePicture(kIcons + std::string("fruit/1.png"), 80, 80);
    writePicture(kIcons + std::string("fruit/2.png"), 80, 80);
    strip->insertOthers(fruit, false, false);
    ItemCell* fruitCell = nullptr;
    // Item numbers may repeat between categories, so the new cell is identified by category index
    // and tag together.
    for (engine::Node* child : strip->getScrollView()->getInnerContainer()->getChildren())
        if (auto* c = dynamic_cast<ItemCell*>(child); c && c->m_nCategoryIndex == 1 && c->getTag() == 1) fruitCell = c;
    ASSERT_NE(fruitCell, nullptr);
    EXPECT_EQ(fruitCell->getPosition(), Vec2(200, 65)) << "after items 5 and 6";
    EXPECT_EQ(missingAssetLines(), 0u) << "icons under the category's folder";
    settle();
    h().tap(fruitCell->getParent()->convertToWorldSpace(fruitCell->getPosition()));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_tuple(1, 0, std::string("fruit")));

    strip->insertOthers(fruit, false, true);
    // The pointer from before stays valid because existing cells are shifted, not rebuilt. Two new
    // cells of 80 move everything by 160: 200 becomes 360, and item 5 goes from 40 to 200.
    EXPECT_EQ(fruitCell->getPosition(), Vec2(360, 65)) << "two more cells in front";
    EXPECT_EQ(cell(5)->getPosition(), Vec2(200, 65));
}

// ---- table form ----

class ItemTableTest : public ItemScrollViewTest {
protected:
    void SetUp() override
    {
        ItemScrollViewTest::SetUp();
        for (int n = 5; n < 14; ++n) writePicture(kIcons + std::to_string(n) + ".png", 80, 80);
        strip = ItemScrollView::createWithSize(Size(640, 400), true);
        strip->setPosition(100, 100);
        scene->addChild(strip);
        strip->m_sIconPath = kIcons;
        strip->m_decorateData.typeName = "meat";
        strip->m_decorateData.beginIndex = 5;
        strip->m_decorateData.totalCount = 9;
        strip->m_itemSelectedCallback = [this](int item, int second, DecorateConfigData data) {
            reports.emplace_back(item, second, data.typeName);
        };
        strip->reloadData(true);
        // One frame passes before any test looks at the rows.
        h().step();
    }
    engine::ui::TableView* table() const { return strip->getTableView(); }
    ItemCell* rowCell(ssize_t row) const
    {
        engine::ui::TableViewCell* r = table()->cellAtIndex(row);
        // The extra last row has no children, so the list is checked before front() is called. A
        // row that is not on screen gives null too.
        return r && !r->getChildren().empty() ? dynamic_cast<ItemCell*>(r->getChildren().front()) : nullptr;
    }
};

TEST_F(ItemTableTest, RowsOfOneItemEach)
{
    EXPECT_EQ(table()->getNumberOfCells(), 10) << "one empty row at the end";
    // Ten rows of 130, the empty one included.
    EXPECT_EQ(table()->getInnerContainerSize(), Size(640, 1300));
    EXPECT_TRUE(h().hasLogLine("idx = 0"));
    ASSERT_NE(rowCell(0), nullptr);
    EXPECT_EQ(rowCell(0)->getTag(), 5);
    EXPECT_EQ(rowCell(0)->getPosition(), Vec2(85, 60));

    // The visible-strip test takes the cell's size through the row: (40, 40) in the top row.
    h().tap(rowCell(0)->convertToWorldSpace(Vec2::ZERO));
    using Report = std::tuple<int, int, std::string>;
    EXPECT_EQ(reports, (std::vector<Report>{{5, 0, "meat"}}));
    EXPECT_TRUE(h().hasLogLine("====="));

    const Vec2 at = rowCell(0)->convertToWorldSpace(Vec2::ZERO);
    h().drag(at, at + Vec2(0, 60), 0.3f, 6);
    EXPECT_EQ(reports.size(), 1u) << "a scrolled touch";
}

TEST_F(ItemTableTest, SelectionSurvivesItsRowBeingRecycled)
{
    h().tap(rowCell(0)->convertToWorldSpace(Vec2::ZERO));
    ASSERT_EQ(reports.size(), 1u);
    // Needed for the later zero to mean something: it shows that a selection existed before its
    // row was reused.
    EXPECT_NE(strip->getWorldItemPos(), Vec2::ZERO);
    table()->setContentOffset(Vec2::ZERO); // the bottom rows come in, taking the top rows' cells
    h().step();
    EXPECT_EQ(strip->getWorldItemPos(), Vec2::ZERO);
    // Nothing is expected of these two calls except that they return, now that no cell is
    // selected.
    strip->setSelected(false);
    strip->setSelected(true);
}

TEST_F(ItemTableTest, PagesByViewsAndFiveHundredPoints)
{
    // The first row is on top at 400 - 1300 = -900, and offset 0 shows the end of the list.
    EXPECT_EQ(table()->getContentOffset(), Vec2(0, -900));
    // A page in a column is the view's height of 400. The last step would reach 300 and stops at
    // 0.
    const float pre[] = {-500, -100, 0};
    for (float y : pre) {
        strip->scrollToPre();
        h().advance(0.6f);
        EXPECT_EQ(table()->getContentOffset(), Vec2(0, y));
    }
    strip->scrollToNext();
    h().advance(0.6f);
    EXPECT_EQ(table()->getContentOffset(), Vec2(0, -400));

    strip->setDirection(ItemScrollView::HORIZONTAL);
    h().step();
    EXPECT_EQ(table()->getInnerContainerSize(), Size(6400, 400));
    // A page in a row is 500 points, although the view is 640 wide.
    for (float x : {-500.0f, -1000.0f}) {
        strip->scrollToNext();
        h().advance(0.3f);
        EXPECT_EQ(table()->getContentOffset(), Vec2(x, 0));
    }
    // The third step back finds the offset already at 0 and leaves it there.
    for (float x : {-500.0f, 0.0f, 0.0f}) {
        strip->scrollToPre();
        h().advance(0.3f);
        EXPECT_EQ(table()->getContentOffset(), Vec2(x, 0));
    }
}

} // namespace
