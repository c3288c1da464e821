/*
 * Tests a scroll view whose items form an endless vertical loop: an item that passes one end comes
 * back at the other. An adapter hands the items to the view and hears the touches on them, and
 * here it writes each call down as text. The fixture lays the view out at once, so the tests start
 * from known heights and then move the items by calls, drags, glides, snapping or timed scrolling.
 * While the view moves by itself it is busy and refuses touches.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Unit/CircularAdapter.h"
#include "Unit/CircularScrollView.h"
#include "engine/2d/Sprite.h"
#include "game/unit/UnitFixture.h"

namespace {

using engine::Vec2;

class RecordingAdapter : public CircularAdapter {
public:
    // The constructor hands its own reference to the autorelease pool, so the adapter lives on
    // only because the view holds it.
    explicit RecordingAdapter(CircularScrollView* view) : CircularAdapter(view) { autorelease(); }
    void itemDown(engine::Node* n) override { events.push_back("down " + n->getName()); }
    void itemUp(engine::Node* n) override { events.push_back("up " + n->getName()); }
    void itemCancel(engine::Node* n) override { events.push_back("cancel " + n->getName()); }
    // Positions count from 1 while the names count from 0, so the item named 10 is recorded as
    // "view 10 11".
    void itemView(engine::Node* n, long position) override
    {
        events.push_back("view " + n->getName() + " " + std::to_string(position));
    }
    std::vector<std::string> events;
};

// A 200 x 200 view centred at (480, 320) (world rectangle (380, 220) to (580, 420)) with ten 40 x 40 items:
// items 0 .. 8 at y = 20 + 40 i, item 9 one pitch below the first; snap line y = 100 (item 2).
class CircularScrollViewTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        view = CircularScrollView::create({200, 200});
        view->setPosition(480, 320);
        scene->addChild(view);
        adapter = new RecordingAdapter(view);
        adapter->setDatas(items(10));
        // Handing over the data already reports each item, so those entries are dropped here.
        adapter->events.clear();
        // The layout would otherwise wait for the next drawing, and the heights would not yet be
        // set.
        view->doLayout();
        view->m_itemClickCallback = [this](CircularScrollView*, long position) { clicks.push_back(position); };
    }
    // Names the items by number, starting at first, so that items added later can carry on the
    // numbering.
    static engine::Vector<engine::Node*> items(int count, int first = 0)
    {
        engine::Vector<engine::Node*> nodes;
        for (int i = first; i < first + count; ++i) {
            engine::Node* node = engine::Node::create();
            node->setContentSize({40, 40});
            node->setName(std::to_string(i));
            nodes.pushBack(node);
        }
        return nodes;
    }
    float y(int item) const { return view->getItems().at(std::size_t(item))->getPositionY(); }
    // The world point at the middle of an item.
    Vec2 middleOf(int item) const { return view->getItems().at(std::size_t(item))->convertToWorldSpace({20, 20}); }

    CircularScrollView* view = nullptr;
    RecordingAdapter* adapter = nullptr;
    std::vector<long> clicks;
};

// Ten items of 40 make a cycle of 400, and item 9 sits at 340 + 40 - 400 = -20. The bow depends
// only on the distance from the middle height of 100: items 0 and 4, at 20 and 180, are both 80
// away and are shifted by the same 54.45.
TEST_F(CircularScrollViewTest, TheLayoutStacksTheItemsAndBowsThemByTheirDistanceFromTheCentre)
{
    EXPECT_EQ(view->getItemPitch(), engine::Size(40, 40));
    EXPECT_FLOAT_EQ(view->getCycleLength(), 400.0f);
    EXPECT_FLOAT_EQ(y(0), 20.0f);
    EXPECT_FLOAT_EQ(y(8), 340.0f);
    EXPECT_FLOAT_EQ(y(9), -20.0f);
    const struct {
        int item;
        float x;
    } cases[] = {{2, 100 - 0.45f}, {4, 100 - 54.45f}, {0, 100 - 54.45f}};
    for (const auto& c : cases)
        EXPECT_NEAR(view->getItems().at(std::size_t(c.item))->getPositionX(), c.x, 1e-3) << c.item;
}

// Three items less two leave room for one, so the view shrinks from 200 to a single pitch of 40.
TEST_F(CircularScrollViewTest, AViewTallerThanTheItemsLessTwoShrinksToOnePitch)
{
    CircularScrollView* small = CircularScrollView::create({200, 200});
    scene->addChild(small);
    small->addItem(items(3));
    small->doLayout();
    EXPECT_EQ(small->getViewSize(), engine::Size(40, 40));
    EXPECT_EQ(small->getContentSize(), engine::Size(40, 40));
}

TEST_F(CircularScrollViewTest, ItemsWrapAroundOneCycleAndKeepTheirOrder)
{
    // Item 8 goes to 340 + 50 = 390, passes the bound and is set back by a whole cycle to -10,
    // while item 9 goes from -20 to 30 without wrapping.
    view->moveItems({0, 50});
    EXPECT_FLOAT_EQ(y(8), 390.0f - 400.0f); // past the upper bound 380
    EXPECT_FLOAT_EQ(y(9), 30.0f);
    view->moveItems({0, -100});
    // 20 + 50 - 100 = -30 is still above the lower bound, so item 0 stays where it is.
    EXPECT_FLOAT_EQ(y(0), -30.0f);
    EXPECT_FLOAT_EQ(y(9), -70.0f + 400.0f); // below the lower bound -60
    // Adding a cycle before the remainder lets a pair split by the wrap pass too: a difference of
    // -360 gives 40, just as 40 does.
    for (int i = 0; i < 9; ++i) // each item one pitch above the one before it, around the cycle
        EXPECT_FLOAT_EQ(std::fmod(y(i + 1) - y(i) + 400.0f, 400.0f), 40.0f) << i;
}

TEST_F(CircularScrollViewTest, ATapClicksTheItemByItsPositionAndADragCancelsIt)
{
    h().tap(middleOf(2));
    EXPECT_EQ(adapter->events, (std::vector<std::string>{"down 2", "up 2"}));
    // The click reports a position counted from 1, so item 2 gives 3.
    EXPECT_EQ(clicks, std::vector<long>{3});
    h().advance(0.2f);

    adapter->events.clear();
    const Vec2 from = middleOf(2);
    // A drag of 30 points turns the press into a cancel, and the click count stays at the one from
    // the tap.
    h().drag(from, from + Vec2(0, 30), 0.2f, 6);
    EXPECT_EQ(adapter->events, (std::vector<std::string>{"down 2", "cancel 2"}));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(CircularScrollViewTest, AFlickGlidesOnSlowingByAFactorPerFrameAndThenTakesTouchesAgain)
{
    std::vector<float> positions;
    // The first entry comes from the drag itself; the later ones come from the glide, one for each
    // move.
    view->m_moveCallback = [&] { positions.push_back(y(2)); };
    h().drag({480, 300}, {480, 330}, 0.0f, 1); // one move of 30 points, then the release
    EXPECT_TRUE(view->isBusy());
    adapter->events.clear();
    h().tap(middleOf(5)); // refused while it glides
    EXPECT_TRUE(adapter->events.empty());
    h().advance(1.0f);
    EXPECT_FALSE(view->isBusy());
    ASSERT_GE(positions.size(), 4u);
    // The remainder hides a wrap of item 2 between two entries, which would otherwise look like a
    // jump of a whole cycle.
    const auto step = [&](std::size_t i) { return std::fmod(positions[i] - positions[i - 1] + 400.0f, 400.0f); };
    // Each glide step is 0.9 of the one before: 30 gives 27, then 24.3. The glide ends with the
    // first step of at most 1 point, the 33rd, at about 0.93.
    EXPECT_NEAR(step(1), 27.0f, 1e-3);
    EXPECT_NEAR(step(2), 24.3f, 1e-3);
    EXPECT_LE(step(positions.size() - 1), 1.0f);
    EXPECT_GT(step(positions.size() - 2), 1.0f);
    // By now item 5 has travelled the 30 points of the drag and about 262 of glide, from 220 to
    // about 512, and wrapped to about 112, within the view's 200 points.
    h().tap(middleOf(5));
    EXPECT_EQ(adapter->events.front(), "down 5");
}

TEST_F(CircularScrollViewTest, AFingerThatLeavesTheViewStopsMovingItAndGetsNoGlide)
{
    h().touchDown(0, {480, 300});
    h().step();
    h().touchMove(0, {480, 310});
    h().step();
    EXPECT_FLOAT_EQ(y(0), 30.0f);
    // The view reaches up to 420 in the world, so this point ends the following for good.
    // Otherwise coming back to 410 would shift the items by a further 100 points.
    h().touchMove(0, {480, 450}); // above the view
    h().step();
    h().touchMove(0, {480, 410}); // back in: still not followed
    h().step();
    EXPECT_FLOAT_EQ(y(0), 30.0f);
    h().touchUp(0, {480, 410});
    h().step(3);
    EXPECT_FLOAT_EQ(y(0), 30.0f);
    EXPECT_FALSE(view->isBusy());
}

TEST_F(CircularScrollViewTest, SnappingPutsTheNearestItemOnTheLineAndReportsIt)
{
    view->m_bInertia = false;
    view->m_bSnap = true;
    engine::Node* snapped = nullptr;
    view->m_itemSnapCallback = [&](engine::Node* item) { snapped = item; };
    // The distances to the line at 100 are 17 and 23, so the view moves back down by 17.
    h().drag({480, 300}, {480, 317}, 0.0f, 1); // item 2 at 117, item 1 at 77: item 2 is nearer
    h().advance(0.5f);
    EXPECT_FALSE(view->isBusy());
    ASSERT_NE(snapped, nullptr);
    EXPECT_EQ(snapped->getName(), "2");
    EXPECT_FLOAT_EQ(y(2), 100.0f);
}

TEST_F(CircularScrollViewTest, ScrollingToAnItem)
{
    // Valid positions are 1 to 10 for ten items; anything else is logged and moves nothing.
    for (const float outside : {0.0f, -1.0f, 11.0f}) {
        h().clearLog();
        view->scrollToItem(outside, 1.0f);
        EXPECT_TRUE(h().hasLogLine("CircularScrollView : scrollToItem : index is out of range")) << outside;
        EXPECT_FLOAT_EQ(y(0), 20.0f);
    }
    view->scrollToFirst(0.5f); // 80 points up in 0.5 s
    // Stops partway through the scroll, so item 0 must be strictly between its start and the line.
    h().step(15);
    EXPECT_GT(y(0), 20.0f);
    EXPECT_LT(y(0), 100.0f);
    h().advance(0.5f);
    EXPECT_FLOAT_EQ(y(0), 100.0f);
    view->scrollToLast(0.0f); // no time: at once
    EXPECT_FLOAT_EQ(y(9), 100.0f);
    // Position 10 is item 9, which the call before has just put on the line, so there is no
    // distance left to cover.
    view->scrollToItem(10, 1.0f); // already on the line: ends at once
    EXPECT_FLOAT_EQ(y(9), 100.0f);
}

TEST_F(CircularScrollViewTest, AdaptersNumberAddedDataOnAndTheViewKeepsItsAdapter)
{
    // Added data carry on from the ten items already there, at positions 11 to 13, whereas
    // setDatas() further down replaces the whole set.
    adapter->addDatas(items(2, 10));
    adapter->addData(items(1, 12).at(0));
    EXPECT_EQ(adapter->events, (std::vector<std::string>{"view 10 11", "view 11 12", "view 12 13"}));
    EXPECT_EQ(view->getItems().size(), 13u);
    const unsigned held = adapter->getReferenceCount();
    // Giving up the old adapter before taking the new one could free it when both are the same
    // object; the unchanged count shows that nothing was lost or gained.
    view->setAdapter(adapter); // the same adapter again: kept, not freed
    EXPECT_EQ(adapter->getReferenceCount(), held);
    EXPECT_EQ(view->getAdapter(), adapter);
    adapter->setDatas(items(3, 20));
    EXPECT_EQ(view->getItems().size(), 3u);
    EXPECT_EQ(view->getViewSize(), engine::Size(200, 200)); // laid out lazily, by the next drawing
    h().step();
    EXPECT_EQ(view->getViewSize(), engine::Size(40, 40));
}

} // namespace

namespace {

TEST_F(CircularScrollViewTest, ItemsAreDrawnOnlyInsideTheView)
{
    engine::Vector<engine::Node*> pictures;
    for (int i = 0; i < 10; ++i) {
        engine::Sprite* picture = engine::Sprite::create(writePicture("item.png", 40, 40, {255, 0, 0, 255}));
        picture->setAnchorPoint(Vec2::ZERO);
        pictures.pushBack(picture);
    }
    adapter->setDatas(pictures);
    view->doLayout();
    engine::Image* screen = h().captureScreen();
    ASSERT_NE(screen, nullptr);
    const auto red = [&](Vec2 world) { // the screen's rows top first; frame = design size here
        // World heights run upwards and image rows downwards: in a capture 640 high, height 320 is
        // row 640 - 1 - 320 = 319. Each pixel takes four bytes, of which the first is red.
        const std::size_t row = std::size_t(screen->getHeight() - 1 - int(world.y));
        return screen->getData()[(row * std::size_t(screen->getWidth()) + std::size_t(world.x)) * 4] > 200;
    };
    EXPECT_TRUE(red(middleOf(2)));
    // Item 6 is centred at 20 + 6 x 40 = 260, beyond the view's height of 200, so its picture must
    // be cut off.
    EXPECT_FALSE(red(middleOf(6))); // laid out above the view's top edge
}

} // namespace
