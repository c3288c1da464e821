/*
 * Checks scissor and stencil clipping by reading pixels back after drawing. Clips are queued as
 * commands among the draws, so their order in the queue decides what they affect, and nothing
 * reaches the framebuffer until render() runs. A stencil clip goes through three calls in order:
 * begin, then the mask is drawn, then begin content, then the clipped drawing, then end. Pixels
 * are sampled just inside and just outside the expected edges.
 */
#include "RenderTestSupport.h"

#include "engine/render/Clipping.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/RenderTarget.h"

using namespace engine;
using rendertest::describe;
using rendertest::makeTexture;

namespace {
const Color4B kGreen{0, 255, 0, 255};

class Clipping : public rendertest::RenderTest {
protected:
    // Draws the stencil picture stretched over (0, 0)-(16, 4): four 4-pixel columns of alpha 0, 100, 200, 255,
    // then green content over (0, 0)-(20, 4), clipped by it.
    void drawClipped(float threshold, bool inverted)
    {
        // One texel becomes one 4-pixel column, because the 4 x 1 picture is stretched over a
        // width of 16.
        Texture2D* mask = makeTexture(4, 1, {{0, 0, 0, 0}, {100, 100, 100, 100}, {200, 200, 200, 200}, {255, 255, 255, 255}});
        // Nearest sampling keeps the column edges hard. Linear filtering would blend neighbouring
        // alphas and blur which columns pass the threshold.
        mask->setAliasTexParameters();
        GLProgramState* alphaTest = GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::ALPHA_TEST));
        alphaTest->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, threshold);
        // What is drawn from here to beginStencilClipContent() shapes the mask and does not show
        // up as colour.
        beginStencilClip(&renderer, 0, inverted);
        drawRect(Rect(0, 0, 16, 4), Color4B::WHITE, mask, BlendFunc::ALPHA_PREMULTIPLIED, alphaTest);
        beginStencilClipContent(&renderer, 0);
        // Four pixels wider than the mask, so the fifth column shows what happens where no mask
        // was drawn at all.
        drawRect(Rect(0, 0, 20, 4), kGreen, nullptr, BlendFunc::DISABLE);
        endStencilClip(&renderer, 0);
    }
    // Which of the five 4-pixel columns at row 1 of the bound framebuffer are green.
    static std::string greenColumns()
    {
        std::string out;
        // Samples the middle of each column: x = 2, 6, 10, 14 and 18.
        for (int column = 0; column < 5; ++column) out += pixelAt(column * 4 + 2, 1) == kGreen ? 'G' : '.';
        return out;
    }
};
} // namespace

TEST_F(Clipping, ScissorFromARawCustomCommand)
{
    // The callback changes GL state only when the queue reaches it. The green quads before and
    // after the disabling callback share their draw state, so merging them into one batch across
    // it would clip the second quad as well.
    renderer.addCustom(0, [] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(4, 4, 8, 8);
    });
    drawRect(Rect(0, 0, kWidth, kHeight), kGreen, nullptr, BlendFunc::DISABLE);
    renderer.addCustom(0, [] { glDisable(GL_SCISSOR_TEST); });
    drawRect(Rect(40, 40, 4, 4), kGreen, nullptr, BlendFunc::DISABLE);
    renderer.render();
    // The box starts at 4 and is 8 wide, so it covers 4 to 11; 12 and 3 are the first pixels
    // outside.
    EXPECT_EQ(describe(pixelAt(4, 4)), describe(kGreen));
    EXPECT_EQ(describe(pixelAt(11, 11)), describe(kGreen));
    EXPECT_EQ(pixelAt(12, 11).a, 0);
    EXPECT_EQ(pixelAt(3, 5).a, 0);
    EXPECT_EQ(describe(pixelAt(41, 41)), describe(kGreen));  // after the disable
}

TEST_F(Clipping, ScissorClipsNestByIntersection)
{
    pushScissorClip(&renderer, 0, Rect(0, 0, 20, 20));
    // The overlap of 0 to 19 and 10 to 29 is 10 to 19, which the pixels at 9, 10, 19 and 20
    // confirm.
    pushScissorClip(&renderer, 0, Rect(10, 10, 20, 20));
    drawRect(Rect(0, 0, kWidth, kHeight), kGreen, nullptr, BlendFunc::DISABLE);
    // The pop has to bring back the outer rectangle rather than switch clipping off.
    popScissorClip(&renderer, 0);
    drawRect(Rect(0, 0, 4, 4), kGreen, nullptr, BlendFunc::DISABLE);  // outer clip only
    popScissorClip(&renderer, 0);
    drawRect(Rect(40, 40, 4, 4), kGreen, nullptr, BlendFunc::DISABLE);  // unclipped
    renderer.render();
    EXPECT_EQ(describe(pixelAt(10, 10)), describe(kGreen));
    EXPECT_EQ(describe(pixelAt(19, 19)), describe(kGreen));
    EXPECT_EQ(pixelAt(20, 15).a, 0);
    EXPECT_EQ(pixelAt(9, 15).a, 0);
    EXPECT_EQ(describe(pixelAt(1, 1)), describe(kGreen));
    EXPECT_EQ(describe(pixelAt(41, 41)), describe(kGreen));
}

TEST_F(Clipping, StencilDrawnWithTheAlphaTestProgramMasksContentOnScreenAndInATarget)
{
    struct Case {
        float threshold;
        bool inverted;
        const char* columns;
    } cases[] = {
        {0.0f, false, ".GGG."},  // alpha > 0 passes
        {0.5f, false, "..GG."},  // alpha 100/255 <= 0.5 is discarded
        {0.5f, true, "GG..G"},   // inverted: content where the mask was not drawn
    };
    // The last argument asks for the depth and stencil buffer that the mask needs.
    RenderTarget* target = RenderTarget::create(24, 8, PixelFormat::RGBA8888, true);
    ASSERT_NE(target, nullptr);
    for (const Case& c : cases) {
        clearScreen(Color4B(0, 0, 0, 0));
        drawClipped(c.threshold, c.inverted);
        target->begin(&renderer);
        // The target is shared by all the cases, so colour and stencil left by the previous one
        // must be wiped first.
        target->clear(&renderer, Color4F(0, 0, 0, 0), GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        drawClipped(c.threshold, c.inverted);
        target->end(&renderer);
        renderer.render();
        EXPECT_EQ(greenColumns(), c.columns) << "screen, threshold " << c.threshold << (c.inverted ? " inverted" : "");
        // pixelAt() reads whichever framebuffer is bound, so the target is bound for this check
        // and the screen again after it.
        glBindFramebuffer(GL_FRAMEBUFFER, target->getFramebuffer());
        EXPECT_EQ(greenColumns(), c.columns) << "target, threshold " << c.threshold << (c.inverted ? " inverted" : "");
        context->bindScreen();
        // The mask itself is never visible: where no content shows the screen stays transparent.
        EXPECT_EQ(describe(pixelAt(14, 1)), describe(c.columns[3] == 'G' ? kGreen : Color4B(0, 0, 0, 0)));
    }
}

TEST_F(Clipping, NestedStencilClipsIntersect)
{
    GLProgramState* solid = nullptr;  // colour program: the whole quad is the mask
    beginStencilClip(&renderer, 0);
    drawRect(Rect(0, 0, 12, 4), Color4B::WHITE, nullptr, BlendFunc::DISABLE, solid);
    beginStencilClipContent(&renderer, 0);
    // Begun while the outer content is active, so the inner mask counts only where the outer one
    // let it through: 0 to 11 and 8 to 19 overlap in 8 to 11, the third column.
    beginStencilClip(&renderer, 0);
    drawRect(Rect(8, 0, 12, 4), Color4B::WHITE, nullptr, BlendFunc::DISABLE, solid);
    beginStencilClipContent(&renderer, 0);
    drawRect(Rect(0, 0, 20, 4), kGreen, nullptr, BlendFunc::DISABLE);
    endStencilClip(&renderer, 0);
    // Drawn on rows 2 and 3 only, which leaves row 1, read by greenColumns(), as the inner clip
    // made it.
    drawRect(Rect(0, 2, 20, 2), Color4B(0, 0, 255, 255), nullptr, BlendFunc::DISABLE);  // outer clip only
    endStencilClip(&renderer, 0);
    renderer.render();
    EXPECT_EQ(greenColumns(), "..G..");
    EXPECT_EQ(describe(pixelAt(2, 3)), describe(Color4B(0, 0, 255, 255)));
    EXPECT_EQ(pixelAt(14, 3).a, 0);
}

TEST_F(Clipping, ATargetWithoutStencilBitsLogsOnceAndDrawsTheContentUnclipped)
{
    RenderTarget* target = RenderTarget::create(24, 8);
    rendertest::LogCapture log;
    target->begin(&renderer);
    drawClipped(0.0f, false);
    // The same clip a second time, to show that the message is not repeated. With a working
    // stencil this threshold would give ".GGG.".
    drawClipped(0.0f, false);
    target->end(&renderer);
    renderer.render();
    glBindFramebuffer(GL_FRAMEBUFFER, target->getFramebuffer());
    EXPECT_EQ(greenColumns(), "GGGGG");
    context->bindScreen();
    EXPECT_EQ(log.count("stencil"), 1u);
}
