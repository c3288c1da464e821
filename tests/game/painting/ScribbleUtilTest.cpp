// The painting library's shared operations and the stamper's own program.
#include "PaintingTestSupport.h"

#include <cstdio>

#include "engine/2d/Sprite.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Image.h"
#include "engine/render/Shaders.h"
#include "v2.0/Scribble.h"
#include "v2.0/ScribbleUtil.h"

using namespace engine;

namespace {
// Drains what the tests make (pictures, sprites) and gives them a folder.
class ScribbleLibrary : public painting::PaintingTest {};

// A stamper whose program is built from another fragment text.
class OtherShaderScribble : public Scribble {
public:
    using Scribble::Scribble;
    void install(const char* fragment) { installBrushShader(fragment); }
};
} // namespace

TEST(ScribbleUtil, UniqueNamesAreTheNameFollowedByTheAddress)
{
    int object = 0;
    char expected[64];
    std::snprintf(expected, sizeof expected, "kScribbleShaderName%p", static_cast<void*>(&object));
    EXPECT_EQ(ScribbleUtil::getInstance()->createUniqueGLProgramName("kScribbleShaderName", &object), expected);
    EXPECT_EQ(ScribbleUtil::getInstance(), ScribbleUtil::getInstance());
}

TEST_F(ScribbleLibrary, GetColorReadsThePixelAtColumnXAndRowHeightMinusYClampedIntoThePicture)
{
    // 3 x 2, rows top first: pixel (x, row) = (10 x + 1, 10 row + 2, 7, 200).
    std::vector<std::uint8_t> rgba;
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x) rgba.insert(rgba.end(), {std::uint8_t(10 * x + 1), std::uint8_t(10 * row + 2), 7, 200});
    Image* image = Image::createWithRawData(rgba.data(), rgba.size(), 3, 2, false);
    ASSERT_NE(image, nullptr);
    ScribbleUtil* util = ScribbleUtil::getInstance();
    EXPECT_EQ(util->getColor(image, Vec2(1.7f, 1.5f)), Color4B(11, 2, 7, 200));  // row (int)(2 - 1.5) = 0
    EXPECT_EQ(util->getColor(image, Vec2(2, 0.5f)), Color4B(21, 12, 7, 200));    // row 1
    EXPECT_EQ(util->getColor(image, Vec2(-5, 0)), Color4B(1, 12, 7, 200));       // clamped to column 0, row 1
    EXPECT_EQ(util->getColor(image, Vec2(9, 40)), Color4B(21, 2, 7, 200));       // clamped to column 2, row 0
    EXPECT_EQ(util->getColor(nullptr, Vec2(0, 0)), Color4B(0, 0, 0, 0));
}

TEST_F(ScribbleLibrary, GetColorGivesPixelsWithoutAlphaFullAlpha)
{
    // A JPEG decodes without alpha: three bytes a pixel.
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
    Image* opaque = Image::createWithRawData(rgba.data(), rgba.size(), 4, 4, false);
    ASSERT_TRUE(opaque->saveToFile(folder.path() + "white.jpg"));
    Image* jpeg = Image::createWithImageFile(folder.path() + "white.jpg");
    ASSERT_NE(jpeg, nullptr);
    ASSERT_EQ(jpeg->getPixelFormat(), PixelFormat::RGB888);
    EXPECT_EQ(ScribbleUtil::getInstance()->getColor(jpeg, Vec2(1, 1)).a, 255);
}

TEST(ScribbleUtil, TheClockCountsMilliseconds)
{
    const long first = ScribbleUtil::getInstance()->getCurrentTimeByMicroseconds();
    const long second = ScribbleUtil::getInstance()->getCurrentTimeByMicroseconds();
    EXPECT_GT(first, 1'500'000'000'000L);  // after 2017, in milliseconds
    EXPECT_GE(second, first);
}

TEST_F(ScribbleLibrary, TheStamperProgramIsCachedUnderItsOwnNameAndABrokenOneChangesNothing)
{
    OtherShaderScribble scribble(Sprite::create());
    scribble.setBrushShader();
    const std::string key = ScribbleUtil::getInstance()->createUniqueGLProgramName("kScribbleShaderName", &scribble);
    GLProgramState* state = scribble.getBrush()->getGLProgramState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(key), state->getGLProgram());

    // Uniform values set so far stay: the alpha tests, solid paint and the brush size and texture.
    const std::size_t uniforms = state->getUniformCount();
    const std::uint64_t version = state->getVersion();
    scribble.install("void main() { this is not GLSL }");
    EXPECT_EQ(scribble.getBrush()->getGLProgramState(), state);
    EXPECT_EQ(state->getVersion(), version);
    EXPECT_EQ(state->getUniformCount(), uniforms);

    // Installing the same program again changes nothing either.
    scribble.setBrushShader();
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(key), scribble.getBrush()->getGLProgramState()->getGLProgram());
}
