// Page view: pages and their layout, scrolling to a page, turning by the finger, the event and the hooks.
#include <gtest/gtest.h>

#include "engine/ui/PageView.h"
#include "engine/ui/scroll/ScrollTestSupport.h"

namespace {
using namespace engine;
using engine::ui::Layout;
using engine::ui::PageView;
using engine::ui::Widget;
using widget_test::WidgetScene;
using Events = std::vector<std::string>;

// A page view that counts its hooks; its release handling can be replaced, as a subclass would.
class HookedPageView : public PageView {
public:
    static HookedPageView* create() { return createWithInit<HookedPageView>(); }
    // Notes whether the touch came with an event or without one. The null event marks a touch
    // handed on by a widget lying on a page, so the record tells the two ways in apart. The base
    // class then handles it as usual.
    bool onTouchBegan(Touch* touch, Event* event) override
    {
        hooks.push_back(event ? "began" : "began (passed on)");
        return PageView::onTouchBegan(touch, event);
    }
    // With alwaysFirst set the base class is not called at all, so the distance dragged plays no
    // part and the view goes to page 0.
    void handleReleaseLogic(Touch* touch) override
    {
        hooks.push_back("release");
        if (alwaysFirst) {
            scrollToPage(0);
        } else {
            PageView::handleReleaseLogic(touch);
        }
    }
    // Counts the calls and leaves the moving to the base class; the count shows how many frames a
    // turn took.
    void autoScroll(float dt) override
    {
        ++autoScrollSteps;
        PageView::autoScroll(dt);
    }
    // The boundary pages are members of the base class; these two getters make them readable for
    // the tests.
    Layout* leftBoundaryPage() const { return _leftBoundaryChild; }
    Layout* rightBoundaryPage() const { return _rightBoundaryChild; }

    // Grows for the whole test and is not emptied by the scene's take().
    std::vector<std::string> hooks;
    bool alwaysFirst = false;
    int autoScrollSteps = 0;
};

// A 200 x 100 page view at (100, 100) with three pages.
struct Fixture {
    // The pages are added before the view joins the scene, and the listener comes after that. The
    // one step at the end lays the pages out, so a test can read positions right away.
    Fixture()
    {
        view = HookedPageView::create();
        view->setContentSize(Size(200, 100));
        view->setPosition(100, 100);
        for (int i = 0; i < 3; ++i) {
            pages.push_back(Layout::create());
            view->addPage(pages.back());
        }
        s.scene->addChild(view);
        // Records the page index at the moment of the event, so the list shows both how often it
        // fired and for which page. The lambda keeps this, so a Fixture must not be copied or
        // moved.
        view->addEventListener([this](Ref*, PageView::EventType) { events.push_back(view->getCurrentPageIndex()); });
        s.harness.step();
    }
    // Page positions in page order, relative to the view: the page at rest in view has 0 and its
    // neighbours lie 200 to either side.
    std::vector<float> xs() const
    {
        std::vector<float> out;
        for (Layout* page : view->getPages()) out.push_back(page->getPositionX());
        return out;
    }

    // Declared first and therefore destroyed last: the members below include plain pointers to
    // nodes in its tree.
    WidgetScene s;
    HookedPageView* view = nullptr;
    std::vector<Layout*> pages;
    std::vector<ssize_t> events;
};

TEST(PageViewTest, PagesAreSizedToTheViewAndPlacedSideBySide)
{
    Fixture f;
    EXPECT_EQ(f.view->getCurrentPageIndex(), 0);
    EXPECT_EQ(f.xs(), (std::vector<float>{0, 200, 400}));
    EXPECT_EQ(f.pages[1]->getContentSize(), Size(200, 100));
    EXPECT_EQ(f.pages[1]->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(f.view->leftBoundaryPage(), f.pages[0]);
    EXPECT_EQ(f.view->rightBoundaryPage(), f.pages[2]);

    f.view->setCurrentPageIndex(1);
    // Setting the index moves the pages at once, without a turn: all of them shift left by one
    // page width of 200.
    EXPECT_EQ(f.xs(), (std::vector<float>{-200, 0, 200}));
    f.view->setCurrentPageIndex(7); // out of range: ignored
    EXPECT_EQ(f.view->getCurrentPageIndex(), 1);

    Layout* first = Layout::create();
    f.view->insertPage(first, 0);
    f.s.harness.step(); // laid out before drawing
    EXPECT_EQ(f.view->getPage(0), first);
    EXPECT_EQ(f.view->getPages().size(), 4u);
    // Because the index stays 1 while a page is put in front, the page in view is now the one that
    // used to be first.
    EXPECT_EQ(f.view->getPage(1)->getPositionX(), 0.0f); // the current index stays 1

    // The reference keeps the page alive after its removal and the following frame, so that its
    // parent can still be asked for.
    RefPtr<Layout> removed(f.pages[0]);
    // After the insertion index 1 is pages[0]. The order goes from first, 0, 1, 2 to first, 1, 2
    // and, with the next line, to first, 1.
    f.view->removePageAtIndex(1);
    f.view->removePage(f.pages[2]);
    f.s.harness.step();
    EXPECT_EQ(f.view->getPages().data(), (std::vector<Layout*>{first, f.pages[1]}));
    EXPECT_EQ(removed->getParent(), nullptr);
    f.pages[1]->removeFromParent(); // as a child: gone from the pages
    f.s.harness.step();
    EXPECT_EQ(f.view->getPages().size(), 1u);
    EXPECT_EQ(f.view->getCurrentPageIndex(), 0); // clamped to the pages left
    f.view->removeAllPages();
    EXPECT_TRUE(f.view->getPages().empty());
    EXPECT_EQ(f.view->getPage(0), nullptr);
    // Setting the index, inserting and removing do not fire the event.
    EXPECT_TRUE(f.events.empty());
}

TEST(PageViewTest, ScrollToPageMakesItCurrentAtOnceAndTurnsInAFifthOfASecond)
{
    Fixture f;
    f.view->scrollToPage(2);
    // The index changes with the call, but the event waits until the page has arrived, as the
    // checks after 11 and 12 frames show.
    EXPECT_EQ(f.view->getCurrentPageIndex(), 2);
    // A turn takes 12 frames, which is 0.2 seconds at 60 frames a second. After 11 the page must
    // still be on its way.
    f.s.harness.step(11);
    EXPECT_GT(f.xs()[2], 0.0f);
    EXPECT_TRUE(f.events.empty());
    f.s.harness.step();
    EXPECT_EQ(f.xs(), (std::vector<float>{-400, -200, 0}));
    EXPECT_EQ(f.events, (std::vector<ssize_t>{2}));
    EXPECT_EQ(f.view->autoScrollSteps, 12);

    f.view->scrollToPage(-1);
    f.view->scrollToPage(3);
    // 20 frames are more than a turn needs, so a turn wrongly started by one of the two bad
    // indices would have ended and shown up as a second event.
    f.s.harness.step(20);
    EXPECT_EQ(f.view->getCurrentPageIndex(), 2);
    EXPECT_EQ(f.events.size(), 1u);

    f.view->scrollToPage(0);
    // Two pages back in the same 12 frames: the time of a turn does not grow with the distance.
    f.s.harness.step(12);
    EXPECT_EQ(f.xs(), (std::vector<float>{0, 200, 400}));
    EXPECT_EQ(f.events, (std::vector<ssize_t>{2, 0}));
}

TEST(PageViewTest, ReleasingPicksThePageByHowFarTheCurrentOneMoved)
{
    struct Case {
        const char* name;
        ssize_t start;
        // How far the finger travels, in points; negative is to the left. Half a page is 100, and
        // exactly that much already turns, while 90 springs back.
        float dx;
        ssize_t expected;
    };
    const std::vector<Case> cases = {
        {"left by half a page", 0, -100, 1},
        {"left by less", 0, -90, 0},
        {"right by half a page", 1, 100, 0},
        {"right by less", 1, 60, 1},
        {"left on the last page", 2, -150, 2},
        {"right on the first page", 0, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each case, so the index and the recorded events start fresh.
        Fixture f;
        f.view->setCurrentPageIndex(c.start);
        f.s.harness.drag(Vec2(200, 150), Vec2(200 + c.dx, 150), 0.2f, 4);
        f.s.harness.step(15);
        EXPECT_EQ(f.view->getCurrentPageIndex(), c.expected);
        EXPECT_EQ(f.view->getPage(c.expected)->getPositionX(), 0.0f);
        // The event fires once even when the page springs back or could not move: "left by less"
        // expects {0}, the page it started on.
        EXPECT_EQ(f.events, (std::vector<ssize_t>{c.expected}));
    }

    // The ends hold the pages: dragging right on the first page does not move it.
    Fixture f;
    f.s.harness.touchDown(0, Vec2(150, 150));
    f.s.harness.step();
    f.s.harness.touchMove(0, Vec2(250, 150));
    f.s.harness.step();
    EXPECT_EQ(f.xs(), (std::vector<float>{0, 200, 400}));
    // The finger is still 50 to the right of where it went down, yet the pages move 50 to the
    // left. The 100 points blocked at the end are dropped, not saved up and paid back first.
    f.s.harness.touchMove(0, Vec2(200, 150));
    f.s.harness.step();
    EXPECT_EQ(f.xs(), (std::vector<float>{-50, 150, 350}));
    // Lifts the finger so that no touch is still open when the scene goes away.
    f.s.harness.touchUp(0, Vec2(200, 150));
    f.s.harness.step();
}

TEST(PageViewTest, WidgetsOnPagesKeepTapsAndLoseDrags)
{
    Fixture f;
    Widget* button = scroll_test::addTouchWidget(f.pages[0], Vec2(100, 50), Size(60, 60)); // world (200, 150)
    f.s.record(button, "button");
    f.s.harness.tap(Vec2(200, 150));
    EXPECT_EQ(f.s.take(), (Events{"button:began", "button:ended", "button:click"}));
    // The button took the touch and handed it on to the page view, hence the null event. The
    // release handling runs for a plain tap as well, and with no distance covered it stays on page
    // 0.
    EXPECT_EQ(f.view->hooks, (Events{"began (passed on)", "release"}));
    f.s.harness.step(15);
    EXPECT_EQ(f.view->getCurrentPageIndex(), 0);

    // 120 points to the left in four moves of 30, which is past half a page, so the view turns
    // although the touch began on the button.
    f.s.harness.drag(Vec2(200, 150), Vec2(80, 150), 0.2f, 4);
    // The first move (30 points) already takes the touch over, so the button never reports a move.
    EXPECT_EQ(f.s.take(), (Events{"button:began", "button:canceled"}));
    f.s.harness.step(15);
    EXPECT_EQ(f.view->getCurrentPageIndex(), 1);

    // A replaced release handling decides instead.
    f.view->alwaysFirst = true;
    // Just 10 points sideways: the usual handling would stay on page 1, so ending on page 0 proves
    // that the replaced one decided.
    f.s.harness.drag(Vec2(250, 150), Vec2(240, 120), 0.1f, 2);
    f.s.harness.step(15);
    EXPECT_EQ(f.view->getCurrentPageIndex(), 0);
    EXPECT_EQ(f.xs(), (std::vector<float>{0, 200, 400}));
}

} // namespace
