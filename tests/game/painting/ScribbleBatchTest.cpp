// A paint() call stamps all its points in one draw call with the batch form of the stamper's program: the
// canvas must come out byte for byte as when the brush draws the same stamps itself, one pass each, with the
// stamper's own program and its stamp position uniform.
#include "PaintingTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "v2.0/Scribble.h"
#include "v2.0/ScribblePatternNode.h"
#include "v2.0/ScribbleShapeNode.h"
#include "v2.0/ScribbleUtil.h"

using namespace engine;

namespace {
constexpr int kCanvasWidth = 32, kCanvasHeight = 24, kBrush = 8;

// Every texel its own colour and alpha (straight alpha, rows top first).
Color4B targetTexel(int x, int y)
{
    return Color4B(std::uint8_t(30 + x * 7), std::uint8_t(200 - y * 6), std::uint8_t((x * y * 5) % 256),
                   std::uint8_t(90 + (x + y) % 6 * 33));
}

// A round brush whose alpha falls from the centre outwards, so that overlapping stamps blend.
Color4B brushTexel(int x, int y)
{
    const float dx = x + 0.5f - kBrush / 2.0f, dy = y + 0.5f - kBrush / 2.0f;
    const float alpha = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / (kBrush / 2.0f));
    return Color4B(255, 255, 255, std::uint8_t(std::lround(alpha * 255)));
}

std::vector<std::uint8_t> pixelsOf(RenderTexture* canvas)
{
    std::vector<std::uint8_t> pixels(std::size_t(kCanvasWidth) * kCanvasHeight * 4);
    canvas->getRenderTarget()->readPixels(pixels.data());
    return pixels;
}

// "" when equal, otherwise the first pixel that differs.
std::string firstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    for (std::size_t i = 0; i < a.size(); i += 4) {
        if (std::equal(&a[i], &a[i] + 4, &b[i])) continue;
        const auto colour = [](const std::uint8_t* p) { return painting::rgba(p[0], p[1], p[2], p[3]); };
        char where[64];
        std::snprintf(where, sizeof where, "pixel (%zu, %zu): ", i / 4 % kCanvasWidth, i / 4 / kCanvasWidth);
        return where + colour(&a[i]) + " one by one, " + colour(&b[i]) + " in one draw";
    }
    return "";
}

const Color4B kRegion(10, 20, 30, 255);

enum class Stamper { Plain, Shape, Pattern };
const char* nameOf(Stamper stamper)
{
    switch (stamper) {
    case Stamper::Plain: return "canvas";
    case Stamper::Shape: return "shape canvas";
    case Stamper::Pattern: return "pattern canvas";
    }
    return "?";
}

// Each world point stamped as a caller drawing the brush itself would: the stamper's own program, its stamp
// position uniform, one pass per stamp.
void stampOneByOne(ScribbleNode* node, const std::vector<Vec2>& points)
{
    Scribble* scribble = node->getScribble();
    Sprite* brush = scribble->getBrush();
    RenderTexture* canvas = node->getCanvas();
    const Rect bounds(Vec2::ZERO, canvas->getSprite()->getContentSize());
    for (const Vec2& world : points) {
        const Vec2 point = canvas->getSprite()->getWorldToNodeTransform().transformPoint(world);
        if (!bounds.containsPoint(point)) continue;
        canvas->begin();
        scribble->setPaintPosition(point);
        brush->setPosition(point);
        brush->visit(Director::getInstance()->getRenderer(), Mat4::IDENTITY, FLAGS_DIRTY_MASK);
        canvas->end();
        Director::getInstance()->getRenderer()->render();
    }
}

class ScribbleBatch : public painting::PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        under = solid("under.png", kCanvasWidth, kCanvasHeight, Color4B(40, 120, 200, 180));
        brush = picture("brush.png", kBrush, kBrush, brushTexel);
        target = picture("target.png", kCanvasWidth, kCanvasHeight, targetTexel);
        // The shape leaves out a band of columns.
        shape = picture("shape.png", kCanvasWidth, kCanvasHeight, [](int x, int) {
            return x >= 12 && x < 17 ? Color4B(0, 0, 0, 0) : Color4B(255, 255, 255, 255);
        });
        // The region takes paint but for a band of another colour; its lower rows at half alpha.
        pattern = picture("pattern.png", kCanvasWidth, kCanvasHeight, [](int x, int y) {
            if (x >= 20 && x < 23) return Color4B(200, 20, 30, 255);
            return y >= 16 ? Color4B(kRegion.r, kRegion.g, kRegion.b, 128) : kRegion;
        });
    }

    // A canvas already holding paint (so that erasing types show), painting the target through the soft brush.
    ScribbleNode* canvas(Stamper stamper, Scribble::BrushType type, bool antiAliasing)
    {
        ScribbleNode* node = stamper == Stamper::Shape     ? canvasAtOrigin<ScribbleShapeNode>(kCanvasWidth, kCanvasHeight)
                             : stamper == Stamper::Pattern ? canvasAtOrigin<ScribblePatternNode>(kCanvasWidth, kCanvasHeight)
                                                           : canvasAtOrigin(kCanvasWidth, kCanvasHeight);
        node->paint(under);
        renderQueued();
        node->setAntiAliasingBrush(antiAliasing);
        EXPECT_TRUE(node->useBrush(brush, type, 1.0f));
        EXPECT_TRUE(node->useTarget(target));
        if (stamper == Stamper::Shape) {
            EXPECT_TRUE(static_cast<ScribbleShapeNode*>(node)->setShape(shape));
        } else if (stamper == Stamper::Pattern) {
            auto* patterned = static_cast<ScribblePatternNode*>(node);
            EXPECT_TRUE(patterned->setPattern(pattern));
            EXPECT_TRUE(patterned->setPatternColor(Color4F(kRegion)));
        }
        return node;
    }

    std::string under, brush, target, shape, pattern;
};

const Vec2 kFrom(3.5f, 4.25f), kTo(29.0f, 19.75f);
// Overlapping, repeated, and one outside the canvas.
const std::vector<Vec2> kPoints{{6, 18}, {8.5f, 17}, {8.5f, 17}, {11, 15.5f}, {40, 10}, {26, 6}, {24.25f, 7.5f}, {0, 0}};
} // namespace

TEST_F(ScribbleBatch, AStrokeInOneDrawLeavesTheCanvasItsStampsOneByOneLeave)
{
    for (Stamper stamper : {Stamper::Plain, Stamper::Shape, Stamper::Pattern})
        for (Scribble::BrushType type = 0; type <= 4; ++type)
            for (bool antiAliasing : {false, true}) {
                SCOPED_TRACE(::testing::Message() << nameOf(stamper) << ", type " << type
                                                  << (antiAliasing ? ", anti-aliased" : ""));
                ScribbleNode* oneByOne = canvas(stamper, type, antiAliasing);
                // A quarter of the brush: stamps two points apart.
                stampOneByOne(oneByOne, ScribbleUtil::getInstance()->interpolate(kFrom, kTo, kBrush / 4));
                stampOneByOne(oneByOne, kPoints);

                ScribbleNode* batched = canvas(stamper, type, antiAliasing);
                batched->paint(kFrom, kTo);
                batched->paint(kPoints);

                const std::vector<std::uint8_t> expected = pixelsOf(oneByOne->getCanvas());
                ASSERT_EQ(firstDifference(expected, pixelsOf(batched->getCanvas())), "");
                ASSERT_NE(expected, pixelsOf(canvas(stamper, type, antiAliasing)->getCanvas())) << "nothing painted";
            }
}

TEST_F(ScribbleBatch, OneCallIsOneUploadAndOneDrawCall)
{
    for (Stamper stamper : {Stamper::Plain, Stamper::Shape, Stamper::Pattern}) {
        SCOPED_TRACE(nameOf(stamper));
        ScribbleNode* node = canvas(stamper, 1, false);
        renderer->resetStats();
        node->paint(kPoints);
        EXPECT_EQ(renderer->getStats().uploads, 1u);
        EXPECT_EQ(renderer->getStats().drawCommands, kPoints.size() - 1) << "one point lies outside";
        EXPECT_EQ(renderer->getStats().drawCalls, 1u);
    }

    ScribbleNode* node = canvas(Stamper::Plain, 1, false);
    renderer->resetStats();
    node->paint(Vec2(40, 40));
    EXPECT_EQ(renderer->getStats().uploads, 0u) << "no stamp, no pass";
}
