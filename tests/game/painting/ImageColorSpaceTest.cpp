// Hue, saturation and brightness changes on 8-bit pictures, in integer arithmetic.
#include "LineArtSupport.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "v2.0/ImageColorSpace.h"

using namespace engine;
using RGBA = ImageColorSpace::RGBA;

namespace {
Image* onePixel(RGBA c)
{
    const std::uint8_t p[4] = {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), std::uint8_t(c.a)};
    return Image::createWithRawData(p, 4, 1, 1, false);
}
// Index counts pixels row by row from the first one. The step of 4 bytes holds for RGBA8888 data
// only, so an RGB888 picture must not be passed in.
RGBA pixelOf(const Image* image, int index = 0)
{
    const std::uint8_t* p = image->getData() + index * 4;
    return RGBA{p[0], p[1], p[2], p[3]};
}
// Colours are compared as text so that a failed check prints all four channels.
std::string text(RGBA c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

class ColorSpace : public painting::LineArtTest {
protected:
    ImageColorSpace space;
};
} // namespace

TEST_F(ColorSpace, PixelsFollowTheHueSaturationAndBrightnessSteps)
{
    struct Case {
        RGBA in;
        // Hue is in degrees, saturation and brightness are in percent.
        int hue, saturation, brightness;
        RGBA out;
    };
    // The rows fix the integer rounding as well as the formulas. Saturation works around the
    // middle of the largest and smallest channel: for (200, 100, 50) that is 125, so -100 gives
    // 125 throughout, and 50 moves 200 to 250 and 50 to 0. Brightness percent is scaled to 255 and
    // cut, so 50 becomes 127: 200 + 55 * 127 / 255 gives 227. At alpha 128 that result is scaled
    // once more, 227 * 128 / 255, giving 113.
    const Case cases[] = {
        {{255, 0, 0, 255}, 180, 0, 0, {0, 254, 255, 255}},
        {{255, 0, 0, 255}, 120, 0, 0, {0, 255, 0, 255}},
        {{255, 0, 0, 255}, -30, 0, 0, {255, 0, 127, 255}},
        {{255, 0, 0, 255}, 360, 0, 0, {255, 0, 0, 255}},  // 360 is not wrapped: sector 6 places as sector 0
        {{200, 100, 50, 255}, 0, 50, 0, {250, 84, 0, 255}},
        {{200, 100, 50, 255}, 0, -100, 0, {125, 125, 125, 255}},
        {{200, 100, 50, 255}, 0, 0, 50, {227, 177, 152, 255}},
        {{200, 100, 50, 128}, 0, 0, 50, {113, 88, 76, 128}},  // a half-transparent pixel darkens by its alpha
        {{200, 100, 50, 255}, 0, 0, -50, {101, 51, 26, 255}},
        {{200, 100, 50, 255}, 0, 0, 1, {200, 101, 51, 255}},   // 1 percent scales to 2
        {{200, 100, 50, 255}, 0, 0, -1, {199, 100, 50, 255}},  // -1 percent to -2
        {{128, 128, 128, 255}, 90, 50, 0, {128, 128, 128, 255}},
        {{128, 128, 128, 255}, 90, 50, 50, {191, 191, 191, 255}},  // a grey still follows the brightness
        {{0, 0, 0, 255}, 90, 50, 50, {0, 0, 0, 255}},              // black is left alone
        {{200, 100, 50, 99}, 120, 50, 50, {200, 100, 50, 99}},     // so is alpha below 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.in) + " by " + std::to_string(c.hue) + ", " + std::to_string(c.saturation) + ", " +
                     std::to_string(c.brightness));
        Image* in = onePixel(c.in);
        Image* out = space.imageWithHSB(in, c.hue, c.saturation, c.brightness);
        ASSERT_NE(out, nullptr);
        EXPECT_NE(out, in);
        EXPECT_EQ(text(pixelOf(out)), text(c.out));
        EXPECT_EQ(text(pixelOf(in)), text(c.in)) << "the given picture is not changed";
    }
}

TEST_F(ColorSpace, NoAdjustmentGivesThePictureItselfAndNoPixelsGiveNothing)
{
    Image* in = onePixel({1, 2, 3, 255});
    // The same pointer comes back, not a copy, so a caller that changes the result changes its own
    // picture.
    EXPECT_EQ(space.imageWithHSB(in, 0, 0, 0), in);
    Image empty;
    EXPECT_EQ(space.imageWithHSB(&empty, 10, 0, 0), nullptr);
    EXPECT_EQ(space.imageWithHSB(nullptr, 10, 0, 0), nullptr);
    EXPECT_EQ(space.textureWithHSB(&empty, 10, 0, 0), nullptr);
    // One line for each of the three failed calls, the texture form included. The call without
    // adjustment logs nothing.
    EXPECT_EQ(log.count("Create PixelData error!"), 3);
}

TEST_F(ColorSpace, PicturesWithoutAlphaAreAdjustedAsOpaqueRGBA)
{
    const std::string png = solid("red.png", 3, 2, Color4B(255, 0, 0, 255));
    const std::string jpg = folder.path() + "red.jpg";
    // JPEG stores no alpha, which is how the test gets a three-byte picture. The format check
    // below guards that precondition.
    ASSERT_TRUE(Image::createWithImageFile(png)->saveToFile(jpg));
    Image* rgb = Image::createWithImageFile(jpg);
    ASSERT_EQ(rgb->getPixelFormat(), PixelFormat::RGB888);
    // Full darkening gives exact black, whatever small shifts the lossy JPEG made to the red.
    Image* out = space.imageWithHSB(rgb, 0, 0, -100);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getPixelFormat(), PixelFormat::RGBA8888);
    // Index 5 is the last pixel of the 3 x 2 picture, so the widening from three to four bytes has
    // to be right through to the end.
    EXPECT_EQ(text(pixelOf(out, 5)), text({0, 0, 0, 255}));

    Texture2D* texture = space.textureWithHSB(jpg, 30, 0, 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(space.textureWithHSB(folder.path() + "none.png", 30, 0, 0), nullptr);
}

TEST_F(ColorSpace, TheSampleColourIsTheFirstOpaquePixelOrNone)
{
    const std::string first = picture("first.png", 3, 1, [](int x, int) {
        return x == 0 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255);
    });
    EXPECT_EQ(text(space.getRGBA(first, 0, 0, 0)), text({255, 0, 0, 255})) << "pixel 0 counts";
    EXPECT_EQ(text(space.getRGBA(first, 120, 0, 0)), text({0, 255, 0, 255}));
    // 1 percent scales to 2, so the channels at 0 rise to 2 while red is already at its limit.
    EXPECT_EQ(text(space.getRGBA(first, 0, 0, 1)), text({255, 2, 2, 255}));

    // Alpha 254 does not count as opaque. The empty result also stays all zero, with no brightness
    // added to it.
    const std::string none = picture("none.png", 3, 2, [](int, int) { return Color4B(255, 0, 0, 254); });
    EXPECT_EQ(text(space.getRGBA(none, 0, 0, 50)), text({0, 0, 0, 0}));
    EXPECT_EQ(log.count("no opaque pixel"), 1);
    // A missing file gives the same zero colour as a picture without an opaque pixel; only the log
    // line tells them apart.
    EXPECT_EQ(text(space.getRGBA(folder.path() + "missing.png", 0, 0, 50)), text({0, 0, 0, 0}));
    EXPECT_EQ(log.count("Create PixelData error!"), 1);
}

// These calls name no picture and start from white. White has equal channels, so hue and
// saturation have nothing to act on, and more brightness has no room left. At -50 the result is
// 255 - 127 = 128.
TEST_F(ColorSpace, WhiteChangesOnlyWithANegativeBrightness)
{
    EXPECT_EQ(text(space.getRGBA(0, 0, 0)), text({255, 255, 255, 255}));
    EXPECT_EQ(text(space.getRGBA(120, 80, 50)), text({255, 255, 255, 255}));
    EXPECT_EQ(text(space.getRGBA(0, 0, -50)), text({128, 128, 128, 255}));
}
