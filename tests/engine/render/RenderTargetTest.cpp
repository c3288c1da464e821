/*
 * Draws into off-screen targets between begin and end, then checks them by reading their bytes
 * back or by showing their texture on the screen. Drawing into a target is queued like any other,
 * so its picture exists once renderer.render() has run, while clearNow takes effect at once. Row 0
 * of a target's bytes is its bottom row, as is usual in GL, so the picture has to be flipped to
 * stand upright in a top-first image.
 */
#include "RenderTestSupport.h"

#include "engine/render/Clipping.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"

using namespace engine;
using rendertest::describe;
using rendertest::makeQuad;

namespace {
const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};

class RenderTargets : public rendertest::RenderTest {
protected:
    // A 16 x 16 target: red in its lower half (world y 0..8), blue in its upper half.
    RenderTarget* makeRedBelowBlue(projection::Kind kind = projection::Kind::Orthographic)
    {
        // The picture is only queued here; it exists after the caller's next renderer.render().
        RenderTarget* target = RenderTarget::create(16, 16);
        target->setProjectionKind(kind);
        target->begin(&renderer);
        target->clear(&renderer, Color4F(0, 0, 0, 0));
        drawRect(Rect(0, 0, 16, 8), kRed, nullptr, BlendFunc::DISABLE);
        drawRect(Rect(0, 8, 16, 8), kBlue, nullptr, BlendFunc::DISABLE);
        target->end(&renderer);
        return target;
    }
    static Color4B at(const std::vector<std::uint8_t>& rgba, int width, int x, int row)
    {
        // Four bytes per pixel, with rows counted in the buffer's own order: at width 16 the pixel
        // (0, 8) starts at byte 512.
        const std::uint8_t* p = rgba.data() + (std::size_t(row) * width + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    }
};
} // namespace

TEST_F(RenderTargets, ReadBackRowsAreBottomUpAndNewImageTurnsThemUpright)
{
    // Both projections have to map one world unit to one pixel, or the edge between rows 7 and 8
    // would move.
    for (projection::Kind kind : {projection::Kind::Orthographic, projection::Kind::Perspective}) {
        RenderTarget* target = makeRedBelowBlue(kind);
        renderer.render();
        std::vector<std::uint8_t> rows(16 * 16 * 4);
        ASSERT_TRUE(target->readPixels(rows.data()));
        EXPECT_EQ(describe(at(rows, 16, 0, 0)), describe(kRed));
        EXPECT_EQ(describe(at(rows, 16, 15, 7)), describe(kRed));
        EXPECT_EQ(describe(at(rows, 16, 0, 8)), describe(kBlue));

        Image* upright = target->newImage();
        ASSERT_NE(upright, nullptr);
        EXPECT_TRUE(upright->isPremultipliedAlpha());
        std::vector<std::uint8_t> top(upright->getData(), upright->getData() + upright->getDataLen());
        EXPECT_EQ(describe(at(top, 16, 0, 0)), describe(kBlue));
        EXPECT_EQ(describe(at(top, 16, 0, 15)), describe(kRed));
        Image* raw = target->newImage(false);
        EXPECT_EQ(raw->getData()[0], 255);  // red first: bottom-up
    }
}

TEST_F(RenderTargets, AQuadShowingTheTargetIsUpsideDownUnlessItsTexCoordsAreFlipped)
{
    RenderTarget* target = makeRedBelowBlue();
    // Plain tex coords (v = 0 at the top corner).
    Quad plain = makeQuad(Rect(0, 0, 16, 16), Color4B::WHITE);
    // The target's own drawing was queued earlier, so a single render fills the texture before
    // these quads sample it.
    renderer.addQuads(0, DrawState{target->getTexture(), nullptr, BlendFunc::DISABLE}, &plain, 1);
    // Here v runs from 1 at the top to 0 at the bottom, so the top edge samples the target's last
    // row, which is blue.
    Quad flipped = makeQuad(Rect(20, 0, 16, 16), Color4B::WHITE, 0, 1, 1, 0);
    renderer.addQuads(0, DrawState{target->getTexture(), nullptr, BlendFunc::DISABLE}, &flipped, 1);
    renderer.render();
    EXPECT_EQ(describe(pixelAt(4, 12)), describe(kRed));   // upside down: red on top
    EXPECT_EQ(describe(pixelAt(4, 3)), describe(kBlue));
    EXPECT_EQ(describe(pixelAt(24, 12)), describe(kBlue));  // flipped: upright
    EXPECT_EQ(describe(pixelAt(24, 3)), describe(kRed));
}

TEST_F(RenderTargets, GroupsNestAndRestoreTheOuterFramebufferViewportProjectionAndScissor)
{
    RenderTarget* outer = RenderTarget::create(32, 32);
    RenderTarget* inner = RenderTarget::create(8, 8);
    // The screen is clipped to its left half; targets start unclipped.
    pushScissorClip(&renderer, 0, Rect(0, 0, 32, kHeight));
    outer->begin(&renderer);
    outer->clear(&renderer, Color4F(0, 1, 0, 1));
    inner->begin(&renderer);
    inner->clear(&renderer, Color4F(1, 0, 0, 1));
    inner->end(&renderer);
    // Placed in the outer target's coordinates: it covers x and y from 24 up to 32, so (31, 31)
    // turns red and (23, 23) still shows the clear colour.
    Quad innerPicture = makeQuad(Rect(24, 24, 8, 8), Color4B::WHITE);
    renderer.addQuads(0, DrawState{inner->getTexture(), nullptr, BlendFunc::DISABLE}, &innerPicture, 1);
    outer->end(&renderer);
    // Queued after the outer group has ended, so it must land on the screen, with the screen's
    // scissor in force again.
    drawRect(Rect(0, 0, kWidth, kHeight), kBlue, nullptr, BlendFunc::DISABLE);
    popScissorClip(&renderer, 0);
    renderer.render();

    // The clip ends at x = 32: column 31 is the last one painted, and column 32 keeps the
    // transparent start colour.
    EXPECT_EQ(describe(pixelAt(31, 20)), describe(kBlue));  // screen quad clipped by the screen's scissor
    EXPECT_EQ(pixelAt(32, 20).a, 0);
    std::vector<std::uint8_t> pixels(32 * 32 * 4);
    outer->readPixels(pixels.data());
    EXPECT_EQ(describe(at(pixels, 32, 0, 0)), describe(Color4B(0, 255, 0, 255)));  // outer cleared, not clipped
    EXPECT_EQ(describe(at(pixels, 32, 31, 31)), describe(kRed));                    // inner drawn in the outer
    EXPECT_EQ(describe(at(pixels, 32, 23, 23)), describe(Color4B(0, 255, 0, 255)));
}

TEST_F(RenderTargets, BadSizesAndFormatsFailWithALogLine)
{
    // The huge case asks for 2^40 pixels, whose byte count does not fit in 32 bits. In each case
    // create returns null and logs exactly one line.
    struct Case {
        const char* name;
        int width, height;
        PixelFormat format;
    } cases[] = {{"zero", 0, 16, PixelFormat::RGBA8888},
                 {"negative", 16, -4, PixelFormat::RGBA8888},
                 {"huge", 1 << 20, 1 << 20, PixelFormat::RGBA8888},
                 {"alpha only", 16, 16, PixelFormat::A8}};
    for (const Case& c : cases) {
        rendertest::LogCapture log;
        EXPECT_EQ(RenderTarget::create(c.width, c.height, c.format), nullptr) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
    }
}

TEST_F(RenderTargets, OtherFormatsAndDepthStencilTargetsWork)
{
    for (PixelFormat format : {PixelFormat::RGB888, PixelFormat::RGB565, PixelFormat::RGBA4444}) {
        RenderTarget* target = RenderTarget::create(4, 4, format, true);
        ASSERT_NE(target, nullptr) << pixelFormatName(format);
        EXPECT_TRUE(target->hasDepthStencil());
        EXPECT_EQ(target->getTexture()->getPixelFormat(), format);
        target->begin(&renderer);
        drawRect(Rect(0, 0, 4, 4), kRed, nullptr, BlendFunc::DISABLE);
        target->end(&renderer);
        renderer.render();
        // Reading back gives four bytes per pixel whatever the target's own format.
        std::vector<std::uint8_t> pixels(4 * 4 * 4);
        target->readPixels(pixels.data());
        // Only full and zero channels are compared, as these survive storage in 4, 5 or 6 bits
        // exactly; a middle value could be rounded.
        EXPECT_EQ(pixels[0], 255) << pixelFormatName(format);
        EXPECT_EQ(pixels[2], 0) << pixelFormatName(format);
    }
}

TEST_F(RenderTargets, ANewTargetIsTransparentAndClearNowClearsAtOnce)
{
    RenderTarget* target = RenderTarget::create(5, 3);
    // Filled with 7 so that a read which wrote nothing would count no transparent pixels and fail.
    std::vector<std::uint8_t> pixels(5 * 3 * 4, 7);
    target->readPixels(pixels.data());
    EXPECT_EQ(countTransparentPixels(pixels.data(), 15), 15u);
    // No render() follows, so the next read must already see opaque white.
    target->clearNow(Color4F(1, 1, 1, 1));
    target->readPixels(pixels.data());
    EXPECT_EQ(countTransparentPixels(pixels.data(), 15), 0u);
}
