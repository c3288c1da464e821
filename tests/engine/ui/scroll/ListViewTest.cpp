// List view: items one after another with margin and gravity, inserting and removing, and its scrolling.
#include <gtest/gtest.h>

#include "engine/ui/ListView.h"
#include "engine/ui/scroll/ScrollTestSupport.h"

namespace {
using namespace engine;
using engine::ui::ListView;
using engine::ui::ScrollView;
using engine::ui::Widget;
using widget_test::WidgetScene;

// A bare widget with a fixed size. Its anchor stays in the middle, so the positions expected below
// are item centres unless a test changes the anchor.
Widget* item(const Size& size)
{
    Widget* w = Widget::create();
    w->setContentSize(size);
    return w;
}

// Goes through the items in list order, not the container's children. The tests call this straight
// after a change with no frame in between, so the list must have placed its items by then.
std::vector<Vec2> positions(ListView* list)
{
    std::vector<Vec2> out;
    for (Widget* w : list->getItems()) out.push_back(w->getPosition());
    return out;
}

TEST(ListViewTest, AColumnStacksItemsFromTheTopWithMarginAndGravity)
{
    WidgetScene s;
    ListView* list = ListView::create();
    list->setContentSize(Size(200, 100));
    s.scene->addChild(list);
    list->setItemsMargin(10);
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(item(Size(50, 40)));
    // An item anchored at its corner and scaled takes its scaled box.
    Widget* big = item(Size(30, 20));
    big->setAnchorPoint(Vec2::ZERO);
    big->setScale(2.0f);
    list->pushBackCustomItem(big);

    // 40 + 10 + 40 + 10 + 40 + 10 + 40: the container is 190 high and rests with its top at the view's top.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 190));
    // The view is 100 high, so the container starts at 100 - 190 = -90: its lower 90 points hang
    // below the view.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -90));
    // The first centre lies at 190 - 20 = 170, the next ones 40 + 10 = 50 lower each. The last
    // item is 60 x 40 once scaled and is placed by its corner: x = (200 - 60) / 2 = 70, y = 0.
    EXPECT_EQ(positions(list), (std::vector<Vec2>{{100, 170}, {100, 120}, {100, 70}, {70, 0}}));
    list->setGravity(ListView::Gravity::LEFT);
    // Flush left, a centred anchor gives x = 25, half of 50, while the corner anchor gives 0.
    EXPECT_EQ(positions(list), (std::vector<Vec2>{{25, 170}, {25, 120}, {25, 70}, {0, 0}}));
    list->setGravity(ListView::Gravity::RIGHT);
    // Flush right: 200 - 25 = 175 for the centres and 200 - 60 = 140 for the scaled item's corner.
    EXPECT_EQ(positions(list), (std::vector<Vec2>{{175, 170}, {175, 120}, {175, 70}, {140, 0}}));
    list->setGravity(ListView::Gravity::TOP); // not a column's gravity: centred
    EXPECT_EQ(positions(list).front(), Vec2(100, 170));

    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 100.0f);
    EXPECT_EQ(list->getItem(3)->getParent(), list->getInnerContainer());
}

TEST(ListViewTest, ARowRunsFromTheLeft)
{
    WidgetScene s;
    ListView* list = ListView::create();
    list->setContentSize(Size(200, 100));
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->setItemsMargin(10);
    s.scene->addChild(list);
    for (int i = 0; i < 4; ++i) list->pushBackCustomItem(item(Size(50, 40)));
    // Four items of 50 and three margins of 10 make 230; the margin goes between items, not before
    // the first or after the last.
    EXPECT_EQ(list->getInnerContainerSize(), Size(230, 100));
    EXPECT_EQ(positions(list), (std::vector<Vec2>{{25, 50}, {85, 50}, {145, 50}, {205, 50}}));
    list->setGravity(ListView::Gravity::TOP);
    // 100 - 20 = 80 puts the upper edge of the 40 high item on the view's top; BOTTOM below
    // mirrors that to 20.
    EXPECT_EQ(positions(list).front(), Vec2(25, 80));
    list->setGravity(ListView::Gravity::BOTTOM);
    EXPECT_EQ(positions(list).front(), Vec2(25, 20));
    list->setItemsMargin(0);
    // Without a margin the fourth centre is 3 x 50 + 25 = 175. Its y of 20 shows that the gravity
    // outlives the new layout.
    EXPECT_EQ(positions(list).back(), Vec2(175, 20));

    // The finger scrolls it like any scroll view.
    list->setInertiaScrollEnabled(false);
    // With no margin the row is exactly as wide as the view, 200, so there is nothing to scroll
    // and the drag must leave it in place.
    s.harness.drag(Vec2(150, 50), Vec2(130, 50), 0.2f, 2);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(-0, 0));
    // Now the row is 4 x 50 + 3 x 20 = 260 wide and can move by 60, so the same drag of 20 points
    // is followed in full.
    list->setItemsMargin(20);
    s.harness.drag(Vec2(150, 50), Vec2(130, 50), 0.2f, 2);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(-20, 0));
}

TEST(ListViewTest, InsertingAndRemovingItemsLaysTheListOutAgain)
{
    WidgetScene s;
    ListView* list = ListView::create();
    list->setContentSize(Size(200, 100));
    s.scene->addChild(list);
    Widget* a = item(Size(50, 60));
    Widget* b = item(Size(50, 60));
    Widget* c = item(Size(50, 60));
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    list->insertCustomItem(c, 0);
    list->insertCustomItem(c, 1); // already an item: ignored
    EXPECT_EQ(list->getItems().data(), (std::vector<Widget*>{c, a, b}));
    EXPECT_EQ(list->getIndex(a), 1);
    EXPECT_EQ(list->getIndex(nullptr), -1);
    // Three items of 60 without a margin make 180, so the first centre is at 150 and the last at
    // 30.
    EXPECT_EQ(c->getPositionY(), 150.0f);
    EXPECT_EQ(b->getPositionY(), 30.0f);

    list->removeItem(0);
    EXPECT_EQ(c->getParent(), nullptr);
    EXPECT_EQ(list->getItems().data(), (std::vector<Widget*>{a, b}));
    // Two items are left: 2 x 60 = 120, and the new first one moves to 90.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 120));
    EXPECT_EQ(a->getPositionY(), 90.0f);

    list->removeChild(b); // as a child: gone from the items too
    EXPECT_EQ(list->getItems().size(), 1u);
    list->removeItem(5); // out of range: nothing
    list->removeLastItem();
    EXPECT_TRUE(list->getItems().empty());
    // An empty list does not shrink its container to nothing; it stays as large as the view.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 100));

    // An item that grew is placed again by refreshView.
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    a->setContentSize(Size(50, 100));
    list->refreshView();
    // 100 + 60 = 160; the second item, at the bottom, keeps its centre at 30.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 160));
    EXPECT_EQ(b->getPositionY(), 30.0f);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // The items must be gone from the container too, not just from the list of items.
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
}

} // namespace
