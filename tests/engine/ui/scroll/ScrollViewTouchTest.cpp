// Scroll view under the finger: drags, inertia, bounce, taking over a child's touch, and the subclass hooks.
#include <gtest/gtest.h>

#include "engine/ui/ScrollView.h"
#include "engine/ui/scroll/ScrollTestSupport.h"

namespace {
using namespace engine;
using engine::ui::ScrollView;
using engine::ui::Widget;
using widget_test::WidgetScene;
using Events = std::vector<std::string>;

// A scroll view that records what reaches its touch hooks, and can skip the release handling (as a game's
// subclass does).
class HookedScrollView : public ScrollView {
public:
    static HookedScrollView* create() { return createWithInit<HookedScrollView>(); }

    bool onTouchBegan(Touch* touch, Event* event) override
    {
        hooks.push_back(event ? "began" : "began (passed on)");
        return ScrollView::onTouchBegan(touch, event);
    }
    void onTouchMoved(Touch* touch, Event* event) override
    {
        hooks.push_back(event ? "moved" : "moved (passed on)");
        ScrollView::onTouchMoved(touch, event);
    }
    void onTouchEnded(Touch* touch, Event* event) override
    {
        hooks.push_back(event ? "ended" : "ended (passed on)");
        ScrollView::onTouchEnded(touch, event);
    }
    void onTouchCancelled(Touch* touch, Event* event) override
    {
        hooks.push_back(event ? "cancelled" : "cancelled (passed on)");
        ScrollView::onTouchCancelled(touch, event);
    }
    void handleReleaseLogic(Touch* touch) override
    {
        hooks.push_back("release");
        if (releaseEnabled) ScrollView::handleReleaseLogic(touch);
    }

    std::vector<std::string> hooks;
    bool releaseEnabled = true;
};

// A 200 x 100 vertical view at (100, 100) over a 200 x 1000 container (positions -900 .. 0, resting at -900).
struct Fixture {
    explicit Fixture(ScrollView::Direction direction = ScrollView::Direction::VERTICAL)
    {
        view = HookedScrollView::create();
        view->setContentSize(Size(200, 100));
        view->setPosition(100, 100);
        view->setDirection(direction);
        view->setInnerContainerSize(direction == ScrollView::Direction::HORIZONTAL ? Size(1000, 100) : Size(200, 1000));
        s.scene->addChild(view);
        scroll_test::recordEvents(view, &events);
    }
    Vec2 position() const { return view->getInnerContainerPosition(); }
    // Steps until the content stops moving (at most `limit` frames); the frames it took.
    int settle(int limit = 600)
    {
        for (int i = 1; i <= limit; ++i) {
            Vec2 before = position();
            s.harness.step();
            if (position() == before && !view->isAutoScrolling() && !view->isInertiaScrolling()) return i;
        }
        return -1;
    }

    WidgetScene s;
    HookedScrollView* view = nullptr;
    Events events;
};

TEST(ScrollViewTouchTest, TheContentFollowsTheFingerAlongTheDirectionOnly)
{
    Fixture f;
    f.view->setInertiaScrollEnabled(false);
    f.s.harness.dragPath({{200, 120}, {230, 150}, {170, 190}}, 0.5f); // up 70, sideways back and forth
    EXPECT_EQ(f.position(), Vec2(0, -830));
    f.s.harness.step(30);
    EXPECT_EQ(f.position(), Vec2(0, -830));

    // Dragging down at the top stops at the edge without bounce.
    f.view->jumpToTop();
    f.s.harness.drag(Vec2(200, 190), Vec2(200, 110), 0.5f, 4);
    EXPECT_EQ(f.position(), Vec2(0, -900));

    // A view that does not scroll does not move.
    f.view->setDirection(ScrollView::Direction::NONE);
    f.s.harness.drag(Vec2(200, 110), Vec2(200, 190), 0.5f, 4);
    EXPECT_EQ(f.position(), Vec2(0, -900));

    // Touches outside the view are not its own.
    f.view->setDirection(ScrollView::Direction::VERTICAL);
    f.s.harness.drag(Vec2(50, 110), Vec2(50, 190), 0.5f, 4);
    EXPECT_EQ(f.position(), Vec2(0, -900));
}

TEST(ScrollViewTouchTest, AFlickCarriesOnDeceleratesAndComesToRestInsideTheBounds)
{
    for (bool bounce : {false, true}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        Fixture f;
        f.view->setBounceEnabled(bounce);
        // 80 points up in 6 frames; the finger lifts a frame after its last move, so the last 0.1 s saw
        // 66.7 points: 667 points per second. The first inertia step runs in the frame of the release.
        f.s.harness.drag(Vec2(200, 110), Vec2(200, 190), 0.1f, 6);
        const float released = f.position().y;
        EXPECT_GT(released, -820.0f);
        EXPECT_TRUE(f.view->isInertiaScrolling());
        // Each frame moves less than the one before.
        float last = released, lastStep = 1e9f;
        for (int i = 0; i < 10; ++i) {
            f.s.harness.step();
            float step = f.position().y - last;
            EXPECT_GT(step, 0.0f);
            EXPECT_LT(step, lastStep);
            lastStep = step;
            last = f.position().y;
        }
        EXPECT_GT(f.settle(), 0);
        // v x the time constant: about 667 / 3 points beyond the finger's end.
        EXPECT_NEAR(f.position().y + 820.0f, 667.0f / 3.0f, 15.0f);
        f.s.harness.step(30);
        EXPECT_FALSE(f.view->isInertiaScrolling());

        // A flick towards the near end stops at it; with bounce it overshoots and comes back to it.
        f.view->jumpToPercentVertical(95);
        f.events.clear();
        f.s.harness.drag(Vec2(200, 110), Vec2(200, 190), 0.1f, 6);
        float furthest = f.position().y;
        for (int i = 0; i < 600 && (f.view->isInertiaScrolling() || f.view->isAutoScrolling()); ++i) {
            f.s.harness.step();
            furthest = std::max(furthest, f.position().y);
        }
        EXPECT_EQ(f.position(), Vec2(0, 0));
        if (bounce) {
            EXPECT_GT(furthest, 0.0f);
            EXPECT_EQ(f.events, (Events{"bottom", "bounce bottom", "autoscroll ended"}));
        } else {
            EXPECT_EQ(furthest, 0.0f);
            EXPECT_EQ(f.events, (Events{"bottom"}));
        }
    }
}

TEST(ScrollViewTouchTest, NoInertiaWhenSwitchedOffOrTheFingerRestedBeforeLifting)
{
    Fixture f;
    f.view->setInertiaScrollEnabled(false);
    f.s.harness.drag(Vec2(200, 110), Vec2(200, 190), 0.1f, 6);
    EXPECT_FALSE(f.view->isInertiaScrolling());

    f.view->setInertiaScrollEnabled(true);
    f.s.harness.touchDown(0, Vec2(200, 110));
    f.s.harness.step();
    f.s.harness.touchMove(0, Vec2(200, 190));
    f.s.harness.step(10); // held still for longer than the velocity window
    f.s.harness.touchUp(0, Vec2(200, 190));
    f.s.harness.step();
    EXPECT_FALSE(f.view->isInertiaScrolling());
}

TEST(ScrollViewTouchTest, DraggedPastAnEdgeWithBounceItFollowsAtHalfAndReturns)
{
    Fixture f;
    f.view->setBounceEnabled(true);
    f.s.harness.touchDown(0, Vec2(200, 190));
    f.s.harness.step();
    f.s.harness.touchMove(0, Vec2(200, 150)); // down 40 at the top edge
    f.s.harness.step(20);
    EXPECT_EQ(f.position(), Vec2(0, -920));
    f.s.harness.touchUp(0, Vec2(200, 150));
    f.s.harness.step();
    EXPECT_EQ(f.events, (Events{"bounce top"}));
    f.s.harness.step(17);
    EXPECT_GT(-900.0f, f.position().y);
    f.s.harness.step();
    EXPECT_EQ(f.position(), Vec2(0, -900));
    EXPECT_EQ(f.events, (Events{"bounce top", "autoscroll ended"})); // past the top still counts as at it
}

TEST(ScrollViewTouchTest, APressStopsAnAutoScroll)
{
    Fixture f;
    f.view->scrollToBottom(1.0f, false);
    f.s.harness.step(10);
    const Vec2 there = f.position();
    f.s.harness.tap(Vec2(200, 150));
    f.s.harness.step(60);
    EXPECT_FALSE(f.view->isAutoScrolling());
    EXPECT_EQ(f.position(), there);
}

TEST(ScrollViewTouchTest, ADragThatBeginsOnAChildScrollsAndCancelsTheChild)
{
    Fixture f;
    Widget* button = scroll_test::addTouchWidget(f.view, Vec2(100, 950), Size(60, 60)); // world (200, 150)
    f.s.record(button, "button");
    f.s.harness.dragPath({{200, 150}, {200, 155}, {200, 165}, {200, 180}}, 0.5f);
    // The first 5 points stay with the button; the move that passes 10 points takes the touch over and
    // scrolls by its own 10, the next by 15.
    EXPECT_EQ(f.s.take(), (Events{"button:began", "button:moved", "button:canceled"}));
    EXPECT_FLOAT_EQ(f.position().y, -875.0f);
    EXPECT_FALSE(button->isHighlighted());
}

TEST(ScrollViewTouchTest, ATapOnAChildEndsItWithoutScrolling)
{
    Fixture f;
    Widget* button = scroll_test::addTouchWidget(f.view, Vec2(100, 950), Size(60, 60));
    f.s.record(button, "button");
    f.s.harness.dragPath({{200, 150}, {200, 158}, {200, 160}}, 0.1f); // 10 points: still a tap
    EXPECT_EQ(f.s.take(), (Events{"button:began", "button:moved", "button:moved", "button:ended", "button:click"}));
    EXPECT_EQ(f.position(), Vec2(0, -900));
    f.s.harness.step(30);
    EXPECT_EQ(f.position(), Vec2(0, -900));

    // Across the direction the child keeps its touch however far the finger goes.
    Fixture h(ScrollView::Direction::HORIZONTAL);
    Widget* wide = scroll_test::addTouchWidget(h.view, Vec2(100, 50), Size(60, 100));
    h.s.record(wide, "wide");
    h.s.harness.drag(Vec2(200, 110), Vec2(200, 190), 0.2f, 4);
    EXPECT_EQ(h.s.take(), (Events{"wide:began", "wide:moved", "wide:moved", "wide:moved", "wide:moved", "wide:ended",
                                  "wide:click"}));
    EXPECT_EQ(h.position(), Vec2(0, 0));
}

TEST(ScrollViewTouchTest, SubclassHooksSeeOwnAndPassedOnTouches)
{
    Fixture f;
    f.view->setInertiaScrollEnabled(false);
    scroll_test::addTouchWidget(f.view, Vec2(100, 950), Size(60, 60));
    f.s.harness.tap(Vec2(200, 150)); // on the child
    EXPECT_EQ(f.view->hooks, (Events{"began (passed on)", "ended (passed on)", "release"}));
    f.view->hooks.clear();
    f.s.harness.drag(Vec2(200, 150), Vec2(200, 190), 0.1f, 2);
    EXPECT_EQ(f.view->hooks, (Events{"began (passed on)", "moved (passed on)", "moved (passed on)",
                                     "ended (passed on)", "release"}));
    f.view->hooks.clear();
    f.view->jumpToTop();
    f.s.harness.touchDown(0, Vec2(200, 150));
    f.s.harness.step();
    f.s.harness.touchCancel(0, Vec2(200, 150));
    f.s.harness.step();
    EXPECT_EQ(f.view->hooks, (Events{"began (passed on)", "cancelled (passed on)", "release"}));
    f.view->hooks.clear();
    f.s.harness.tap(Vec2(280, 120)); // beside the child: the view's own touch
    EXPECT_EQ(f.view->hooks, (Events{"began", "ended", "release"}));

    // Skipping the release handling: a flick starts no inertia.
    f.view->setInertiaScrollEnabled(true);
    f.view->releaseEnabled = false;
    f.s.harness.drag(Vec2(280, 110), Vec2(280, 190), 0.1f, 6);
    EXPECT_FALSE(f.view->isInertiaScrolling());
}

TEST(ScrollViewTouchTest, OneTouchAtATime)
{
    Fixture f;
    f.view->setInertiaScrollEnabled(false);
    f.s.harness.touchDown(0, Vec2(200, 110));
    f.s.harness.step();
    f.s.harness.touchDown(1, Vec2(250, 110));
    f.s.harness.step();
    f.s.harness.touchMove(1, Vec2(250, 190)); // the second finger does not scroll
    f.s.harness.step();
    EXPECT_EQ(f.position(), Vec2(0, -900));
    f.s.harness.touchMove(0, Vec2(200, 130));
    f.s.harness.step();
    EXPECT_EQ(f.position(), Vec2(0, -880));
    f.s.harness.touchUp(1, Vec2(250, 190));
    f.s.harness.touchUp(0, Vec2(200, 130));
    f.s.harness.step();
    f.s.harness.drag(Vec2(200, 110), Vec2(200, 130), 0.1f, 2); // and the next touch is followed again
    EXPECT_EQ(f.position(), Vec2(0, -860));
}

} // namespace
