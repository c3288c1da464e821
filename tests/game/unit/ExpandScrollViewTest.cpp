/*
 * Drags a finger over an ExpandScrollView and checks when a touch counts as a scroll, which phases
 * are reported and what happens on release. The fixture's listener records each phase together
 * with the scrolled flag at that moment, because the release clears the flag before a test could
 * read it. Phase 0 is the start of a touch, 1 a move and 2 its end or cancellation. scrolledBy()
 * runs a complete touch and returns the flag recorded last.
 */
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "Unit/ExpandScrollView.h"
#include "Unit/LockItem.h"

using engine::Vec2;
using Direction = engine::ui::ScrollView::Direction;

namespace {

// A 300 x 200 view at (100, 100) over content of 1000 x 1000.
class ExpandScrollViewTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        view = ExpandScrollView::create();
        ASSERT_NE(view, nullptr);
        view->setContentSize(engine::Size(300, 200));
        view->setInnerContainerSize(engine::Size(1000, 1000));
        view->setPosition(100, 100);
        scene->addChild(view);
        view->m_touchPhaseCallback = [this](ExpandScrollView* which, int phase) {
            EXPECT_EQ(which, view);
            phases.push_back(phase);
            // Kept in step with phases: entry i is the flag as it stood when phase i was reported.
            scrolledAt.push_back(which->isScrolled());
        };
    }
    // Down at the view's centre, through the offsets, up at the last; true when the touch had scrolled when
    // it ended (read at the end phase, before the view's release).
    bool scrolledBy(const std::vector<Vec2>& offsets)
    {
        phases.clear();
        scrolledAt.clear();
        std::vector<Vec2> path{kCentre};
        // Offsets are measured from the centre and not from the previous point, so {30, 0}
        // followed by {0, 0} goes out and back.
        for (const Vec2& offset : offsets) path.push_back(kCentre + offset);
        h().dragPath(path, 0.1f * float(offsets.size()));
        // The emptiness test guards back(), which is undefined on an empty vector, in case no
        // phase was reported.
        return !scrolledAt.empty() && scrolledAt.back();
    }

    // The view's corner (100, 100) plus half its size of 300 x 200.
    const Vec2 kCentre{250, 200};
    ExpandScrollView* view = nullptr;
    std::vector<int> phases;
    std::vector<bool> scrolledAt;
};

TEST_F(ExpandScrollViewTest, FifteenPointsAlongTheDirectionMakeAScroll)
{
    struct Case { Direction direction; Vec2 offset; bool scrolled; };
    // The limit is strict: 15 is no scroll and 15.5 is. HORIZONTAL and VERTICAL ignore the other
    // axis even at 90 points. BOTH tests the axes separately, so (15, -15) stays below the limit
    // although it is about 21.2 long, and NONE never scrolls.
    const Case cases[] = {
        {Direction::HORIZONTAL, {15, 0}, false},   {Direction::HORIZONTAL, {15.5f, 0}, true},
        {Direction::HORIZONTAL, {-15.5f, 0}, true}, {Direction::HORIZONTAL, {0, 90}, false},
        {Direction::VERTICAL, {0, 15}, false},     {Direction::VERTICAL, {0, -15.5f}, true},
        {Direction::VERTICAL, {90, 0}, false},     {Direction::BOTH, {15.5f, 0}, true},
        {Direction::BOTH, {0, 15.5f}, true},       {Direction::BOTH, {15, -15}, false},
        {Direction::NONE, {90, 90}, false},
    };
    for (const Case& c : cases) {
        view->setDirection(c.direction);
        EXPECT_EQ(scrolledBy({c.offset}), c.scrolled) << int(c.direction) << ": " << c.offset.x << "," << c.offset.y;
        EXPECT_FALSE(view->isScrolled()) << "cleared by the release";
    }
}

TEST_F(ExpandScrollViewTest, OutAndBackStillCountsAsAScroll)
{
    view->setDirection(Direction::HORIZONTAL);
    // The flag latches at 30 points and is not taken back when the finger returns to its start.
    EXPECT_TRUE(scrolledBy({{30, 0}, {0, 0}}));
}

TEST_F(ExpandScrollViewTest, ReportsEveryPhase)
{
    view->setDirection(Direction::VERTICAL);
    scrolledBy({{0, 5}, {0, 10}});
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 1, 2}));

    phases.clear();
    h().touchDown(0, kCentre);
    h().step();
    h().touchCancel(0, kCentre);
    h().step();
    // A cancelled touch reports the same closing phase as a lifted finger.
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));

    // No listener: the view still scrolls.
    view->m_touchPhaseCallback = nullptr;
    // Without the glide after release the content moves exactly as far as the finger, 50 points.
    view->setInertiaScrollEnabled(false);
    const float before = view->getInnerContainerPosition().y;
    h().drag(kCentre, kCentre + Vec2(0, 50), 0.2f, 4);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, before + 50.0f);
}

TEST_F(ExpandScrollViewTest, ReleaseLogicCanBeSwitchedOff)
{
    view->setDirection(Direction::VERTICAL);
    h().drag(kCentre, kCentre + Vec2(0, 60), 0.05f, 3);
    EXPECT_TRUE(view->isInertiaScrolling()) << "a flick glides on";
    // Lets the glide run out, so that the inertia check further down sees only the second touch.
    h().advance(3.0f);

    view->m_bReleaseLogicEnabled = false;
    h().touchDown(0, kCentre);
    h().step();
    h().touchMove(0, kCentre + Vec2(0, 30));
    h().step();
    // Read in mid-touch, at 30 points; the flag is set as soon as the limit is passed.
    EXPECT_TRUE(view->isScrolled());
    h().touchMove(0, kCentre + Vec2(0, 60));
    h().step();
    h().touchUp(0, kCentre + Vec2(0, 60));
    h().step();
    EXPECT_FALSE(view->isInertiaScrolling());
    // Switching the release logic off stops the glide, but the scrolled flag is still cleared.
    EXPECT_FALSE(view->isScrolled());
}

TEST_F(ExpandScrollViewTest, AnItemInsideSeesTheScrollAtItsEnd)
{
    view->setDirection(Direction::HORIZONTAL);
    writePicture("content/item.png", 300, 1000);
    LockItem* item = LockItem::create();
    item->initWithName("content/item.png");
    // Centred at (150, 500), the 300 x 1000 picture covers x 0 to 300 over the full content
    // height, so a touch at the view's centre lands on it.
    item->setPosition(150, 500);
    view->addChild(item);
    std::vector<bool> tapped;
    item->m_itemTouchEndedCallback = [this, &tapped](LockItem*) { tapped.push_back(view->isScrolled()); };

    scrolledBy({{5, 0}});
    scrolledBy({{-20, 0}, {-25, 0}});
    // The item's end callback must run before the view clears its flag; in the opposite order both
    // entries would be false and an item could not tell a tap from a scroll.
    EXPECT_EQ(tapped, (std::vector<bool>{false, true}));
}

} // namespace
