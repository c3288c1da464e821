/*
 * Checks textures by uploading small arrays of known pixels, drawing them as quads and reading the
 * screen back. The tests cover filtering, orientation, pixel formats, partial updates,
 * premultiplied upload of pictures and the refusal of bad arguments. A rectangle given to drawRect
 * reaches the screen in renderer.render(), so pixels are read after that call. Blending is
 * disabled for the draws, so a pixel read back holds what the shader wrote, alpha included, and
 * not a mix with the background.
 */
#include "RenderTestSupport.h"

#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"

using namespace engine;
using rendertest::describe;
using rendertest::makeTexture;

namespace {
class Textures : public rendertest::RenderTest {
protected:
    // Red channel of the screen's pixels (x0..x0+n-1, y).
    std::vector<int> reds(int x0, int y, int n)
    {
        std::vector<int> out;
        for (int x = x0; x < x0 + n; ++x) out.push_back(pixelAt(x, y).r);
        return out;
    }
};
} // namespace

TEST_F(Textures, NearestAndLinearFilteringOfATwoTexelTextureStretchedToFourPixels)
{
    Texture2D* texture = makeTexture(2, 1, {{0, 0, 0, 255}, {200, 200, 200, 255}});
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isAntialiased());

    // Nearest filtering gives each of the two texels two whole pixels, so no value between 0 and
    // 200 can appear.
    texture->setAliasTexParameters();
    drawRect(Rect(8, 8, 4, 4), Color4B::WHITE, texture, BlendFunc::DISABLE);
    renderer.render();
    EXPECT_EQ(reds(8, 10, 4), (std::vector<int>{0, 0, 200, 200}));

    // Pixel centres sit at texel coordinates -0.25, 0.25, 0.75, 1.25: weights of a quarter exactly.
    texture->setAntiAliasTexParameters();
    drawRect(Rect(8, 8, 4, 4), Color4B::WHITE, texture, BlendFunc::DISABLE);
    renderer.render();
    // The second pixel, at 0.25, takes a quarter of 200, which is 50, and the third takes three
    // quarters, 150. The outer two lie beyond the texel centres and clamp to the edge values 0 and
    // 200.
    EXPECT_EQ(reds(8, 10, 4), (std::vector<int>{0, 50, 150, 200}));
}

TEST_F(Textures, AnUploadedPictureDrawnAsAQuadIsUprightOnTheScreen)
{
    // Rows top first: red on top of blue.
    Texture2D* texture = makeTexture(1, 2, {{255, 0, 0, 255}, {0, 0, 255, 255}});
    texture->setAliasTexParameters();
    drawRect(Rect(8, 8, 8, 8), Color4B::WHITE, texture, BlendFunc::DISABLE);
    renderer.render();
    // glReadPixels counts rows from the bottom.
    EXPECT_EQ(describe(pixelAt(12, 14)), describe(Color4B(255, 0, 0, 255)));
    // The quad covers rows 8 to 15, four for each texel, so row 14 lies in the upper half and row
    // 9 in the lower.
    EXPECT_EQ(describe(pixelAt(12, 9)), describe(Color4B(0, 0, 255, 255)));

    // The capture is upright: its row 0 is the screen's top row.
    Image* capture = context->captureScreen();
    ASSERT_NE(capture, nullptr);
    ASSERT_EQ(capture->getWidth(), kWidth);
    ASSERT_EQ(capture->getHeight(), kHeight);
    auto at = [&](int x, int rowFromTop) {
        // Captured rows are packed without padding at four bytes a pixel, so the offset is (row *
        // width + x) * 4.
        const std::uint8_t* p = capture->getData() + (std::size_t(rowFromTop) * kWidth + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // Row 14 from the bottom is row kHeight - 1 - 14 from the top, so these two checks look at the
    // same screen pixels as the two above.
    EXPECT_EQ(describe(at(12, kHeight - 1 - 14)), describe(Color4B(255, 0, 0, 255)));
    EXPECT_EQ(describe(at(12, kHeight - 1 - 9)), describe(Color4B(0, 0, 255, 255)));
}

TEST_F(Textures, A8AndRGB888UploadsAndSubRectangleUpdates)
{
    const std::uint8_t alpha[4] = {0, 128, 255, 64};
    Texture2D* a8 = Texture2D::createWithData(alpha, sizeof(alpha), PixelFormat::A8, 4, 1);
    ASSERT_NE(a8, nullptr);
    EXPECT_TRUE(a8->hasAlpha());
    a8->setAliasTexParameters();
    // Label text: the colour with the texture's alpha (straight), here written without blending.
    GLProgramState* label = GLProgramState::getOrCreateWithGLProgramName(GLProgram::LABEL);
    drawRect(Rect(0, 0, 4, 1), Color4B(255, 40, 0, 255), a8, BlendFunc::DISABLE, label);
    renderer.render();
    // Texel 1 has alpha 128. The colour stays 255, 40, 0 and is not scaled by that alpha, which
    // shows that the label program writes straight colour.
    EXPECT_EQ(describe(pixelAt(1, 0)), describe(Color4B(255, 40, 0, 128)));
    EXPECT_EQ(describe(pixelAt(3, 0)), describe(Color4B(255, 40, 0, 64)));

    // RGB888 rows of 3 * 3 bytes are not 4-byte aligned.
    const std::uint8_t rgb[9 * 2] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 11, 21, 31, 41, 51, 61, 71, 81, 91};
    Texture2D* rgbTexture = Texture2D::createWithData(rgb, sizeof(rgb), PixelFormat::RGB888, 3, 2);
    ASSERT_NE(rgbTexture, nullptr);
    EXPECT_FALSE(rgbTexture->hasAlpha());
    rgbTexture->setAliasTexParameters();
    const std::uint8_t patch[3] = {255, 254, 253};
    // Replaces the single texel at column 1, row 1. Rows count from the top of the picture, so on
    // the screen it lands in the lower row, y 10.
    ASSERT_TRUE(rgbTexture->updateWithData(patch, 1, 1, 1, 1));
    drawRect(Rect(10, 10, 3, 2), Color4B::WHITE, rgbTexture, BlendFunc::DISABLE);
    renderer.render();
    EXPECT_EQ(describe(pixelAt(12, 11)), describe(Color4B(70, 80, 90, 255)));  // top row, third texel
    EXPECT_EQ(describe(pixelAt(11, 10)), describe(Color4B(255, 254, 253, 255)));  // updated texel (1, 1)
    // This texel starts the second row, at byte 9. With GL's default unpack alignment of 4 the row
    // would be read from byte 12 and come out shifted by one texel.
    EXPECT_EQ(describe(pixelAt(10, 10)), describe(Color4B(11, 21, 31, 255)));
}

TEST_F(Textures, DecodedPicturesAreUploadedPremultiplied)
{
    const std::uint8_t straight[4] = {200, 100, 50, 128};
    Image* image = Image::createWithRawData(straight, 4, 1, 1, false);
    Texture2D* texture = Texture2D::createWithImage(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    drawRect(Rect(0, 0, 2, 2), Color4B::WHITE, texture, BlendFunc::DISABLE);
    renderer.render();
    // Each colour channel is scaled by 128 / 255: 200 becomes 100.4, 100 becomes 50.2 and 50
    // becomes 25.1, stored as 100, 50 and 25. Alpha itself is unchanged.
    EXPECT_EQ(describe(pixelAt(1, 1)), describe(Color4B(100, 50, 25, 128)));
}

TEST_F(Textures, BadSizesDataAndUpdatesAreRefusedWithALogLine)
{
    const std::uint8_t pixels[16] = {};
    // All cases hand over 16 bytes. The one called short data needs 4 * 2 * 4 = 32, so its size is
    // valid and its length is what fails.
    struct Case {
        const char* name;
        int width, height;
        std::size_t length;
    } cases[] = {{"zero width", 0, 4, 16}, {"negative height", 2, -1, 16}, {"huge", 1 << 20, 1, 16}, {"short data", 4, 2, 16}};
    for (const Case& c : cases) {
        rendertest::LogCapture log;
        EXPECT_EQ(Texture2D::createWithData(pixels, c.length, PixelFormat::RGBA8888, c.width, c.height), nullptr) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
    }
    Texture2D* texture = Texture2D::createWithData(pixels, 16, PixelFormat::RGBA8888, 2, 2);
    ASSERT_NE(texture, nullptr);
    rendertest::LogCapture log;
    // Column 1 plus a width of 2 ends at 3, past the 2-texel width. The next call starts left of
    // the texture. Both are turned down whole, with one log line apiece.
    EXPECT_FALSE(texture->updateWithData(pixels, 1, 1, 2, 1));
    EXPECT_FALSE(texture->updateWithData(pixels, -1, 0, 1, 1));
    EXPECT_EQ(log.lines().size(), 2u);
}
