// Single stamps of the brush stamper: where the colour comes from, how each brush type combines it with the
// canvas, the alpha tests and the not-solid paint.
#include "PaintingTestSupport.h"

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Sprite.h"
#include "v2.0/Scribble.h"

using namespace engine;
using painting::CanvasPixels;
using painting::describe;
using painting::rgba;

namespace {
constexpr Color4B kOpaqueWhite{255, 255, 255, 255};

// Every texel its own colour: red from the column, green from the row (rows top first).
Color4B texelColour(int x, int y)
{
    return Color4B(std::uint8_t(20 + x * 15), std::uint8_t(20 + y * 15), 77, 255);
}

class ScribbleStamp : public painting::PaintingTest {
protected:
    // Fills the whole canvas with a premultiplied colour.
    void fill(RenderTexture* canvas, Color4B c)
    {
        canvas->clear(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        renderQueued();
    }
};
} // namespace

TEST_F(ScribbleStamp, TypeZeroWritesTheTargetTexelUnderEveryBrushPixelWhereverTheBrushLies)
{
    // An 8 x 8 target whose edges lie on whole pixels of the canvas: (2, 3) to (10, 11).
    const std::string target = picture("target.png", 8, 8, texelColour);
    const std::string brush = solid("brush.png", 4, 4, kOpaqueWhite);
    struct Case {
        Vec2 point;
        int x0, x1, y0, y1;  // canvas pixels whose centres the brush covers
    };
    const Case cases[] = {
        {{6, 7}, 4, 7, 5, 8},
        {{7.3f, 8.6f}, 5, 8, 7, 10},
        {{5.8f, 6.2f}, 4, 7, 4, 7},
        {{8.45f, 5.05f}, 6, 9, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stamp at (" << c.point.x << ", " << c.point.y << ")");
        ScribbleNode* canvas = canvasAtOrigin(16, 16);
        ASSERT_TRUE(canvas->useBrush(brush, 0, 1.0f));
        ASSERT_TRUE(canvas->useTarget(target, Vec2(6, 7)));
        canvas->paint(c.point);

        CanvasPixels pixels(canvas->getCanvas());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool under = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                // Canvas row y (bottom up) lies on target row 10 - y (top down).
                const std::string expected = under ? describe(texelColour(x - 2, 10 - y)) : rgba(0, 0, 0, 0);
                ASSERT_EQ(pixels(x, y), expected) << "canvas pixel (" << x << ", " << y << ")";
            }
    }
}

TEST_F(ScribbleStamp, EachBrushTypeCombinesTheStampWithTheCanvasByItsBlendPair)
{
    // Target: straight (255, 0, 255) at alpha 0.4, i.e. premultiplied (102, 0, 102, 102).
    const std::string target = solid("target.png", 16, 16, Color4B(255, 0, 255, 102));
    const std::string brush = solid("brush.png", 4, 4, kOpaqueWhite);
    const std::string halfBrush = solid("half.png", 4, 4, Color4B(255, 255, 255, 128));
    const Color4B canvasColour(40, 80, 120, 200);
    struct Case {
        const char* what;
        int type;
        bool antiAliasing;
        const std::string* brush;
        std::string expected;
    };
    const Case cases[] = {
        {"0 replaces", 0, false, &brush, rgba(102, 0, 102, 102)},
        {"0 anti-aliased: premultiplied over, stamp times brush alpha", 0, true, &halfBrush, rgba(83, 64, 147, 211)},
        {"1 premultiplied over", 1, false, &brush, rgba(126, 48, 174, 222)},
        {"2 straight over", 2, false, &brush, rgba(65, 48, 113, 161)},
        {"3 canvas times stamp alpha", 3, false, &brush, rgba(16, 32, 48, 80)},
        {"4 clears", 4, false, &brush, rgba(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScribbleNode* canvas = canvasAtOrigin(16, 16);
        fill(canvas->getCanvas(), canvasColour);
        canvas->setAntiAliasingBrush(c.antiAliasing);
        ASSERT_TRUE(canvas->useBrush(*c.brush, c.type, 1.0f));
        ASSERT_TRUE(canvas->useTarget(target));
        canvas->paint(Vec2(8, 8));

        CanvasPixels pixels(canvas->getCanvas());
        EXPECT_EQ(pixels(7, 7), c.expected);
        EXPECT_EQ(pixels(2, 2), describe(canvasColour)) << "outside the brush";
    }
}

TEST_F(ScribbleStamp, BrushTypesSetTheBlendPairsAndOtherValuesLeaveThem)
{
    ScribbleNode* canvas = canvasAtOrigin(8, 8);
    Scribble* scribble = canvas->getScribble();
    Sprite* brush = scribble->getBrush();
    const std::pair<int, BlendFunc> table[] = {
        {0, {GL_ONE, GL_ZERO}},
        {1, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
        {2, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {3, {GL_ZERO, GL_SRC_ALPHA}},
        {4, {GL_ZERO, GL_ZERO}},
    };
    for (const auto& [type, blend] : table) {
        scribble->setBrushType(type);
        EXPECT_EQ(brush->getBlendFunc(), blend) << "type " << type;
    }
    scribble->setBrushType(7);
    EXPECT_EQ(scribble->getBrushType(), 7);
    EXPECT_EQ(brush->getBlendFunc(), BlendFunc(GL_ZERO, GL_ZERO));

    // Anti-aliasing reaches type 0's blend pair only when the type is set afterwards.
    scribble->setBrushType(0);
    scribble->setAntiAliasingBrush(true);
    EXPECT_EQ(brush->getBlendFunc(), BlendFunc(GL_ONE, GL_ZERO));
    scribble->setBrushType(0);
    EXPECT_EQ(brush->getBlendFunc(), BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
}

TEST_F(ScribbleStamp, AlphaTestsDiscardBrushAndTargetTexels)
{
    // Brush: left half alpha 0.4, right half opaque. Target: bottom half alpha 0.4, top half opaque red.
    const std::string brush =
        picture("brush.png", 8, 8, [](int x, int) { return x < 4 ? Color4B(255, 255, 255, 102) : kOpaqueWhite; });
    const std::string target =
        picture("target.png", 16, 16, [](int, int y) { return y >= 8 ? Color4B(255, 0, 0, 102) : Color4B(255, 0, 0, 255); });
    const std::string red = rgba(255, 0, 0, 255), faintRed = rgba(102, 0, 0, 102), clear = rgba(0, 0, 0, 0);

    ScribbleNode* canvas = canvasAtOrigin(16, 16);
    ASSERT_TRUE(canvas->useBrush(brush, 0, 1.0f));
    ASSERT_TRUE(canvas->useTarget(target));
    Scribble* scribble = canvas->getScribble();

    // At the default of 0 every texel with some alpha passes.
    canvas->paint(Vec2(8, 8));
    CanvasPixels all(canvas->getCanvas());
    EXPECT_EQ(all(5, 9), red);
    EXPECT_EQ(all(10, 9), red);
    EXPECT_EQ(all(5, 5), faintRed);

    canvas->resetCanvas();
    scribble->setBrushAlphaTestValue(0.5f);
    scribble->setTargetAlphaTestValue(0.5f);
    canvas->paint(Vec2(8, 8));
    CanvasPixels tested(canvas->getCanvas());
    EXPECT_EQ(tested(5, 9), clear) << "brush alpha 0.4 is at most 0.5";
    EXPECT_EQ(tested(10, 9), red);
    EXPECT_EQ(tested(10, 5), clear) << "target alpha 0.4 is below 0.5";

    // A value outside [0, 1] is reported and used: every brush texel is at most 1.5.
    EXPECT_EQ(log.count("Apha value must in [0.0,1.0]"), 0);
    canvas->resetCanvas();
    canvas->setBrushAlphaTestValue(1.5f);
    canvas->paint(Vec2(8, 8));
    EXPECT_EQ(log.count("Apha value must in [0.0,1.0]"), 1);
    EXPECT_EQ(CanvasPixels(canvas->getCanvas())(10, 9), clear);
}

TEST_F(ScribbleStamp, NotSolidPaintsBlackWithAlphaOneMinusTheRateWhereBothAlphaTestsPass)
{
    const std::string brush = solid("brush.png", 8, 8, kOpaqueWhite);
    const std::string target =
        picture("target.png", 16, 16, [](int, int y) { return y >= 8 ? Color4B(0, 255, 0, 102) : Color4B(0, 255, 0, 255); });
    ScribbleNode* canvas = canvasAtOrigin(16, 16);
    ASSERT_TRUE(canvas->useBrush(brush, 0, 1.0f));
    ASSERT_TRUE(canvas->useTarget(target));
    canvas->getScribble()->setTargetAlphaTestValue(0.5f);
    EXPECT_TRUE(canvas->setBrushSolid(false, 0.25f));
    canvas->paint(Vec2(8, 8));

    CanvasPixels pixels(canvas->getCanvas());
    EXPECT_EQ(pixels(8, 10), rgba(0, 0, 0, 191));
    EXPECT_EQ(pixels(8, 5), rgba(0, 0, 0, 0)) << "the target's alpha test still discards";

    canvas->setBrushSolid(true, 0.25f);
    canvas->paint(Vec2(8, 8));
    EXPECT_EQ(CanvasPixels(canvas->getCanvas())(8, 10), rgba(0, 255, 0, 255));
}

TEST_F(ScribbleStamp, ATargetSpriteOfTheSameTextureChangesNothingNotEvenThePositioning)
{
    const std::string target = picture("target.png", 8, 8, texelColour);
    const std::string brush = solid("brush.png", 2, 2, kOpaqueWhite);
    ScribbleNode* canvas = canvasAtOrigin(16, 16);
    ASSERT_TRUE(canvas->useBrush(brush, 0, 1.0f));
    ASSERT_TRUE(canvas->useTarget(target, Vec2(4, 4)));  // covers (0, 0) to (8, 8)
    Sprite* first = canvas->getScribble()->getTarget();

    Sprite* sameTexture = Sprite::create(target);
    EXPECT_TRUE(canvas->useTarget(sameTexture, Vec2(12, 12)));
    EXPECT_EQ(canvas->getScribble()->getTarget(), first);
    canvas->paint(Vec2(4, 4));
    // Still positioned against the first sprite: canvas pixel (3, 3) shows target texel (3, 8 - 1 - 3).
    EXPECT_EQ(CanvasPixels(canvas->getCanvas())(3, 3), describe(texelColour(3, 4)));

    // useTarget(path) keeps a known picture where it lies; useTarget(path, position) moves it.
    EXPECT_TRUE(canvas->useTarget(target));
    EXPECT_EQ(first->getPosition(), Vec2(4, 4));
    EXPECT_TRUE(canvas->useTarget(target, Vec2(8, 8)));
    EXPECT_EQ(first->getPosition(), Vec2(8, 8));
    canvas->resetCanvas();
    canvas->paint(Vec2(8, 8));
    EXPECT_EQ(CanvasPixels(canvas->getCanvas())(7, 7), describe(texelColour(3, 4)));

    // A target of another texture takes over.
    const std::string other = solid("other.png", 16, 16, Color4B(0, 0, 255, 255));
    EXPECT_TRUE(canvas->useTarget(other));
    canvas->paint(Vec2(8, 8));
    EXPECT_EQ(CanvasPixels(canvas->getCanvas())(7, 7), rgba(0, 0, 255, 255));
}
