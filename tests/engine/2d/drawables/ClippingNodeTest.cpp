/*
 * Draws a red square through clipping nodes and reads the pixels back to see where the stencil let
 * it pass. One table of thresholds and expected rows drives both the screen and the render texture
 * case, so the two targets are held to the same result. The remaining cases cover nesting, a node
 * without a stencil, and cleanup. Visiting a node only queues its drawing, so pixels are read
 * after the renderer has rendered.
 */
#include "DrawableTestSupport.h"

#include "engine/2d/ClippingNode.h"
#include "engine/actions/Actions.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"

using namespace engine;
using drawtest::rgba;

namespace {
const std::string RED = rgba(255, 0, 0, 255), CLEAR = rgba(0, 0, 0, 0);

class ClippingNodeDrawing : public drawtest::DrawableTest {
protected:
    // A 4 x 4 stencil whose columns have alpha 0, 100, 200 and 255, lower-left corner at (x, y).
    Sprite* columnsStencil(float x, float y)
    {
        std::vector<Color4B> pixels;
        // All four rows are alike, so the result does not depend on which row is stored first.
        for (int row = 0; row < 4; ++row)
            for (std::uint8_t a : {0, 100, 200, 255}) pixels.push_back(Color4B(255, 255, 255, a));
        Sprite* stencil = Sprite::createWithTexture(rendertest::makeTexture(4, 4, pixels));
        stencil->setAnchorPoint(Vec2::ZERO);
        stencil->setPosition(x, y);
        return stencil;
    }
    // An opaque red square of (x, y, size, size) as the clipped content.
    static LayerColor* red(float x, float y, float size)
    {
        // At (8, 8) with size 8 the square covers 8..15 on both axes. It reaches past the
        // stencil's 10..13 on every side, which leaves something to show when the clip is
        // inverted.
        LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), size, size);
        layer->setPosition(x, y);
        return layer;
    }
    ClippingNode* clipper(float threshold, bool inverted)
    {
        ClippingNode* clip = ClippingNode::create(columnsStencil(10, 10));
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        clip->addChild(red(8, 8, 8));
        return clip;
    }
    // Row y = 11 across the stencil's columns 10..13 and one pixel on either side.
    std::vector<std::string> row(const std::function<std::string(int, int)>& at)
    {
        std::vector<std::string> out;
        for (int x = 9; x <= 14; ++x) out.push_back(at(x, 11));
        return out;
    }

    struct Case {
        float threshold;
        bool inverted;
        std::vector<std::string> expected;
    };
    // A threshold of 1 lets even the alpha 0 column pass, so the stencil's whole rectangle counts.
    // Below 1 a column passes when its alpha is greater than the threshold: at 0.5 the limit is
    // 127.5, so 100 fails and 200 passes, and at 0 only the alpha 0 column fails. Inversion swaps
    // the passing and failing pixels, including those outside the stencil.
    const std::vector<Case> cases = {
        {1.0f, false, {CLEAR, RED, RED, RED, RED, CLEAR}},
        {0.0f, false, {CLEAR, CLEAR, RED, RED, RED, CLEAR}},
        {0.5f, false, {CLEAR, CLEAR, CLEAR, RED, RED, CLEAR}},
        {0.5f, true, {RED, RED, RED, CLEAR, CLEAR, RED}},
        {1.0f, true, {RED, CLEAR, CLEAR, CLEAR, CLEAR, RED}},
    };
};
} // namespace

TEST_F(ClippingNodeDrawing, StencilAlphaThresholdsAndInversionOnScreen)
{
    EXPECT_EQ(ClippingNode::create()->getAlphaThreshold(), 1.0f);
    for (const Case& c : cases) {
        // The cases share one screen, so colour and stencil left by the previous case have to go
        // first.
        clearScreen(Color4B(0, 0, 0, 0));
        drawNode(clipper(c.threshold, c.inverted));
        EXPECT_EQ(row([this](int x, int y) { return pixel(x, y); }), c.expected)
            << "threshold " << c.threshold << " inverted " << c.inverted;
    }
}

TEST_F(ClippingNodeDrawing, StencilAlphaThresholdsAndInversionInsideARenderTexture)
{
    for (const Case& c : cases) {
        // Clipping works in the stencil buffer of the current target, so the texture is created
        // with a depth and stencil format.
        RenderTexture* texture = RenderTexture::create(20, 20, PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
        ASSERT_NE(texture, nullptr);
        texture->beginWithClear(0, 0, 0, 0, 1, 0);
        clipper(c.threshold, c.inverted)->visit(renderer, Mat4::IDENTITY, FLAGS_DIRTY_MASK);
        texture->end();
        // The clip was only queued between begin and end. Rendering has to come before newImage,
        // which reads what the texture holds now.
        renderer->render();
        Image* image = texture->newImage(false);  // rows bottom-up, as on screen
        auto at = [image](int x, int y) { return drawtest::imagePixel(image, x, y); };
        EXPECT_EQ(row(at), c.expected) << "threshold " << c.threshold << " inverted " << c.inverted;
    }
}

TEST_F(ClippingNodeDrawing, NestedClipsShowOnlyWhereEveryStencilPassesAndTheStencilKeepsItsProgram)
{
    // The outer stencil (threshold 1) passes x = 10..13; the inner one at (11, 10) with threshold 0.5
    // passes its two opaque columns, x = 13 and 14. Both pass at x = 13 only.
    ClippingNode* outer = ClippingNode::create(columnsStencil(10, 10));
    Sprite* innerStencil = columnsStencil(11, 10);
    ClippingNode* inner = ClippingNode::create(innerStencil);
    inner->setAlphaThreshold(0.5f);
    inner->addChild(red(8, 8, 8));
    outer->addChild(inner);
    drawNode(outer);
    EXPECT_EQ(row([this](int x, int y) { return pixel(x, y); }),
              (std::vector<std::string>{CLEAR, CLEAR, CLEAR, CLEAR, RED, CLEAR}));
    // The stencil's own program is back after the visit.
    EXPECT_EQ(innerStencil->getGLProgramState(), nullptr);

    // Drawn again, unchanged (the stencil levels are given back).
    clearScreen(Color4B(0, 0, 0, 0));
    drawNode(outer);
    EXPECT_EQ(pixel(13, 11), RED);
    // At x = 12 the outer stencil passes, but the inner one has alpha 100 there, below the limit
    // of 127.5.
    EXPECT_EQ(pixel(12, 11), CLEAR);
}

TEST_F(ClippingNodeDrawing, WithoutAStencilNothingPassesUnlessInverted)
{
    ClippingNode* clip = ClippingNode::create();
    clip->addChild(red(8, 8, 8));
    drawNode(clip);
    EXPECT_EQ(pixel(10, 10), CLEAR);
    clip->setInverted(true);
    // The screen is not cleared in between. The first draw left (10, 10) empty, so red there can
    // only come from the inverted draw.
    drawNode(clip);
    EXPECT_EQ(pixel(10, 10), RED);
}

TEST_F(ClippingNodeDrawing, CleanupReachesTheStencil)
{
    Node* stencil = Node::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    // The stencil is handed to the clip and never added as a child, so the usual walk over
    // children would miss it. An action and a scheduled callback are both started, because cleanup
    // has to stop the two kinds.
    stencil->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    stencil->schedule([](float) {}, "tick");
    clip->cleanup();
    EXPECT_EQ(stencil->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(stencil->isScheduled("tick"));
}
