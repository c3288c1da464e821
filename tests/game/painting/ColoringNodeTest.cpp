// Colouring a template's areas: one area per touch, flat or as a gradient across the area's bounds.
#include "PatternFixture.h"

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/render/GLProgramCache.h"
#include "engine/base/AutoreleasePool.h"
#include "v2.0/ColoringNode.h"
#include "v2.0/ColoringTouchNode.h"
#include "v2.0/ScribbleUtil.h"

using namespace engine;
using painting::CanvasPixels;

namespace {
// 10 x 8, rows top first: white background, black outlines, areas a (a wide band), b (a tall band), c (a
// 3 x 3 square) and d (one pixel).
const std::vector<std::string> kTemplate = {
    "wwwwwwwwww",
    "w########w",
    "w#aaaaaa#w",
    "w########w",
    "w#b#ccc#dw",
    "w#b#ccc##w",
    "w#b#ccc#ww",
    "wwwwwwwwww",
};
const Color4B kBlue(0, 0, 255, 255);

class Coloring : public painting::PatternFixture {
protected:
    // The base SetUp must run first, because it builds the scene and the thread-safe log that
    // page() and the tests use. The pictures are then written anew for each test.
    void SetUp() override
    {
        PatternFixture::SetUp();
        shape = textPicture("template.png", kTemplate);
        outline = textPicture("outline.png", {".........."});
    }
    // A node whose lower-left corner is the world origin, so world points are template points (y up).
    template <typename Node = ColoringNode>
    Node* page()
    {
        Node* node = Node::create(shape, outline);
        EXPECT_NE(node, nullptr);
        if (node) scene->addChild(node);
        return node;
    }
    // World point of the template pixel (x, row y from the top).
    static Vec2 at(int x, int y) { return Vec2(x + 0.5f, 8 - y - 0.5f); }
    // The canvas pixel under template pixel (x, row y).
    static Color4B canvasAt(ColoringNode* node, int x, int y) { return CanvasPixels(node->getCanvas()).at(x, 7 - y); }
    // Template pixels whose canvas pixel is painted (not transparent), as rows of 'P' and '.'.
    static std::vector<std::string> painted(ColoringNode* node)
    {
        // rows() turns the canvas, which is read from the bottom row up, into rows from the top,
        // so the result lines up with kTemplate and can be compared directly with only().
        return CanvasPixels(node->getCanvas()).rows(10, 8, [](Color4B c) { return c.a ? 'P' : '.'; });
    }
    // The expected result of a fill: the template with one area's character turned into 'P' and
    // all else into '.'. A character that the template does not contain, such as '?', gives the
    // picture of an untouched canvas.
    static std::vector<std::string> only(char area)
    {
        std::vector<std::string> rows = kTemplate;
        for (std::string& row : rows)
            for (char& c : row) c = c == area ? 'P' : '.';
        return rows;
    }

    std::string shape, outline;
};
} // namespace

TEST_F(Coloring, AFlatFillPaintsExactlyTheTouchedAreaInTheStartColour)
{
    ColoringNode* node = page();
    ASSERT_NE(node, nullptr);
    node->setStartColor(kBlue);
    EXPECT_TRUE(node->coloring(at(4, 5)));
    EXPECT_EQ(painted(node), only('c'));
    EXPECT_EQ(canvasAt(node, 5, 4), kBlue);

    // Another pixel, but still inside c: the repeat is judged by area, not by touch point.
    EXPECT_FALSE(node->coloring(at(5, 6))) << "the same area twice in a row";
    EXPECT_TRUE(node->coloring(at(2, 4)));
    node->reset();
    EXPECT_TRUE(node->coloring(at(4, 4))) << "back on the first area after another";
    EXPECT_EQ(canvasAt(node, 4, 4), kBlue);
}

TEST_F(Coloring, TouchesOnTheOutlineOrOutsideThePagePaintNothing)
{
    ColoringNode* node = page();
    ASSERT_NE(node, nullptr);
    node->setStartColor(kBlue);
    // An area is painted first, so the refused touches below are also shown to leave existing
    // paint alone.
    ASSERT_TRUE(node->coloring(at(2, 5)));
    EXPECT_FALSE(node->coloring(at(1, 1))) << "the outline after an area paints nothing";
    EXPECT_FALSE(node->coloring(Vec2(-3, 4)));
    EXPECT_FALSE(node->coloring(Vec2(11, 4)));
    EXPECT_EQ(painted(node), only('b'));

    // Without this clear, the blue of area b would still be on the canvas and the comparison with
    // the outline alone would fail.
    node->getCanvas()->clear(0, 0, 0, 0);
    node->drawLineFrame();
    EXPECT_EQ(painted(node), only('#'));
}

// Blue is 200 in both colours, so only red tells how far along the gradient a pixel lies. The
// start alpha of 128 must not reach the canvas: the painted pixels are expected to be opaque.
TEST_F(Coloring, GradientsRunAcrossTheAreaToTheEndColour)
{
    struct Case {
        ColoringNode::ColoringMode mode;
        Vec2 touch;
        std::vector<std::pair<int, int>> increasing;  // template pixels whose red grows in this order
    };
    // The touches lie inside the areas, not at their first pixel, yet red must already grow from
    // the area's edge. H runs left to right, V from the top row down, and P along the diagonal
    // from top left to bottom right.
    const Case cases[] = {
        {ColoringNode::kColorModelSmoothH, at(3, 2), {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}},
        {ColoringNode::kColorModelSmoothV, at(2, 5), {{2, 4}, {2, 5}, {2, 6}}},
        {ColoringNode::kColorModelSmoothP, at(5, 5), {{4, 4}, {5, 5}, {6, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
        // A new page for each case, so paint and colours of the previous mode cannot leak into
        // this one.
        ColoringNode* node = page();
        ASSERT_NE(node, nullptr);
        node->setStartColor(Color4B(0, 0, 200, 128));
        node->setEndColor(Color4B(250, 0, 200, 255));
        node->setColoringMode(c.mode);
        ASSERT_TRUE(node->coloring(c.touch));
        // Starts below 0 so that a first pixel with red 0 still counts as growing.
        int previous = -1;
        for (auto [x, y] : c.increasing) {
            const Color4B got = canvasAt(node, x, y);
            EXPECT_EQ(got.a, 255) << x << ", " << y;
            EXPECT_EQ(got.b, 200) << x << ", " << y;
            EXPECT_GT(int(got.r), previous) << x << ", " << y;
            previous = got.r;
        }
        // The last pixel must come near the end colour's 250. The exact step between pixels is
        // left open.
        EXPECT_GT(previous, 150);
    }
}

// One pixel leaves no distance to spread a gradient over. The result must be the exact start
// colour, not a mix such as the midpoint (145, 165, 185).
TEST_F(Coloring, AOnePixelAreaTakesTheStartColourInEveryGradientMode)
{
    for (auto mode : {ColoringNode::kColorModelSmoothH, ColoringNode::kColorModelSmoothV, ColoringNode::kColorModelSmoothP}) {
        ColoringNode* node = page();
        ASSERT_NE(node, nullptr);
        node->setStartColor(Color4B(40, 80, 120, 255));
        node->setEndColor(Color4B(250, 250, 250, 255));
        node->setColoringMode(mode);
        ASSERT_TRUE(node->coloring(at(8, 4)));
        EXPECT_EQ(canvasAt(node, 8, 4), Color4B(40, 80, 120, 255)) << "mode " << mode;
    }
}

TEST_F(Coloring, TheTouchNodeRefusesTheBackgroundOnlyWhenAskedTo)
{
    auto* node = page<ColoringTouchNode>();
    ASSERT_NE(node, nullptr);
    node->setStartColor(kBlue);
    // Asked before the ignore flag is set: the answer depends on the point, while the flag decides
    // what a tap does with it.
    EXPECT_FALSE(node->insideLineframe(at(0, 3)));
    EXPECT_TRUE(node->insideLineframe(at(4, 5)));

    node->setIgnoreOutOfLineframe(true);
    h().tap(at(0, 3));
    EXPECT_EQ(painted(node), only('?'));
    h().tap(at(4, 5));
    EXPECT_EQ(painted(node), only('c'));

    node->setIgnoreOutOfLineframe(false);
    node->reset();
    h().tap(at(0, 3));
    // The tap was at the left edge in row 3. The corner is blue too because the white border is
    // connected all the way round.
    EXPECT_EQ(canvasAt(node, 0, 0), kBlue) << "the background is an area like any other";
}

TEST_F(Coloring, ThePageOwnsItsProgramAndNeedsATemplate)
{
    // Created without page(), since the scene would hold a further reference and the node would
    // outlive the reset below.
    RefPtr<ColoringNode> node = ColoringNode::create(shape, outline);
    ASSERT_TRUE(node);
    // The key is made from the node's pointer, so it has to be taken while the node is alive. The
    // string is then still usable for the lookup afterwards.
    const std::string key = ScribbleUtil::getInstance()->createUniqueGLProgramName("Coloring.frag", node.get());
    EXPECT_NE(GLProgramCache::getInstance()->getGLProgram(key), nullptr);
    node = nullptr;
    // create() leaves a reference in the autorelease pool. Until the pool is cleared, the node and
    // its program stay alive even though the RefPtr is empty.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(key), nullptr);

    EXPECT_EQ(ColoringNode::create("none.png", outline), nullptr);
    EXPECT_EQ(threadLog->count("no template 'none.png'"), 1);
}
