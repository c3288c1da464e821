/*
 * Drives a strip of category buttons through real pictures, taps, drags and simulated time, and
 * checks its layout, selection, scrolling and paging. makeStrip writes the pictures, configures
 * the strip and loads its records; the strip then plays an intro scroll, which settle() waits out
 * before a test taps or pages. Selections reach the tests through the callback, which appends to
 * reports, while button sizes show which picture is in use. Tests that build several strips remove
 * the old one first, because strip points to the latest alone.
 */
#include <string>
#include <tuple>
#include <vector>

#include "StripFixture.h"
#include "Unit/DecTypeScrollView.h"
#include "Unit/ExpandScrollView.h"
#include "engine/ui/Button.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kFolder = "content/make/normal/";

// The strip's lower-left corner is at (100, 100). Category i has the icon "t<i>"; its own pictures are
// 80 x 60 and, selected, 90 x 70, so a button's size tells which one it shows.
class DecTypeScrollViewTest : public StripFixture {
protected:
    // Direction, margin, picture folder and animation are set before loadType, which creates the
    // buttons. The "_h" picture is 10 larger each way than the normal one, and that difference
    // makes a selection measurable.
    DecTypeScrollView* makeStrip(const Size& size, DecTypeScrollView::Direction direction, int count, float margin,
                                 const Size& button = Size(80, 60), bool animate = false)
    {
        std::vector<DecorateTypeConfigData> records(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const std::string icon = "t" + std::to_string(i);
            writePicture(kFolder + icon + ".png", int(button.width), int(button.height));
            writePicture(kFolder + icon + "_h.png", int(button.width) + 10, int(button.height) + 10);
            records[std::size_t(i)].decTypeName = "type" + std::to_string(i);
            records[std::size_t(i)].decIconName = icon;
        }
        strip = DecTypeScrollView::createWithSize(size);
        strip->setPosition(100, 100);
        scene->addChild(strip);
        strip->m_sPath = kFolder;
        strip->m_typeSelectedCallback = [this](int index, DecorateTypeConfigData type, bool selected) {
            reports.emplace_back(index, type.decTypeName, selected);
        };
        strip->setDirection(direction);
        strip->setMargin(margin);
        strip->setSelectedAnimate(animate);
        strip->loadType(records);
        return strip;
    }
    // Buttons carry their index as tag. The result is null when there is no such button, and the
    // helpers below dereference it unchecked, so they need an index that was loaded.
    engine::ui::Button* button(int i) const
    {
        return dynamic_cast<engine::ui::Button*>(strip->getScrollView()->getChildByTag(i));
    }
    // The position is relative to the scrolled container, so the conversion goes through the
    // parent and the point follows the current scroll offset.
    Vec2 worldOf(int i) const { return button(i)->getParent()->convertToWorldSpace(button(i)->getPosition()); }
    // Holds for the default 80-wide pictures. Strips made with other button sizes, such as 100,
    // need their own comparison.
    bool looksSelected(int i) const { return button(i)->getContentSize().width == 90.0f; }
    // Past the intro scrolls (2 s out, back after 2.5 s over 2 s).
    void settle() { h().advance(5.0f); }

    DecTypeScrollView* strip = nullptr;
    std::vector<std::tuple<int, std::string, bool>> reports;
};
using Report = std::tuple<int, std::string, bool>;

// The pitch is 100 - 20 = 80. Heights count down from the top of the content: the first centre is
// at 540 - 80 = 460, the last at 540 - 6 * 80 = 60.
TEST_F(DecTypeScrollViewTest, ColumnPutsTheFirstRecordOnTop)
{
    makeStrip(Size(100, 300), DecTypeScrollView::VERTICAL, 6, -20, Size(100, 100));
    const float ys[] = {460, 380, 300, 220, 140, 60};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(button(i)->getPosition(), Vec2(50, ys[i])) << i;
    EXPECT_EQ(strip->getScrollView()->getInnerContainerSize(), Size(100, 540));
    EXPECT_EQ(strip->getScrollView()->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(missingAssetLines(), 0u);
}

// The pitch is 80 + 35 = 115 and the first centre is at 35 + 40 = 75, so the fifth is at 75 + 4 *
// 115 = 535. The content ends half a button beyond that plus the rest of the pitch logic: 5 * 115
// + 40 = 615.
TEST_F(DecTypeScrollViewTest, RowLaysButtonsOutFromTheLeft)
{
    makeStrip(Size(520, 100), DecTypeScrollView::HORIZONTAL, 5, 35);
    const float xs[] = {75, 190, 305, 420, 535};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(button(i)->getPosition(), Vec2(xs[i], 50)) << i;
    EXPECT_EQ(strip->getScrollView()->getInnerContainerSize(), Size(615, 100)) << "60 high, never below the view";
}

// Four buttons of 100 need more than the 300 or 200 of these views, yet the content does not grow.
// The first button of the column therefore lies at 360, outside the view, and a fifth record is
// what the longer layouts in the other tests rely on.
TEST_F(DecTypeScrollViewTest, FourOrFewerKeepTheViewsSize)
{
    makeStrip(Size(100, 300), DecTypeScrollView::VERTICAL, 4, 0, Size(100, 100));
    EXPECT_EQ(button(0)->getPosition(), Vec2(50, 360)) << "above the view";
    EXPECT_EQ(strip->getScrollView()->getInnerContainerSize(), Size(100, 300));
    strip->removeFromParent();
    makeStrip(Size(200, 100), DecTypeScrollView::HORIZONTAL, 4, 0);
    EXPECT_EQ(strip->getScrollView()->getInnerContainerSize(), Size(200, 100));
}

TEST_F(DecTypeScrollViewTest, TapsSelectAndDeselect)
{
    makeStrip(Size(520, 100), DecTypeScrollView::HORIZONTAL, 3, 35);
    settle();
    h().tap(worldOf(0));
    EXPECT_TRUE(looksSelected(0));
    h().tap(worldOf(0));
    EXPECT_FALSE(looksSelected(0));
    EXPECT_EQ(reports, (std::vector<Report>{{0, "type0", true}, {0, "type0", false}}));

    // B while A is selected: A gets its normal picture back (and loses its "decoration"), unreported.
    reports.clear();
    h().tap(worldOf(1));
    button(1)->addChild(engine::Node::create(), 0, "decoration");
    h().tap(worldOf(2));
    EXPECT_EQ(reports, (std::vector<Report>{{1, "type1", true}, {2, "type2", true}}));
    EXPECT_FALSE(looksSelected(1));
    EXPECT_EQ(button(1)->getChildByName("decoration"), nullptr);
    EXPECT_TRUE(looksSelected(2));
}

// The pulse shrinks a button below 1 but not below kPulseScale. Losing the selection, by a tap on
// another button or on itself, must both stop the action and restore the scale; stopping alone
// would leave the button at a size partway through the pulse.
TEST_F(DecTypeScrollViewTest, OnlyTheSelectedButtonPulses)
{
    makeStrip(Size(520, 100), DecTypeScrollView::HORIZONTAL, 3, 35, Size(80, 60), true);
    settle();
    h().tap(worldOf(0));
    h().advance(0.5f);
    EXPECT_LT(button(0)->getScale(), 1.0f);
    h().tap(worldOf(1));
    EXPECT_EQ(button(0)->getScale(), 1.0f);
    EXPECT_EQ(button(0)->getNumberOfRunningActions(), 0u);
    h().advance(0.5f);
    EXPECT_LT(button(1)->getScale(), 1.0f);
    EXPECT_GE(button(1)->getScale(), DecTypeScrollView::kPulseScale);
    h().tap(worldOf(1));
    EXPECT_EQ(button(1)->getScale(), 1.0f) << "deselected";
    EXPECT_EQ(button(1)->getNumberOfRunningActions(), 0u);
    strip->removeFromParent();

    // The same tap on a strip without animation, as the counter-check: no action starts.
    makeStrip(Size(520, 100), DecTypeScrollView::HORIZONTAL, 3, 35);
    settle();
    h().tap(worldOf(0));
    h().advance(0.5f);
    EXPECT_EQ(button(0)->getScale(), 1.0f);
    EXPECT_EQ(button(0)->getNumberOfRunningActions(), 0u);
}

// The content is 615 wide in a view of 520, which leaves 95 to scroll, so a drag of 60 has room to
// move the row. The press begins on a button and still must not count as a tap.
TEST_F(DecTypeScrollViewTest, ADragAcrossTheButtonsSelectsNothing)
{
    makeStrip(Size(520, 100), DecTypeScrollView::HORIZONTAL, 5, 35);
    settle();
    h().drag(worldOf(1), worldOf(1) - Vec2(60, 0), 0.3f, 6);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(looksSelected(1));
}

// In this mode the buttons share one frame picture, box_1_2 normally and box_1_1 when selected,
// and the icon is a child named "content". The strip is built by hand because
// setSingleAsset(false) has to come before loadType, and makeStrip loads at once.
TEST_F(DecTypeScrollViewTest, SharedFramesCarryTheIcon)
{
    writePicture(kFolder + std::string("box_1_2.png"), 100, 100);
    writePicture(kFolder + std::string("box_1_1.png"), 110, 110);
    strip = DecTypeScrollView::createWithSize(Size(520, 120));
    strip->setPosition(100, 100);
    scene->addChild(strip);
    strip->m_sPath = kFolder;
    strip->setSingleAsset(false);
    writePicture(kFolder + std::string("t0.png"), 50, 50);
    DecorateTypeConfigData record;
    record.decIconName = "t0";
    strip->loadType({record});
    settle();
    auto* content = dynamic_cast<engine::Sprite*>(button(0)->getChildByName("content"));
    ASSERT_NE(content, nullptr);
    // The centre of the 100 x 100 frame.
    EXPECT_EQ(content->getPosition(), Vec2(50, 50));
    EXPECT_NE(pictureOf(content).find("t0.png"), std::string::npos);
    EXPECT_EQ(button(0)->getContentSize(), Size(100, 100));
    h().tap(worldOf(0));
    EXPECT_EQ(button(0)->getContentSize(), Size(110, 110));
    EXPECT_NE(button(0)->getChildByName("content"), nullptr);

    // Chosen from code, the shared-frame button shows "dec_icon_h.png".
    writePicture(kFolder + std::string("dec_icon_h.png"), 70, 70);
    // Deselects the button first, so that selectBtn starts with nothing selected.
    h().tap(worldOf(0));
    strip->selectBtn(0);
    EXPECT_EQ(button(0)->getContentSize(), Size(70, 70));
}

TEST_F(DecTypeScrollViewTest, SelectingFromCodeRestoresThePreviousButton)
{
    makeStrip(Size(520, 100), DecTypeScrollView::HORIZONTAL, 5, 35, Size(80, 60), true);
    settle();
    // A tap, not selectBtn, makes the first selection, because a selection from code starts no
    // pulse and there would be nothing to stop.
    h().tap(worldOf(0));
    h().advance(0.5f);
    ASSERT_LT(button(0)->getScale(), 1.0f);
    reports.clear();
    strip->selectBtn(1);
    EXPECT_EQ(reports, (std::vector<Report>{{1, "type1", true}}));
    EXPECT_FALSE(looksSelected(0));
    EXPECT_EQ(button(0)->getScale(), 1.0f);
    EXPECT_EQ(button(0)->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(looksSelected(1));
    EXPECT_EQ(button(1)->getNumberOfRunningActions(), 0u) << "no pulse from code";

    // The next tap on it deselects it.
    h().tap(worldOf(1));
    EXPECT_EQ(reports.back(), Report(1, "type1", false));

    // Outside the visible strip (x 535 of 520), or no such button: nothing.
    reports.clear();
    strip->selectBtn(4);
    EXPECT_TRUE(h().hasLogLine("touch no in scrollview"));
    strip->selectBtn(9);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(looksSelected(4));
}

// hideAll shifts the buttons up by 1280 at once. showAll brings them back over time and keeps them
// disabled until they arrive, so the enabled state is read before and after the time has passed.
TEST_F(DecTypeScrollViewTest, HideAndShowAll)
{
    makeStrip(Size(520, 100), DecTypeScrollView::HORIZONTAL, 3, 35);
    settle();
    const Vec2 home = button(2)->getPosition();
    strip->hideAll();
    EXPECT_EQ(button(2)->getPosition(), home + Vec2(0, 1280));
    strip->showAll();
    EXPECT_FALSE(button(2)->isEnabled());
    h().advance(3.0f);
    EXPECT_EQ(button(2)->getPosition(), home);
    EXPECT_TRUE(button(2)->isEnabled());
}

// Six buttons make the content longer than either view, so there is a distance to scroll. The
// samples are at 2.0, 2.4 and 4.6 s; the way back starts at 2.5 s and ends at 4.5 s.
TEST_F(DecTypeScrollViewTest, IntroScrollsToTheFarEndAndBack)
{
    struct Case { DecTypeScrollView::Direction direction; Size size; };
    for (const Case& c : {Case{DecTypeScrollView::HORIZONTAL, Size(520, 100)},
                          Case{DecTypeScrollView::VERTICAL, Size(100, 300)}}) {
        makeStrip(c.size, c.direction, 6, 0, Size(100, 100));
        ExpandScrollView* view = strip->getScrollView();
        auto percent = [&] {
            return c.direction == DecTypeScrollView::HORIZONTAL ? view->getScrolledPercentHorizontal()
                                                                 : view->getScrolledPercentVertical();
        };
        h().advance(2.0f);
        EXPECT_FLOAT_EQ(percent(), 100.0f) << int(c.direction);
        h().advance(0.4f);
        EXPECT_FLOAT_EQ(percent(), 100.0f) << "rests there until 2.5 s";
        h().advance(2.2f);
        EXPECT_FLOAT_EQ(percent(), 0.0f);
        strip->removeFromParent();
    }
}

TEST_F(DecTypeScrollViewTest, PagingPercentages)
{
    // A column of 860 in 430: a page is 50 %.
    makeStrip(Size(100, 430), DecTypeScrollView::VERTICAL, 8, 0, Size(100, 100));
    settle();
    ExpandScrollView* view = strip->getScrollView();
    EXPECT_EQ(view->getInnerContainerSize(), Size(100, 860));
    EXPECT_EQ(strip->getPercent(), 0);
    // The third step forward stays at 100, so paging stops at the end of the content.
    for (float expected : {50.0f, 100.0f, 100.0f}) {
        strip->scrollToNext();
        h().advance(1.0f);
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), expected);
    }
    for (float expected : {50.0f, 0.0f}) {
        strip->scrollToPre();
        h().advance(1.0f);
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), expected);
    }
    strip->removeFromParent();

    // A row of 850 in 425.
    makeStrip(Size(425, 100), DecTypeScrollView::HORIZONTAL, 8, 0, Size(100, 100));
    settle();
    // Rows count differently from columns: getPercent reads 50 here before any paging, where the
    // column read 0. A step forward and one back do not cancel out either, as the row ends at 65,
    // so expectations cannot be carried from one direction to the other.
    EXPECT_EQ(strip->getPercent(), 50);
    strip->scrollToNext();
    h().advance(1.0f);
    EXPECT_EQ(strip->getPercent(), 75);
    strip->scrollToPre();
    h().advance(1.0f);
    EXPECT_FLOAT_EQ(strip->getScrollView()->getScrolledPercentHorizontal(), 65.0f);
    strip->removeFromParent();

    // A column that fits has nowhere to page.
    makeStrip(Size(100, 430), DecTypeScrollView::VERTICAL, 3, 0, Size(100, 100));
    settle();
    EXPECT_EQ(strip->getPercent(), 0);
    strip->scrollToNext();
    strip->scrollToPre();
    // Checks that no scroll was started at all, since an unchanged percentage could also mean that
    // one had just begun.
    EXPECT_FALSE(strip->getScrollView()->isAutoScrolling());
    EXPECT_EQ(strip->getPercent(), 0);
}

} // namespace
