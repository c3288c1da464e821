/*
 * Checks how PKVisibleRect fits a 960 x 640 design into frames of other shapes, and how it turns
 * margins and design points into positions on the fitted screen. A harness supplies a view of a
 * given frame size, setupVisibleRect works out one uniform scale and the offset of the centred
 * design, and the position functions then answer from that fit. The fit outlives the call that
 * made it, so a test builds its harness first, fits second and asks for positions last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Depends/Extension/PKVisibleRect.h"
#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/testing/Harness.h"

namespace {

// Leaves room for float rounding at these sizes: floats near 1386 are about 0.0001 apart, and a
// literal such as 1386.6666f is already cut short.
constexpr float kTolerance = 1e-3f;

engine::testing::HarnessOptions frameOf(float width, float height)
{
    engine::testing::HarnessOptions options;
    options.frameSize = engine::Size(width, height);
    return options;
}

// Stores the expression first, so a call that moves a node, such as placed(...), runs once
// although both axes are checked. #actual puts its text in the failure message, and do/while (0)
// makes the macro a single statement.
#define EXPECT_VEC2_NEAR(actual, x_, y_)            \
    do {                                            \
        const engine::Vec2 v_ = (actual);           \
        EXPECT_NEAR(v_.x, (x_), kTolerance) << #actual; \
        EXPECT_NEAR(v_.y, (y_), kTolerance) << #actual; \
    } while (0)

// One frame and the fit expected for it. The scale is the smaller of frame width / 960 and frame
// height / 640, so the design fits on both axes. For 1280 x 800 the ratios are 1.333 and 1.25: the
// scale is 1.25, the real size 1280 / 1.25 = 1024 by 800 / 1.25 = 640, and the offset (1024 - 960)
// / 2 = 32 in x.
struct FitCase {
    engine::Size frame;
    float scale; // screen pixels per design point
    // The whole screen in design points: the frame divided by the scale, so one axis equals the
    // design and the other is equal or larger.
    engine::Size real;
    // Where design point (0, 0) lands on the screen, in design points: half of the spare room on
    // each axis.
    engine::Vec2 offset;
};

class DesignFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(DesignFit, ShowsTheWholeDesignCentredWithTheRoomOnOneAxis)
{
    const FitCase& c = GetParam();
    engine::testing::Harness harness(frameOf(c.frame.width, c.frame.height));
    // Needs the harness above, because the fit is taken from the director's view.
    PKVisibleRect::setupVisibleRect(960, 640);

    EXPECT_EQ(PKVisibleRect::getDesignSize().width, 960.0f);
    EXPECT_EQ(PKVisibleRect::getDesignSize().height, 640.0f);
    // This is the inverse of the case's scale, design points per screen pixel: 1 / 1.25 = 0.8 for
    // 1280 x 800.
    EXPECT_NEAR(PKVisibleRect::getRealDesignScale(), 1.0f / c.scale, 1e-6f);
    EXPECT_NEAR(PKVisibleRect::getRealDesignSize().width, c.real.width, kTolerance);
    EXPECT_NEAR(PKVisibleRect::getRealDesignSize().height, c.real.height, kTolerance);
    EXPECT_VEC2_NEAR(PKVisibleRect::getDesignOffset(), c.offset.x, c.offset.y);

    // The director now shows exactly the real design size, from (0, 0), at the uniform scale.
    engine::Director* director = harness.director();
    EXPECT_NEAR(director->getVisibleSize().width, c.real.width, kTolerance);
    EXPECT_NEAR(director->getVisibleSize().height, c.real.height, kTolerance);
    EXPECT_VEC2_NEAR(director->getVisibleOrigin(), 0.0f, 0.0f);
    // Equal scales on both axes mean the picture is not stretched.
    EXPECT_NEAR(harness.view()->getScaleX(), c.scale, 1e-4f);
    EXPECT_NEAR(harness.view()->getScaleY(), c.scale, 1e-4f);
}

// The portrait frame has the most spare room: 640 / 960 is the smaller ratio, the height becomes
// 960 / 0.6667 = 1440 points, and (1440 - 640) / 2 = 400 of them lie below the design.
INSTANTIATE_TEST_SUITE_P(
    Frames, DesignFit,
    ::testing::Values(FitCase{{960, 640}, 1.0f, {960, 640}, {0, 0}},          // the design itself
                      FitCase{{480, 320}, 0.5f, {960, 640}, {0, 0}},          // 3:2, smaller
                      FitCase{{1920, 1280}, 2.0f, {960, 640}, {0, 0}},        // 3:2, larger
                      FitCase{{1280, 800}, 1.25f, {1024, 640}, {32, 0}},      // wide: room left and right
                      FitCase{{1136, 640}, 1.0f, {1136, 640}, {88, 0}},       // wider
                      FitCase{{2340, 1080}, 1.6875f, {1386.6666f, 640}, {213.3333f, 0}},
                      FitCase{{1024, 768}, 1024.0f / 960.0f, {960, 720}, {0, 40}}, // tall: room above and below
                      FitCase{{640, 960}, 640.0f / 960.0f, {960, 1440}, {0, 400}}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
        // GoogleTest wants unique names of letters, digits and underscores, so the sizes are cut
        // to whole numbers, as in Frame1280x800. Two cases with the same frame would clash.
        return "Frame" + std::to_string(int(info.param.frame.width)) + "x" +
               std::to_string(int(info.param.frame.height));
    });

// A refused fit logs one line and keeps the last good one. The values read at the end, 1024 and
// 32, still belong to the first call for 1280 x 800.
TEST(DesignFitFailure, WithoutAViewOrWithAnEmptyDesignNothingChanges)
{
    engine::testing::Harness harness(frameOf(1280, 800));
    PKVisibleRect::setupVisibleRect(960, 640);
    // A design without width has no ratio to scale by.
    PKVisibleRect::setupVisibleRect(0, 640);
    EXPECT_EQ(harness.countLogLines("PKVisibleRect::setupVisibleRect: cannot fit"), 1u);
    harness.director()->setOpenGLView(nullptr);
    PKVisibleRect::setupVisibleRect(960, 640);
    EXPECT_EQ(harness.countLogLines("PKVisibleRect::setupVisibleRect: the director has no GL view"), 1u);
    EXPECT_NEAR(PKVisibleRect::getRealDesignSize().width, 1024.0f, kTolerance);
    EXPECT_VEC2_NEAR(PKVisibleRect::getDesignOffset(), 32.0f, 0.0f);
}

// Positioning on a fitted screen.
class Positioning : public ::testing::Test {
protected:
    void fit(float width, float height)
    {
        // Assigning the new harness directly would construct it before the old one is destroyed,
        // so two would exist for a moment.
        harness.reset(); // one harness at a time
        harness = std::make_unique<engine::testing::Harness>(frameOf(width, height));
        PKVisibleRect::setupVisibleRect(960, 640);
    }
    // The node gets no parent, so the tests read back just the coordinates that were set.
    engine::Node* nodeOf(float width, float height, engine::Vec2 anchor)
    {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(width, height));
        node->setAnchorPoint(anchor);
        return node;
    }
    // The flags come in as int because OR-ing two enumerators gives an int, which C++ does not
    // turn back into a BorderType without a cast.
    engine::Vec2 placed(engine::Node* node, float x, float y, int bx, int by)
    {
        PKVisibleRect::setPosition(node, x, y, BorderType(bx), BorderType(by));
        return node->getPosition();
    }
    std::unique_ptr<engine::testing::Harness> harness;
};

// A margin runs from the screen edge to the near side of the node's box, so the anchor decides how
// much of the box is added. From the right, x = 1024 - 10 - 100 * (1 - 0.5) = 964; from the left,
// x = 10 + 100 * 0.5 = 60. The design flag adds the offset to the point and leaves the box out: 10
// + 32 = 42.
TEST_F(Positioning, SetPositionMeasuresMarginsToTheUnscaledContentBox)
{
    fit(1280, 800); // visible 1024 x 640, offset (32, 0)
    engine::Node* node = nodeOf(100, 50, {0.5f, 0.5f});
    node->setScale(3.0f); // plays no part
    EXPECT_VEC2_NEAR(placed(node, 10, 10, kBorderRight, kBorderTop), 964.0f, 605.0f);
    EXPECT_VEC2_NEAR(placed(node, 10, 10, kBorderLeft, kBorderBottom), 60.0f, 35.0f);
    EXPECT_VEC2_NEAR(placed(node, 10, 10, kBorderDesign, kBorderDesign), 42.0f, 10.0f);
    EXPECT_VEC2_NEAR(placed(node, 10, 10, kBorderNone, kBorderNone), 10.0f, 10.0f);
    // Flags of the other axis mean nothing here.
    EXPECT_VEC2_NEAR(placed(node, 10, 10, kBorderTop, kBorderLeft), 10.0f, 10.0f);

    // With the anchor at a corner, the box counts in full on one side and not at all on the other.
    // Anchor 0 adds nothing on the left but takes 100 off on the right, 1024 - 10 - 100 = 914;
    // anchor 1 does the reverse, giving 110 and 1014.
    EXPECT_VEC2_NEAR(placed(nodeOf(100, 50, {0, 0}), 10, 10, kBorderLeft, kBorderBottom), 10.0f, 10.0f);
    EXPECT_VEC2_NEAR(placed(nodeOf(100, 50, {1, 1}), 10, 10, kBorderLeft, kBorderBottom), 110.0f, 60.0f);
    EXPECT_VEC2_NEAR(placed(nodeOf(100, 50, {0, 0}), 10, 10, kBorderRight, kBorderTop), 914.0f, 580.0f);
    EXPECT_VEC2_NEAR(placed(nodeOf(100, 50, {1, 1}), 10, 10, kBorderRight, kBorderTop), 1014.0f, 630.0f);

    PKVisibleRect::setPosition(node, engine::Vec2(10, 10), kBorderRight, kBorderTop);
    EXPECT_VEC2_NEAR(node->getPosition(), 964.0f, 605.0f);
}

// Flags combine as bits, but one wins per axis and the three functions rank them differently, so
// changing a rank moves nodes placed with combined flags. Left and right together give 10 + 50 =
// 60 in setPosition, where left wins, but 960 - 10 = 950 in getPosition, where right does.
TEST_F(Positioning, SeveralBitsTakeTheFirstInEachOperationsOrder)
{
    fit(1024, 768); // visible 960 x 720, offset (0, 40)
    engine::Node* node = nodeOf(100, 50, {0.5f, 0.5f});
    // setPosition: x design, left, right; y design, bottom, top.
    EXPECT_VEC2_NEAR(placed(node, 10, 10, kBorderDesign | kBorderRight, kBorderDesign | kBorderTop), 10.0f, 50.0f);
    EXPECT_VEC2_NEAR(placed(node, 10, 10, kBorderLeft | kBorderRight, kBorderBottom | kBorderTop), 60.0f, 35.0f);
    // getPosition: x design, right; y design, top.
    EXPECT_VEC2_NEAR(PKVisibleRect::getPosition(10, 10, BorderType(kBorderLeft | kBorderRight),
                                                BorderType(kBorderBottom | kBorderTop)),
                     950.0f, 710.0f);
    // getPositionAdapted: x left, right; y top, bottom.
    EXPECT_VEC2_NEAR(PKVisibleRect::getPositionAdapted({480, 320}, BorderType(kBorderLeft | kBorderRight),
                                                       BorderType(kBorderTop | kBorderBottom)),
                     480.0f, 400.0f);
}

// No box is involved here, so right and top are plain mirrors: 1024 - 10 = 1014 and 640 - 20 =
// 620. Left and bottom return the number given, as no flag does.
TEST_F(Positioning, GetPositionMeasuresThePointItself)
{
    fit(1280, 800);
    EXPECT_VEC2_NEAR(PKVisibleRect::getPosition(10, 20, kBorderLeft, kBorderBottom), 10.0f, 20.0f);
    EXPECT_VEC2_NEAR(PKVisibleRect::getPosition(10, 20, kBorderRight, kBorderTop), 1014.0f, 620.0f);
    EXPECT_VEC2_NEAR(PKVisibleRect::getPosition(10, 20, kBorderDesign, kBorderDesign), 42.0f, 20.0f);
    EXPECT_VEC2_NEAR(PKVisibleRect::getPosition(10, 20, kBorderNone, kBorderNone), 10.0f, 20.0f);
}

// The point is a place in the 960 x 640 design, and the flag picks how far it shifts: left or
// bottom by nothing, design or none by the offset, right or top by twice the offset. On the wide
// screen x = 480 becomes 480, 512 or 544; there a y flag changes nothing, because the y offset is
// 0.
TEST_F(Positioning, AdaptedPointsKeepTheirDistanceToTheNamedSideOfTheDesign)
{
    struct Case {
        int bx, by;
        engine::Vec2 wide;   // 1280 x 800: offset (32, 0)
        engine::Vec2 tall;   // 1024 x 768: offset (0, 40)
    };
    const Case cases[] = {
        {kBorderDesign, kBorderDesign, {512, 320}, {480, 360}},
        {kBorderNone, kBorderNone, {512, 320}, {480, 360}},
        {kBorderLeft, kBorderDesign, {480, 320}, {480, 360}},
        {kBorderRight, kBorderDesign, {544, 320}, {480, 360}},
        {kBorderDesign, kBorderTop, {512, 320}, {480, 400}},
        {kBorderDesign, kBorderBottom, {512, 320}, {480, 320}},
    };
    // Both shapes are needed, since each has spare room on one axis only.
    for (const bool wide : {true, false}) {
        wide ? fit(1280, 800) : fit(1024, 768);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << (wide ? "wide" : "tall") << " bx " << c.bx << " by " << c.by);
            const engine::Vec2 expected = wide ? c.wide : c.tall;
            EXPECT_VEC2_NEAR(PKVisibleRect::getPositionAdapted({480, 320}, BorderType(c.bx), BorderType(c.by)),
                             expected.x, expected.y);
            // setPositionAdapted must agree with getPositionAdapted in both overloads. The box is
            // 100 x 50, yet the expected values are the same, so size and anchor play no part.
            engine::Node* node = nodeOf(100, 50, {0.5f, 0.5f});
            PKVisibleRect::setPositionAdapted(node, 480, 320, BorderType(c.bx), BorderType(c.by));
            EXPECT_VEC2_NEAR(node->getPosition(), expected.x, expected.y);
            PKVisibleRect::setPositionAdapted(node, engine::Vec2(480, 320), BorderType(c.bx), BorderType(c.by));
            EXPECT_VEC2_NEAR(node->getPosition(), expected.x, expected.y);
        }
    }
}

// With an offset of 0 the adapted shifts vanish. The mirrored margins remain, since they depend on
// the screen size: 960 - 123 = 837 and 640 - 456 = 184.
TEST_F(Positioning, OnADesignShapedScreenOnlyRightAndTopMarginsMoveAnything)
{
    fit(1920, 1280);
    engine::Node* node = nodeOf(100, 50, {0.5f, 0.5f});
    for (const int flag : {kBorderNone, kBorderDesign, kBorderLeft, kBorderRight, kBorderTop, kBorderBottom}) {
        SCOPED_TRACE(flag);
        EXPECT_VEC2_NEAR(PKVisibleRect::getPositionAdapted({123, 456}, BorderType(flag), BorderType(flag)),
                         123.0f, 456.0f);
        // The same flag goes to both axes, so right acts in x alone and top in y alone.
        const bool fromRight = flag == kBorderRight, fromTop = flag == kBorderTop;
        EXPECT_VEC2_NEAR(PKVisibleRect::getPosition(123, 456, BorderType(flag), BorderType(flag)),
                         fromRight ? 837.0f : 123.0f, fromTop ? 184.0f : 456.0f);
    }
    EXPECT_VEC2_NEAR(placed(node, 123, 456, kBorderDesign, kBorderDesign), 123.0f, 456.0f);
    // Half the box comes off as well: 837 - 50 = 787 and 184 - 25 = 159.
    EXPECT_VEC2_NEAR(placed(node, 123, 456, kBorderRight, kBorderTop), 787.0f, 159.0f);
}

} // namespace
