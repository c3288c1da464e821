// Scroll view from code: inner container sizing, scroll-to and jump forms, auto-scroll timing and
// replacement, events, children and clipping.
#include <gtest/gtest.h>

#include <functional>

#include "engine/2d/LayerColor.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/scroll/ScrollTestSupport.h"

namespace {
using namespace engine;
using engine::ui::ScrollView;
using widget_test::WidgetScene;
using Events = std::vector<std::string>;

// A 200 x 100 view at (100, 100) over a 600 x 400 container: positions from (-400, -300) to (0, 0).
struct Fixture {
    Fixture()
    {
        view = ScrollView::create();
        view->setContentSize(Size(200, 100));
        view->setPosition(100, 100);
        view->setDirection(ScrollView::Direction::BOTH);
        view->setInnerContainerSize(Size(600, 400));
        s.scene->addChild(view);
        scroll_test::recordEvents(view, &events);
    }
    Vec2 position() const { return view->getInnerContainerPosition(); }

    WidgetScene s;
    ScrollView* view = nullptr;
    Events events;
};

TEST(ScrollViewTest, InnerContainerIsNeverSmallerThanTheViewAndRestsTopLeft)
{
    WidgetScene s;
    ScrollView* view = ScrollView::create();
    EXPECT_EQ(view->getAnchorPoint(), Vec2::ZERO);
    EXPECT_TRUE(view->isClippingEnabled());
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::VERTICAL);
    view->setContentSize(Size(200, 100));
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 100));
    view->setInnerContainerSize(Size(50, 50));
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 100));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

    view->setInnerContainerSize(Size(600, 400));
    EXPECT_EQ(view->getInnerContainer()->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300)); // top-left at the view's top-left
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0.0f);
    EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), 0.0f);

    // A taller view: the content keeps its top at the view's top.
    view->setContentSize(Size(200, 300));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -100));
    // A view larger than the content asked for: the container grows with it, and shrinks back after.
    view->setContentSize(Size(700, 500));
    EXPECT_EQ(view->getInnerContainerSize(), Size(700, 500));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->setContentSize(Size(200, 100));
    EXPECT_EQ(view->getInnerContainerSize(), Size(600, 400));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));

    // Scrolled to the bottom, a taller content keeps its top edge where it was (300 above the view's top).
    view->jumpToBottom();
    view->setInnerContainerSize(Size(600, 800));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
    // Where the kept top would leave the range, the position is clamped.
    view->setInnerContainerSize(Size(600, 200));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST(ScrollViewTest, ScrollAndJumpFormsEndWhereTheirPercentSays)
{
    struct Case {
        const char* name;
        std::function<void(ScrollView*, float time)> scroll; // time < 0: the jump form
        Vec2 end;
        float percentH, percentV;
    };
    auto form = [](auto scrollTo, auto jumpTo) {
        return [=](ScrollView* v, float time) {
            if (time < 0) {
                jumpTo(v);
            } else {
                scrollTo(v, time);
            }
        };
    };
    const std::vector<Case> cases = {
        {"bottom",
         form([](ScrollView* v, float t) { v->scrollToBottom(t, true); }, [](ScrollView* v) { v->jumpToBottom(); }),
         {-200, 0}, 50, 100},
        {"right",
         form([](ScrollView* v, float t) { v->scrollToRight(t, false); }, [](ScrollView* v) { v->jumpToRight(); }),
         {-400, -150}, 100, 50},
        {"top", form([](ScrollView* v, float t) { v->scrollToTop(t, true); }, [](ScrollView* v) { v->jumpToTop(); }),
         {-200, -300}, 50, 0},
        {"left", form([](ScrollView* v, float t) { v->scrollToLeft(t, true); }, [](ScrollView* v) { v->jumpToLeft(); }),
         {0, -150}, 0, 50},
        {"vertical 25", form([](ScrollView* v, float t) { v->scrollToPercentVertical(25, t, false); },
                             [](ScrollView* v) { v->jumpToPercentVertical(25); }),
         {-200, -225}, 50, 25},
        {"horizontal 75", form([](ScrollView* v, float t) { v->scrollToPercentHorizontal(75, t, true); },
                               [](ScrollView* v) { v->jumpToPercentHorizontal(75); }),
         {-300, -150}, 75, 50},
        {"both 50", form([](ScrollView* v, float t) { v->scrollToPercentBothDirection(Vec2(50, 50), t, true); },
                         [](ScrollView* v) { v->jumpToPercentBothDirection(Vec2(50, 50)); }),
         {-200, -150}, 50, 50},
        {"clamped", form([](ScrollView* v, float t) { v->scrollToPercentBothDirection(Vec2(150, -20), t, false); },
                         [](ScrollView* v) { v->jumpToPercentBothDirection(Vec2(150, -20)); }),
         {-400, -300}, 100, 0},
    };
    for (const Case& c : cases) {
        for (bool jump : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (jump ? " jump" : " scroll"));
            Fixture f;
            // Start from the middle (the top-left corner for the middle itself); the one-edge forms keep
            // the other coordinate.
            f.view->jumpToPercentBothDirection(c.end == Vec2(-200, -150) ? Vec2(0, 0) : Vec2(50, 50));
            f.events.clear();
            if (jump) {
                c.scroll(f.view, -1);
                EXPECT_EQ(f.position(), c.end);
                EXPECT_FALSE(f.view->isAutoScrolling());
            } else {
                c.scroll(f.view, 0.5f);
                EXPECT_TRUE(f.view->isAutoScrolling());
                f.s.harness.step(29);
                EXPECT_NE(f.position(), c.end);
                f.s.harness.step();
                EXPECT_EQ(f.position(), c.end);
                EXPECT_FALSE(f.view->isAutoScrolling());
                EXPECT_EQ(f.events.back(), "autoscroll ended");
            }
            EXPECT_FLOAT_EQ(f.view->getScrolledPercentHorizontal(), c.percentH);
            EXPECT_FLOAT_EQ(f.view->getScrolledPercentVertical(), c.percentV);
            f.s.harness.step(5);
            EXPECT_EQ(f.position(), c.end);
        }
    }
}

TEST(ScrollViewTest, AttenuatedScrollsDecelerateLinearOnesDoNot)
{
    for (bool attenuated : {false, true}) {
        Fixture f;
        f.view->scrollToRight(1.0f, attenuated);
        f.s.harness.step(30);
        // Half the time: linear is half way, the decelerating ease 1 - (1 - t)^3 seven eighths.
        EXPECT_NEAR(f.position().x, attenuated ? -350.0f : -200.0f, 0.01f);
        EXPECT_EQ(f.position().y, -300.0f);
    }
}

TEST(ScrollViewTest, ANewAutoScrollReplacesTheRunningOne)
{
    Fixture f;
    f.view->scrollToRight(1.0f, false);
    f.s.harness.step(30);
    const float x = f.position().x;
    EXPECT_NEAR(x, -200.0f, 0.01f);
    f.view->scrollToPercentVertical(100, 0.5f, false); // from where the first one got to
    f.s.harness.step(30);
    EXPECT_EQ(f.position(), Vec2(x, 0));
    f.s.harness.step(40);
    EXPECT_EQ(f.position(), Vec2(x, 0)); // the first one does not carry on
    EXPECT_EQ(f.events, (Events{"bottom", "autoscroll ended"}));

    // A jump stops a running auto-scroll too; so does stopAutoScroll.
    f.view->scrollToLeft(1.0f, false);
    f.s.harness.step(10);
    f.view->jumpToTop();
    f.s.harness.step(60);
    EXPECT_EQ(f.position().y, -300.0f);
    EXPECT_NEAR(f.position().x, -200.0f * 50.0f / 60.0f, 0.01f);
    f.view->scrollToLeft(1.0f, false);
    f.view->stopAutoScroll();
    f.s.harness.step(60);
    EXPECT_NEAR(f.position().x, -200.0f * 50.0f / 60.0f, 0.01f);
}

TEST(ScrollViewTest, AnAutoScrollStartsOnTheNextFrameAndAZeroTimeEndsThere)
{
    Fixture f;
    f.view->scrollToRight(0.0f, false);
    EXPECT_EQ(f.position(), Vec2(0, -300));
    f.s.harness.step();
    EXPECT_EQ(f.position(), Vec2(-400, -300));
    EXPECT_EQ(f.events, (Events{"right", "autoscroll ended"}));
}

TEST(ScrollViewTest, EdgeEventsComeWhenTheContentArrivesAtAnEdge)
{
    Fixture f;
    f.view->jumpToPercentBothDirection(Vec2(50, 50));
    EXPECT_TRUE(f.events.empty());
    f.view->jumpToBottom();
    f.view->jumpToBottom(); // already there: nothing
    f.view->jumpToRight();
    f.view->jumpToTop();
    f.view->jumpToLeft();
    EXPECT_EQ(f.events, (Events{"bottom", "right", "top", "left"}));
}

TEST(ScrollViewTest, ChildrenGoToTheInnerContainer)
{
    Fixture f;
    Node* child = Node::create();
    f.view->addChild(child, 2, 7);
    Node* named = Node::create();
    f.view->addChild(named, 0, std::string("named"));
    EXPECT_EQ(child->getParent(), f.view->getInnerContainer());
    EXPECT_EQ(f.view->getChildByTag(7), child);
    EXPECT_EQ(f.view->getChildByName("named"), named);
    EXPECT_EQ(f.view->getInnerContainer()->getChildrenCount(), 2u);
    f.view->removeChildByTag(7);
    EXPECT_EQ(f.view->getInnerContainer()->getChildrenCount(), 1u);
    f.view->removeAllChildren();
    EXPECT_EQ(f.view->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(f.view->getInnerContainer()->getParent(), f.view); // the container itself stays
    f.view->removeChild(f.view->getInnerContainer());
    EXPECT_EQ(f.view->getInnerContainer()->getParent(), f.view);
}

TEST(ScrollViewTest, ContentIsClippedToTheViewWithTheScissor)
{
    Fixture f;
    f.view->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 600, 400));
    // The content runs from (100, -200) to (700, 200) in the world, the view from (100, 100) to (300, 200).
    EXPECT_EQ(f.s.screenPixel(150, 150), "255,0,0,255");
    EXPECT_EQ(f.s.screenPixel(350, 150), "0,0,0,255"); // right of the view
    EXPECT_EQ(f.s.screenPixel(150, 50), "0,0,0,255");  // below it
    f.view->setClippingEnabled(false);
    EXPECT_EQ(f.s.screenPixel(350, 150), "255,0,0,255");
    EXPECT_EQ(f.s.screenPixel(150, 50), "255,0,0,255");
}

} // namespace
