/*
 * Draws one translucent quad over a known background for each blend pair and compares the pixel
 * read back with a value worked out by hand. The background is cleared anew for each case, so no
 * result builds on the one before.
 */
#include "RenderTestSupport.h"

#include "engine/render/BlendFunc.h"

using namespace engine;
using rendertest::describe;

namespace {
struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4B expected;
};

class BlendPairs : public rendertest::RenderTest {};
} // namespace

// Source (200, 100, 40, 77) drawn with the colour program over the destination (40, 80, 160, 200).
TEST_F(BlendPairs, EachPairCombinesSourceAndDestinationExactly)
{
    const Color4B source(200, 100, 40, 77);
    const Color4B destination(40, 80, 160, 200);
    // Factors are fractions of 255 and results are rounded. For (ONE, ONE_MINUS_SRC_ALPHA) red is
    // 200 + 40 * (255 - 77) / 255 = 227.9, so 228; for (ZERO, SRC_ALPHA) it is 40 * 77 / 255 =
    // 12.1, so 12.
    const BlendCase cases[] = {
        {"DISABLE", BlendFunc::DISABLE, {200, 100, 40, 77}},
        {"ALPHA_PREMULTIPLIED", BlendFunc::ALPHA_PREMULTIPLIED, {228, 156, 152, 217}},
        {"ALPHA_NON_PREMULTIPLIED", BlendFunc::ALPHA_NON_PREMULTIPLIED, {88, 86, 124, 163}},
        {"ADDITIVE", BlendFunc::ADDITIVE, {100, 110, 172, 223}},
        {"brush 0 replace (ONE, ZERO)", {GL_ONE, GL_ZERO}, {200, 100, 40, 77}},
        {"brush 1 premultiplied (ONE, ONE_MINUS_SRC_ALPHA)", {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {228, 156, 152, 217}},
        {"brush 2 straight (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {88, 86, 124, 163}},
        {"brush 3 mask (ZERO, SRC_ALPHA)", {GL_ZERO, GL_SRC_ALPHA}, {12, 24, 48, 60}},
        {"brush 4 clear (ZERO, ZERO)", {GL_ZERO, GL_ZERO}, {0, 0, 0, 0}},
        {"erase (ZERO, ONE_MINUS_SRC_ALPHA)", {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, {28, 56, 112, 140}},
    };
    for (const BlendCase& c : cases) {
        clearScreen(destination);
        drawRect(Rect(8, 8, 16, 16), source, nullptr, c.blend);
        renderer.render();
        // The quad covers 8 to 23 on both axes, so (12, 12) lies inside it and (2, 2) outside.
        EXPECT_EQ(describe(pixelAt(12, 12)), describe(c.expected)) << c.name;
        EXPECT_EQ(describe(pixelAt(2, 2)), describe(destination)) << c.name << " outside the quad";
    }
}
