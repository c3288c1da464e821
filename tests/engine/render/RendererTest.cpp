/*
 * Queues quads, triangles, custom callbacks and groups on a Renderer, runs render() and checks
 * both pixels and counters. Commands run in order of global z and then of queueing. Neighbouring
 * quads with the same texture, blend and program state merge into one draw call, and a custom
 * command between them splits the batch. A render() empties the queue, except for commands that
 * are queued while it runs.
 */
#include "RenderTestSupport.h"

#include "engine/render/GLProgramCache.h"
#include "engine/render/RenderTarget.h"

using namespace engine;
using rendertest::describe;
using rendertest::makeQuad;
using rendertest::makeTexture;

namespace {
class Rendering : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        // Must come first, because it makes the GL context ready for the textures. The counters
        // are reset last, so a test starts from zero.
        RenderTest::SetUp();
        red = makeTexture(1, 1, {{255, 0, 0, 255}});
        blue = makeTexture(1, 1, {{0, 0, 255, 255}});
        renderer.resetStats();
    }
    Texture2D* red = nullptr;
    Texture2D* blue = nullptr;
    const Color4B kRed{255, 0, 0, 255};
    const Color4B kBlue{0, 0, 255, 255};
};
} // namespace

TEST_F(Rendering, QuadsOfOneTextureMakeOneDrawCallAndInterleavedTexturesBreakBatches)
{
    std::vector<Quad> quads;
    // Eight columns and five rows of 4 x 4 quads, 8 pixels apart. Quad 36 starts at (32, 32) and
    // covers the pixel checked below.
    for (int i = 0; i < 40; ++i) quads.push_back(makeQuad(Rect(float(i % 8) * 8, float(i / 8) * 8, 4, 4), Color4B::WHITE));
    for (const Quad& q : quads) renderer.addQuads(0, DrawState{red}, &q, 1);
    renderer.render();
    EXPECT_EQ(renderer.getStats().drawCalls, 1u);
    EXPECT_EQ(renderer.getStats().drawCommands, 40u);
    EXPECT_EQ(describe(pixelAt(33, 33)), describe(kRed));

    renderer.resetStats();
    // Even quads are red and odd ones blue, so no two neighbours share a texture and nothing can
    // merge.
    for (std::size_t i = 0; i < quads.size(); ++i) renderer.addQuads(0, DrawState{i % 2 ? blue : red}, &quads[i], 1);
    renderer.render();
    EXPECT_EQ(renderer.getStats().drawCalls, 40u);
    EXPECT_EQ(describe(pixelAt(1, 1)), describe(kRed));
    EXPECT_EQ(describe(pixelAt(9, 1)), describe(kBlue));

    // A different blend pair or program state breaks a batch too; the shared default state does not.
    renderer.resetStats();
    GLProgramState* own = GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::TEXTURE_COLOR));
    renderer.addQuads(0, DrawState{red}, &quads[0], 1);
    renderer.addQuads(0, DrawState{red, GLProgramState::getOrCreateWithGLProgramName(GLProgram::TEXTURE_COLOR)}, &quads[1], 1);
    renderer.addQuads(0, DrawState{red, nullptr, BlendFunc::ADDITIVE}, &quads[2], 1);
    renderer.addQuads(0, DrawState{red, own}, &quads[3], 1);
    renderer.render();
    // Quads 0 and 1 share a call, since a null state stands for the shared default one; the
    // additive quad and the one with its own state take one each.
    EXPECT_EQ(renderer.getStats().drawCalls, 3u);
}

TEST_F(Rendering, CommandsAreSortedByGlobalZThenQueueOrder)
{
    // Opaque overlapping quads: what is drawn last shows.
    drawRect(Rect(0, 0, 16, 16), kRed, nullptr, BlendFunc::DISABLE, nullptr, 1.0f);
    drawRect(Rect(0, 0, 16, 16), kBlue, nullptr, BlendFunc::DISABLE, nullptr, 0.0f);
    drawRect(Rect(20, 0, 16, 16), kBlue, nullptr, BlendFunc::DISABLE, nullptr, 0.0f);
    drawRect(Rect(20, 0, 16, 16), kRed, nullptr, BlendFunc::DISABLE, nullptr, 0.0f);
    drawRect(Rect(40, 0, 16, 16), kRed, nullptr, BlendFunc::DISABLE, nullptr, -2.0f);
    // The clear wipes the whole screen, which shows when it ran: the red quad at z -2 is lost,
    // while those at z 0 and 1 are drawn afterwards.
    renderer.addCustom(-1.0f, [] {
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    renderer.render();
    EXPECT_EQ(describe(pixelAt(8, 8)), describe(kRed));     // z 1 over z 0
    EXPECT_EQ(describe(pixelAt(28, 8)), describe(kRed));    // equal z: queue order
    EXPECT_EQ(describe(pixelAt(48, 8)), describe(Color4B(0, 255, 0, 255)));  // cleared by the custom command at z -1
}

TEST_F(Rendering, QuadsAreTransformedToWorldSpaceWhenQueued)
{
    Quad q = makeQuad(Rect(0, 0, 4, 4), kRed);
    // Scaling applies first, then the move: x runs from 0 * 2 + 30 = 30 to 4 * 2 + 30 = 38, and y
    // from 20 to 28. Pixel (37, 27) is the last inside, (38, 28) the first outside.
    Mat4 transform = Mat4::translation(30, 20, 0) * Mat4::scaling(2, 2, 1);
    renderer.addQuads(0, DrawState{nullptr, nullptr, BlendFunc::DISABLE}, &q, 1, transform);
    renderer.render();
    EXPECT_EQ(describe(pixelAt(30, 20)), describe(kRed));
    EXPECT_EQ(describe(pixelAt(37, 27)), describe(kRed));
    EXPECT_EQ(pixelAt(38, 28).a, 0);
    EXPECT_EQ(pixelAt(29, 19).a, 0);

    // Indexed triangles: one triangle of the square, lower-right half.
    const Vertex v[3] = {{{0, 0, 0}, kBlue, {0, 0}}, {{8, 0, 0}, kBlue, {0, 0}}, {{8, 8, 0}, kBlue, {0, 0}}};
    const std::uint16_t triangle[3] = {0, 1, 2};
    // Moved by 2, the corners are (2, 2), (10, 2) and (10, 10), so (8, 3) lies below the slanted
    // edge and (3, 8) above it.
    EXPECT_TRUE(renderer.addTriangles(0, DrawState{}, v, 3, triangle, 3, Mat4::translation(2, 2, 0)));
    renderer.render();
    EXPECT_EQ(describe(pixelAt(8, 3)), describe(kBlue));
    EXPECT_EQ(pixelAt(3, 8).a, 0);

    rendertest::LogCapture log;
    // With three vertices the highest valid index is 2. The whole call is refused and nothing is
    // queued.
    const std::uint16_t outside[3] = {0, 1, 3};
    EXPECT_FALSE(renderer.addTriangles(0, DrawState{}, v, 3, outside, 3));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
}

TEST_F(Rendering, CustomCommandsRunInPlaceAndTheirGLStateChangesDoNotLeakIntoDraws)
{
    std::vector<std::string> order;
    renderer.addCustom(0, [&] { order.push_back("first"); });
    drawRect(Rect(0, 0, 8, 8), kRed, red);
    renderer.addCustom(0, [&] {
        order.push_back("second");
        // Foreign GL state: another program, no texture, no blending, a scratch buffer bound.
        glUseProgram(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_ZERO);
        GLuint scratch = 0;
        glGenBuffers(1, &scratch);
        glBindBuffer(GL_ARRAY_BUFFER, scratch);
        // Deleting the bound buffer also unbinds it, so the renderer has to bind its own again
        // before the next draw.
        glDeleteBuffers(1, &scratch);
    });
    drawRect(Rect(10, 0, 8, 8), kRed, red);
    renderer.render();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(describe(pixelAt(14, 4)), describe(kRed));
    EXPECT_EQ(renderer.getStats().customCommands, 2u);
    EXPECT_EQ(renderer.getStats().drawCalls, 2u);
}

TEST_F(Rendering, CommandsQueuedWhileRenderingWaitForTheNextRender)
{
    // The quad queued inside the callback must not join the running pass: it is still waiting
    // afterwards, and the second render() draws it.
    renderer.addCustom(0, [&] {
        drawRect(Rect(0, 0, 8, 8), kRed);
        rendertest::LogCapture log;
        renderer.render();  // refused: already rendering
        EXPECT_EQ(log.count("while rendering"), 1u);
    });
    renderer.render();
    EXPECT_EQ(pixelAt(4, 4).a, 0);
    EXPECT_EQ(renderer.getQueuedCommandCount(), 1u);
    renderer.render();
    EXPECT_EQ(describe(pixelAt(4, 4)), describe(kRed));
}

TEST_F(Rendering, ScreenDrawingCanBeSkippedWhileRenderTargetsStillDraw)
{
    RenderTarget* target = RenderTarget::create(8, 8);
    ASSERT_NE(target, nullptr);
    bool screenCallbackRan = false;
    // Holds back both quads and callbacks aimed at the screen, but not the group drawn into the
    // target. It is switched on again only after render() has returned.
    renderer.setScreenDrawEnabled(false);
    drawRect(Rect(0, 0, 16, 16), kRed);
    renderer.addCustom(0, [&] { screenCallbackRan = true; });
    target->begin(&renderer);
    drawRect(Rect(0, 0, 8, 8), kBlue);
    target->end(&renderer);
    renderer.render();
    renderer.setScreenDrawEnabled(true);

    EXPECT_EQ(pixelAt(4, 4).a, 0);
    EXPECT_FALSE(screenCallbackRan);
    std::vector<std::uint8_t> pixels(8 * 8 * 4);
    target->readPixels(pixels.data());
    EXPECT_EQ(describe(Color4B(pixels[0], pixels[1], pixels[2], pixels[3])), describe(kBlue));
    // The skipped commands are dropped, not kept for a later render.
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
}

TEST_F(Rendering, UnbalancedGroupsAreReportedAndClosed)
{
    rendertest::LogCapture log;
    // One log line is for this pop without a push, the other for the group still open when
    // render() runs; the quad in that group is drawn all the same.
    renderer.popGroup();
    renderer.pushGroup(0);
    drawRect(Rect(0, 0, 4, 4), kRed);
    renderer.render();
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(renderer.getOpenGroupCount(), 0u);
    EXPECT_EQ(describe(pixelAt(1, 1)), describe(kRed));
}
