#include <vector>

#include "Depends/Utils/FlowPageView.h"
#include "engine/ui/Layout.h"
#include "game/unit/UnitFixture.h"

namespace {

using engine::Vec2;

// Five pages in a 300 x 200 view at the world origin; each page but the last holds one child.
class FlowPageViewTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        view = FlowPageView::create();
        view->setContentSize({300, 200});
        for (int i = 0; i < 5; ++i) {
            engine::ui::Layout* page = engine::ui::Layout::create();
            if (i < 4) page->addChild(engine::Node::create());
            view->addPage(page);
        }
        view->m_pageChangedCallback = [this](int page) { reported.push_back(page); };
        scene->addChild(view);
    }
    // Pages of 100 x 200: the current one stands at x = 100, its neighbours show beside it.
    void narrowPages()
    {
        view->m_pageSize = {100, 200};
        view->setCurrentPageIndex(0);
    }
    float pageX(int page) { return view->getPages().at(std::size_t(page))->getPositionX(); }
    float firstChildScale(int page) { return view->getPages().at(std::size_t(page))->getChildren().at(0)->getScale(); }
    void release(Vec2 from, Vec2 to)
    {
        h().drag(from, to, 0.2f, 4);
        h().advance(0.5f);
    }

    FlowPageView* view = nullptr;
    std::vector<int> reported;
};

TEST_F(FlowPageViewTest, InStepModeATapTurnsToTheNextPageAndFromTheLastToTheFirst)
{
    view->doLayout();
    release({150, 100}, {150, 100});
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pageX(1), 0.0f);
    view->setCurrentPageIndex(4);
    reported.clear();
    release({150, 100}, {150, 100});
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(reported, std::vector<int>{0});
}

TEST_F(FlowPageViewTest, InStepModeALongDragRightTurnsBackOnePage)
{
    view->setCurrentPageIndex(2);
    release({20, 100}, {260, 100}); // 240 of a 300-point page
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    release({290, 100}, {90, 100}); // left by 200: past half a page and 20 more
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
}

TEST_F(FlowPageViewTest, InFlowModeTheDragsLengthChoosesHowManyPagesToGo)
{
    view->m_bStepMode = false;
    narrowPages();
    release({150, 100}, {142, 100}); // 8 points: the same page again
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(pageX(0), 100.0f);
    release({290, 100}, {30, 100}); // left by 2.6 pages: three on
    EXPECT_EQ(view->getCurrentPageIndex(), 3);
    EXPECT_FLOAT_EQ(pageX(3), 100.0f);
    release({290, 100}, {30, 100}); // never past the last page
    EXPECT_EQ(view->getCurrentPageIndex(), 4);
    release({30, 100}, {190, 100}); // right by 1.6 pages: two back
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
}

TEST_F(FlowPageViewTest, ScrollingToAPageOutsideTheRangeChangesNothing)
{
    view->doLayout();
    for (const int outside : {-1, 5}) {
        view->scrollToPage(outside);
        view->scrollToPageAnimation(outside, 1.0f);
    }
    h().advance(0.5f);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(pageX(0), 0.0f);
}

TEST_F(FlowPageViewTest, AnimatedScrollMovesAtTheDistanceOverTheDuration)
{
    view->doLayout();
    view->scrollToPageAnimation(1, 1.0f); // page 1 stands 300 points from the middle
    EXPECT_EQ(reported, std::vector<int>{1});
    h().advance(0.5f);
    EXPECT_NEAR(pageX(1), 150.0f, 5.0f);
    h().advance(0.6f);
    EXPECT_FLOAT_EQ(pageX(1), 0.0f);
}

TEST_F(FlowPageViewTest, FirstChildrenAreScaledByTheirPagesDistanceFromTheMiddle)
{
    view->m_fMinScale = 0.5f;
    view->m_fMaxScale = 1.5f;
    narrowPages();
    view->doLayout();
    EXPECT_FLOAT_EQ(firstChildScale(0), 1.5f);
    EXPECT_FLOAT_EQ(firstChildScale(1), 0.5f); // one page width away
    EXPECT_FLOAT_EQ(firstChildScale(2), 0.5f); // two
    h().touchDown(0, {200, 100});
    h().step();
    h().touchMove(0, {150, 100}); // half a page left
    h().step();
    EXPECT_FLOAT_EQ(firstChildScale(0), 1.0f);
    EXPECT_FLOAT_EQ(firstChildScale(1), 1.0f);
    EXPECT_FLOAT_EQ(pageX(4), 450.0f); // the page without children moved too
    h().touchUp(0, {150, 100});
    h().step();
}

} // namespace
