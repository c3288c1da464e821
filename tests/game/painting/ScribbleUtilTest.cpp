// The painting library's shared operations and the stamper's own program.
#include "PaintingTestSupport.h"

#include <chrono>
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
    using namespace std::chrono;
    const auto epochMillis = [] { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); };
    const long long before = epochMillis();
    const long now = ScribbleUtil::getInstance()->getCurrentTimeByMicroseconds();
    const long long after = epochMillis();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after) << "milliseconds since the epoch, not microseconds";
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

    // Installing again builds a new program under the same key: the brush takes it with the installed values.
    const auto alphaTest = [](const GLProgramState* of) {
        for (const UniformValue& value : of->snapshot()->values)
            if (value.name == internUniformName("f_alpha_value_brush")) return value.floats[0];
        return -1.0f;
    };
    scribble.setBrushAlphaTestValue(0.5f);
    ASSERT_EQ(alphaTest(state), 0.5f);
    scribble.setBrushShader();
    const GLProgramState* again = scribble.getBrush()->getGLProgramState();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->getGLProgram(), state->getGLProgram());
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(key), again->getGLProgram());
    EXPECT_EQ(alphaTest(again), 0.0f);
    EXPECT_EQ(again->getUniformCount(), uniforms);
}
