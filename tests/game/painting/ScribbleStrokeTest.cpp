// Strokes: the points along a segment, the canvas edges and lists of points.
#include "PaintingTestSupport.h"

#include <cmath>

#include "Depends/Extension/MyRenderTexture.h"
#include "v2.0/ScribbleUtil.h"

using namespace engine;
using painting::CanvasPixels;
using painting::rgba;

namespace {
constexpr Color4B kOpaqueWhite{255, 255, 255, 255};
const std::string kRed = rgba(255, 0, 0, 255), kClear = rgba(0, 0, 0, 0);

class ScribbleStroke : public painting::PaintingTest {
protected:
    // A canvas painting opaque red through `brush` (type 0, scale 1).
    ScribbleNode* redCanvas(int width, int height, const std::string& brush)
    {
        ScribbleNode* canvas = canvasAtOrigin(width, height);
        EXPECT_TRUE(canvas->useBrush(brush, 0, 1.0f));
        EXPECT_TRUE(canvas->useTarget(solid("red.png", width, height, Color4B(255, 0, 0, 255))));
        return canvas;
    }
    // The columns of row y that hold paint.
    static std::vector<int> paintedColumns(const CanvasPixels& pixels, int y)
    {
        std::vector<int> columns;
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.at(x, y).a != 0) columns.push_back(x);
        return columns;
    }
};
} // namespace

TEST(ScribbleInterpolate, PointsStepFromTheStartAndNeverReachTheEnd)
{
    ScribbleUtil* util = ScribbleUtil::getInstance();
    const auto xs = [](const std::vector<Vec2>& points) {
        std::vector<float> values;
        for (const Vec2& p : points) values.push_back(p.x);
        return values;
    };
    EXPECT_EQ(xs(util->interpolate(Vec2(0, 0), Vec2(35, 0), 10)), (std::vector<float>{0, 10, 20, 30}));
    EXPECT_EQ(xs(util->interpolate(Vec2(0, 0), Vec2(40, 0), 10)), (std::vector<float>{0, 10, 20, 30}));
    EXPECT_EQ(xs(util->interpolate(Vec2(5, 0), Vec2(5.9f, 0), 10)), std::vector<float>{}) << "shorter than a point";
    EXPECT_EQ(xs(util->interpolate(Vec2(5, 0), Vec2(6, 0), 10)), std::vector<float>{5});
    EXPECT_EQ(xs(util->interpolate(Vec2(7, 7), Vec2(7, 7), 10)), std::vector<float>{});
    // Along a diagonal of length 25 the steps are measured on the segment.
    const std::vector<Vec2> diagonal = util->interpolate(Vec2(0, 0), Vec2(15, 20), 10);
    ASSERT_EQ(diagonal.size(), 3u);
    EXPECT_EQ(diagonal[1], Vec2(6, 8));
    EXPECT_EQ(diagonal[2], Vec2(12, 16));
    // A step below one point would never end; it advances one point at a time.
    EXPECT_EQ(util->interpolate(Vec2(0, 0), Vec2(5, 0), 0).size(), 5u);
    EXPECT_EQ(util->interpolate(Vec2(0, 0), Vec2(5, 0), 0.5f).size(), 5u);
    EXPECT_EQ(util->interpolate(Vec2(0, 0), Vec2(5, 0), -3).size(), 5u);
}

TEST(ScribbleInterpolate, StepsAreCountedWithIntegersSoThatEveryLengthEnds)
{
    ScribbleUtil* util = ScribbleUtil::getInstance();
    // 2^24 + 4 points at step 1: counting in float sticks at 2^24, where adding 1 rounds back.
    const float beyondFloatSteps = 16777220.0f;
    StrokeSteps steps = util->steps(Vec2(0, 0), Vec2(beyondFloatSteps, 0), 1);
    EXPECT_EQ(steps.count, 16777220);
    EXPECT_EQ(steps.at(3), Vec2(3, 0));
    EXPECT_EQ(util->steps(Vec2(0, 0), Vec2(beyondFloatSteps, 0), 3.7f).count, 5592407) << "(end - 1) / 3 + 1";
    EXPECT_EQ(util->steps(Vec2(0, 0), Vec2(beyondFloatSteps, 0), 1e30f).count, 1) << "a step past the end";
    EXPECT_EQ(util->steps(Vec2(0, 0), Vec2(5, 0), std::nanf("")).count, 5) << "no step advances one point";

    struct Refused {
        const char* what;
        Vec2 to;
        float step;
    };
    for (const Refused& refused : {Refused{"more points than any stroke", Vec2(1e30f, 0), 10},
                                   Refused{"no finite length", Vec2(INFINITY, 0), 10}}) {
        testing_support::LogCapture log;
        EXPECT_EQ(util->steps(Vec2(0, 0), refused.to, refused.step).count, 0) << refused.what;
        EXPECT_TRUE(util->interpolate(Vec2(0, 0), refused.to, refused.step).empty()) << refused.what;
        EXPECT_EQ(log.count("too long to stroke"), 2) << refused.what;
    }
}

TEST_F(ScribbleStroke, AFortyPointBrushStampsEveryTenPointsAndNotAtTheEnd)
{
    // 40 x 4 with only its middle column (texel 20) opaque: each stamp marks the column of its point.
    const std::string brush = picture("line.png", 40, 4, [](int x, int) {
        return x == 20 ? kOpaqueWhite : Color4B(0, 0, 0, 0);
    });
    ScribbleNode* canvas = redCanvas(64, 16, brush);
    canvas->setBrushAlphaTestValue(0.5f);
    canvas->paint(Vec2(10, 8), Vec2(45, 8));
    EXPECT_EQ(paintedColumns(CanvasPixels(canvas->getCanvas()), 8), (std::vector<int>{10, 20, 30, 40}));

    // The same points come from a list; a single point stamps once.
    canvas->resetCanvas();
    canvas->paint(std::vector<Vec2>{Vec2(3, 8), Vec2(50, 8)});
    canvas->paint(Vec2(60, 8));
    EXPECT_EQ(paintedColumns(CanvasPixels(canvas->getCanvas()), 8), (std::vector<int>{3, 50, 60}));
}

TEST_F(ScribbleStroke, ASegmentFromAPointToItselfPaintsNothing)
{
    ScribbleNode* canvas = redCanvas(16, 16, solid("brush.png", 4, 4, kOpaqueWhite));
    canvas->paint(Vec2(8, 8), Vec2(8, 8));
    renderQueued();
    EXPECT_EQ(canvas->getCanvas()->getPercentageTransparent(), 100.0f);
    canvas->paint(Vec2(8, 8));
    EXPECT_EQ(CanvasPixels(canvas->getCanvas())(8, 8), kRed);
}

TEST_F(ScribbleStroke, APointOnTheCanvasBorderIsPaintedAndOneOutsideIsSkipped)
{
    ScribbleNode* canvas = redCanvas(16, 16, solid("brush.png", 4, 4, kOpaqueWhite));
    canvas->paint(Vec2(17, 8));  // its brush would reach pixel 15
    canvas->paint(Vec2(8, -1));
    renderQueued();
    EXPECT_EQ(canvas->getCanvas()->getPercentageTransparent(), 100.0f);

    canvas->paint(Vec2(16, 8));
    canvas->paint(Vec2(0, 0));
    CanvasPixels pixels(canvas->getCanvas());
    EXPECT_EQ(pixels(15, 8), kRed);
    EXPECT_EQ(pixels(14, 6), kRed);
    EXPECT_EQ(pixels(13, 8), kClear);
    EXPECT_EQ(pixels(0, 0), kRed);
    EXPECT_EQ(pixels(1, 1), kRed);
    EXPECT_EQ(pixels(2, 2), kClear);
}

TEST_F(ScribbleStroke, AStrokeAcrossTheEdgeStampsOnlyItsInsidePoints)
{
    // With a 4-point brush (step 1) the last stamp inside lies on the border at x = 16.
    ScribbleNode* canvas = redCanvas(16, 16, solid("brush.png", 4, 4, kOpaqueWhite));
    canvas->paint(Vec2(12, 8), Vec2(40, 8));
    CanvasPixels pixels(canvas->getCanvas());
    EXPECT_EQ(paintedColumns(pixels, 8), (std::vector<int>{10, 11, 12, 13, 14, 15}));
}

TEST_F(ScribbleStroke, ABrushNarrowerThanFourPointsStillEndsItsStroke)
{
    // Width 3: a quarter is below one point; the stroke steps one point at a time.
    ScribbleNode* canvas = redCanvas(32, 8, solid("brush.png", 3, 3, kOpaqueWhite));
    canvas->paint(Vec2(5.5f, 4.5f), Vec2(20.5f, 4.5f));
    std::vector<int> expected;
    for (int x = 4; x <= 20; ++x) expected.push_back(x);
    EXPECT_EQ(paintedColumns(CanvasPixels(canvas->getCanvas()), 4), expected);
}

TEST_F(ScribbleStroke, ACanvasMovedInTheWorldPaintsAtTheConvertedPoints)
{
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    ScribbleNode* canvas = ScribbleNode::create(Size(16, 16));
    parent->addChild(canvas);
    ASSERT_TRUE(canvas->useBrush(solid("brush.png", 2, 2, kOpaqueWhite), 0, 1.0f));
    ASSERT_TRUE(canvas->useTarget(solid("red.png", 16, 16, Color4B(255, 0, 0, 255))));
    // World (100, 50) + 2 x (canvas point - (8, 8)): canvas point (3, 12) is world (90, 58).
    canvas->paint(Vec2(90, 58));
    CanvasPixels pixels(canvas->getCanvas());
    EXPECT_EQ(pixels(2, 11), kRed);
    EXPECT_EQ(pixels(3, 12), kRed);
    EXPECT_EQ(pixels(4, 12), kClear);
}
