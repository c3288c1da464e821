// Pattern brushes: strokes land only on texels of the chosen region colour of a pattern picture.
#include "LineArtSupport.h"

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "v2.0/ScribblePattern.h"
#include "v2.0/ScribblePatternNode.h"
#include "v2.0/ScribbleUtil.h"
#include "v2.0/ScribbleWireframeNode.h"

using namespace engine;
using painting::CanvasPixels;
using painting::describe;
using painting::rgba;

namespace {
const Color4B kAreaA(40, 60, 80, 255);
// Rows top first. 'a' and 'b' two areas; '1' one colour step from a; '2' twenty steps from a; '3' a at alpha
// 128; '.' transparent.
const std::vector<std::string> kPattern = {
    "aaaabbbb",
    "aaaabbbb",
    "a1aabbbb",
    "aa2abbbb",
    "aaa3bbbb",
    "....bbbb",
    "aaaabbbb",
    "aaaabbbb",
};

// Each letter differs from 'a' in one respect. '1' has red 41 against 40, '2' has red 60, and '3'
// changes only the alpha, so a wrong pixel points to the rule that failed.
Color4B patternTexel(char c)
{
    switch (c) {
    case 'a': return kAreaA;
    case 'b': return Color4B(100, 60, 20, 255);
    case '1': return Color4B(41, 60, 80, 255);
    case '2': return Color4B(60, 60, 80, 255);
    case '3': return Color4B(40, 60, 80, 128);
    default: return Color4B(0, 0, 0, 0);
    }
}

// Every texel has its own colour: red grows with the column and green with the row, from 20 to
// 195. A picture shifted or flipped by a single texel is therefore noticed.
Color4B targetTexel(int x, int y) { return Color4B(std::uint8_t(20 + x * 25), std::uint8_t(20 + y * 25), 77, 255); }

// The brush covers the whole canvas in one stamp, so which pixels take paint is decided by the
// pattern alone.
class ScribblePatternPaint : public painting::LineArtTest {
protected:
    void SetUp() override
    {
        LineArtTest::SetUp();
        pattern = picture("pattern.png", 8, 8, [](int x, int y) { return patternTexel(kPattern[y][x]); });
        brush = solid("brush.png", 8, 8, Color4B(255, 255, 255, 255));
    }
    // An 8 x 8 pattern canvas at the origin with the pattern over it and a brush covering it all from (4, 4).
    ScribblePatternNode* canvas()
    {
        auto* node = canvasAtOrigin<ScribblePatternNode>(8, 8);
        EXPECT_TRUE(node->useBrush(brush, 0, 1.0f));
        EXPECT_TRUE(node->setPattern(pattern));
        return node;
    }
    // The canvas as text: 'P' painted with `painted`, 'h' painted at half alpha, '.' untouched.
    static std::vector<std::string> paintedMap(ScribblePatternNode* node, Color4B painted)
    {
        // Paint over a texel of alpha 128 is stored scaled by that alpha. For blue 255 the sum is
        // 255 / 2 + 1 = 128.
        const Color4B half(std::uint8_t(painted.r / 2 + (painted.r ? 1 : 0)), std::uint8_t(painted.g / 2),
                           std::uint8_t(painted.b / 2 + (painted.b ? 1 : 0)), 128);
        return CanvasPixels(node->getCanvas()).rows(8, 8, [painted, half](Color4B c) {
            return c == painted ? 'P' : c == Color4B(0, 0, 0, 0) ? '.' : c == half ? 'h' : '?';
        });
    }

    std::string pattern, brush;
};
} // namespace

TEST_F(ScribblePatternPaint, AFlatPaintLandsOnlyOnTheChosenColourWithinTheTolerance)
{
    struct Case {
        const char* what;
        int tolerance;
        std::vector<std::string> expected;
    };
    // In row 2 the '1' is one step off and passes even at tolerance 0. In row 3 the '2' is 60 - 40
    // = 20 steps off, so it passes only at 20. The '3' in row 4 takes paint at its own half alpha.
    // Scaled by 128 / 255 its colour is about 20, 30, 40, which matches only if the chosen colour
    // is scaled too.
    const Case cases[] = {
        {"tolerance 0 still takes one step; half alpha compares after scaling",
         0, {"PPPP....", "PPPP....", "PPPP....", "PP.P....", "PPPh....", "........", "PPPP....", "PPPP...."}},
        {"tolerance 20 also takes the texel twenty steps away",
         20, {"PPPP....", "PPPP....", "PPPP....", "PPPP....", "PPPh....", "........", "PPPP....", "PPPP...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new canvas for each case keeps the paint of the one before out of the result.
        ScribblePatternNode* node = canvas();
        node->setTolerance(c.tolerance);
        node->setPatternColor(Color4F(kAreaA));
        node->useTarget(Color4F(0, 0, 1, 1));
        node->paint(Vec2(4, 4));
        EXPECT_EQ(paintedMap(node, Color4B(0, 0, 255, 255)), c.expected);
    }
}

TEST_F(ScribblePatternPaint, TransparentPatternTexelsNeverTakePaint)
{
    ScribblePatternNode* node = canvas();
    node->setTolerance(255);  // every colour matches
    // This colour equals the '.' texels exactly, so only the rule about transparency can keep them
    // free of paint.
    node->setPatternColor(Color4F(0, 0, 0, 0));
    node->useTarget(Color4F(1, 0, 0, 1));
    node->paint(Vec2(4, 4));
    const std::vector<std::string> map = paintedMap(node, Color4B(255, 0, 0, 255));
    // Row 5 has four transparent texels on its left, and they stay clear although everything else
    // is painted.
    EXPECT_EQ(map[5], "....PPPP");
    EXPECT_EQ(map[0], "PPPPPPPP");
}

TEST_F(ScribblePatternPaint, ATargetPictureLyingOverThePatternPaintsItsOwnTexels)
{
    const std::string target = picture("target.png", 8, 8, targetTexel);
    ScribblePatternNode* node = canvas();
    // Chooses area 'b', which fills columns 4 to 7 in all rows. That gives the x >= 4 in the check
    // below.
    node->setPatternColor(Color4F(Color4B(100, 60, 20, 255)));
    ASSERT_TRUE(node->useTarget(target));
    node->paint(Vec2(4, 4));
    CanvasPixels pixels(node->getCanvas());
    // The picture counts y from the top and the canvas from the bottom, hence 7 - y.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixels(x, 7 - y), x >= 4 ? describe(targetTexel(x, y)) : rgba(0, 0, 0, 0)) << x << ", " << y;
}

TEST_F(ScribblePatternPaint, APatternSharingTheHeldTextureChangesNothing)
{
    ScribblePattern engineUnderTest(Sprite::create());
    engineUnderTest.setBrushShader();
    Sprite* first = Sprite::create(pattern);
    Sprite* second = Sprite::create(pattern);
    // Two sprites made from one path share the cached texture, and that sharing is what the
    // stamper recognises.
    ASSERT_EQ(first->getTexture(), second->getTexture());
    engineUnderTest.setPattern(first);
    engineUnderTest.setPattern(second);
    EXPECT_EQ(engineUnderTest.getTarget(), first);
    // Smooth sampling would mix colours at a border: between red 40 of 'a' and red 100 of 'b' it
    // could give 70, which belongs to neither area.
    EXPECT_FALSE(first->getTexture()->isAntialiased()) << "region colours are sampled by nearest texel";
}

TEST_F(ScribblePatternPaint, PaintingBeforeAPatternIsSetDoesNothingAndSaysSoOnce)
{
    auto* node = canvasAtOrigin<ScribblePatternNode>(8, 8);
    ASSERT_TRUE(node->useBrush(brush, 0, 1.0f));
    node->useTarget(Color4F(1, 0, 0, 1));
    node->paint(Vec2(4, 4));
    node->paint(Vec2(3, 3), Vec2(6, 6));
    EXPECT_EQ(CanvasPixels(node->getCanvas())(4, 4), rgba(0, 0, 0, 0));
    // Two paint calls, one with a point and one with a line, leave a single message, so a long
    // stroke does not flood the log.
    EXPECT_EQ(log.count("no pattern set"), 1);
}

TEST_F(ScribblePatternPaint, EachCanvasHasItsOwnProgramRemovedWithIt)
{
    auto* node = ScribblePatternNode::create(Size(8, 8));
    ASSERT_NE(node, nullptr);
    // The key must be built while the stamper is alive, because it is derived from it. After the
    // pool is cleared the node may no longer be touched.
    const std::string key = ScribbleUtil::getInstance()->createUniqueGLProgramName("kScribbleShaderName", node->getScribble());
    EXPECT_NE(GLProgramCache::getInstance()->getGLProgram(key), nullptr);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(key), nullptr);
}

TEST_F(ScribblePatternPaint, ASecondPatternReplacesThePixelsAndReleasesTheFirst)
{
    // Both the node and its image are held here, so that clearing the pool destroys neither.
    RefPtr<ScribblePatternNode> node = canvas();
    RefPtr<Image> first = node->getPatternImage();
    ASSERT_TRUE(first);
    // References still waiting in the pool would raise the count. After this only two are left,
    // the node's and the test's.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(drawtest::imagePixel(first.get(), 4, 0), describe(Color4B(100, 60, 20, 255)));
    const std::string other = solid("other.png", 8, 8, Color4B(1, 2, 3, 255));
    ASSERT_TRUE(node->setPattern(other));
    // The node gave up its reference when the new picture was set, leaving only the one held here.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(drawtest::imagePixel(node->getPatternImage(), 4, 0), rgba(1, 2, 3, 255));
    EXPECT_FALSE(node->setPattern(folder.path() + "missing.png"));
    // The failed call must leave the second picture in place, so loading has to succeed before
    // anything is replaced.
    EXPECT_EQ(drawtest::imagePixel(node->getPatternImage(), 4, 0), rgba(1, 2, 3, 255));
}

TEST_F(ScribblePatternPaint, TheWireframeNodePicksTheAreaUnderAPointInTheWireframesSpace)
{
    auto* node = canvasAtOrigin<ScribbleWireframeNode>(8, 8);
    ASSERT_TRUE(node->useBrush(brush, 0, 1.0f));
    ASSERT_TRUE(node->setPattern(pattern));
    node->useTarget(Color4F(0, 1, 0, 1));

    // Without a wireframe a point cannot be turned into a pixel, so the answer is transparent
    // black and a message instead of an area's colour.
    EXPECT_EQ(node->getPatternColor(Vec2(6, 6)), Color4B(0, 0, 0, 0));
    EXPECT_EQ(log.count("no wireframe"), 1);
    node->setPatternColor(Vec2(6, 6));
    node->paint(Vec2(4, 4));
    EXPECT_EQ(CanvasPixels(node->getCanvas())(6, 6), rgba(0, 0, 0, 0)) << "no colour was picked";

    Sprite* wireframe = Sprite::create(pattern);
    node->setWireframe(wireframe, Vec2(0, 0));  // centred on the node's origin, the canvas centre
    EXPECT_EQ(wireframe->getParent(), node);
    // The canvas centre is the world point (4, 4): wireframe point (4, 4) is column 4, row 4.
    EXPECT_EQ(node->getPatternColor(Vec2(6, 6)), Color4B(100, 60, 20, 255));
    // The column is held to 0, and height 5 is row 7 - 5 = 2 from the top, which starts with 'a'.
    // The texel beside it is '1' with red 41, so being one column off would show.
    EXPECT_EQ(node->getPatternColor(Vec2(-50, 5)), kAreaA) << "outside: the nearest edge pixel";
    node->setPatternColor(Vec2(6, 6));
    node->paint(Vec2(4, 4));
    CanvasPixels pixels(node->getCanvas());
    // The same pixel was clear after the first stroke. It takes paint now because the point picked
    // area 'b', while column 1 belongs to the other area.
    EXPECT_EQ(pixels(6, 6), rgba(0, 255, 0, 255));
    EXPECT_EQ(pixels(1, 6), rgba(0, 0, 0, 0));

    // Passing null takes the old wireframe off the node. The sprite can still be asked for its
    // parent because the pool has not been cleared since it was created.
    node->setWireframe(nullptr, Vec2::ZERO);
    EXPECT_EQ(wireframe->getParent(), nullptr);
}
