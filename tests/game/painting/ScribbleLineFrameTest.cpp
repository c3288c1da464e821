// The colouring-book canvas: the region map made on a worker becomes the brush's pattern, and each stroke
// stays in the area under its first point.
#include "PatternFixture.h"

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "v2.0/ScribbleLineFrameNode.h"

using namespace engine;
using painting::CanvasPixels;
using painting::rgba;

namespace {
// 16 x 16: a vertical line at column 8 between two areas, and a short line in the left area's top.
const std::vector<std::string> kArt = {
    "........#.......", "..###...#.......", "........#.......", "........#.......",
    "........#.......", "........#.......", "........#.......", "........#.......",
    "........#.......", "........#.......", "........#.......", "........#.......",
    "........#.......", "........#.......", "........#.......", "........#.......",
};

// Most tests here start a map with setPattern(), step frames until the listener has recorded an
// end, then stroke and compare the canvas as rows of text. The listener is a member so that all
// helpers see the same record.
class LineFrame : public painting::PatternFixture {
protected:
    void SetUp() override
    {
        PatternFixture::SetUp();
        art = textPicture("art.png", kArt);
        brush = writePicture("brush.png", 4, 4);
    }
    // A 16 x 16 canvas whose canvas picture lies on world (0, 0) to (16, 16), on stage.
    ScribbleLineFrameNode* canvas()
    {
        ScribbleLineFrameNode* node = ScribbleLineFrameNode::create(Size(16, 16));
        EXPECT_NE(node, nullptr);
        // The canvas picture is centred on the node, so this position makes world points and
        // canvas pixels the same numbers.
        node->setPosition(8, 8);
        scene->addChild(node);
        // EXPECT is used in this helper because the ASSERT macros can stand only in functions that
        // return void.
        EXPECT_TRUE(node->useBrush(brush, 0, 1.0f));
        node->useTarget(Color4F(1, 0, 0, 1));
        // The listener has to be in place before setPattern(), because a finished map is reported
        // inside that call.
        node->setDelegate(&listener);
        return node;
    }
    // The record is not emptied here, so this waits for the first end only. A test with a second
    // fill must wait for something else.
    bool ready() { return stepUntil([&] { return !listener.ended.empty(); }); }
    // Canvas pixels painted red, as text rows top first ('P' painted, '.' not).
    static std::vector<std::string> painted(ScribbleLineFrameNode* node)
    {
        // The '?' catches any visible colour other than pure red, such as a blended edge, which
        // would otherwise pass unnoticed.
        return CanvasPixels(node->getCanvas()).rows(16, 16, [](Color4B c) {
            return !c.a ? '.' : c == Color4B(255, 0, 0, 255) ? 'P' : '?';
        });
    }
    static int count(const std::vector<std::string>& rows, char c)
    {
        int n = 0;
        for (const std::string& row : rows) n += int(std::count(row.begin(), row.end(), c));
        return n;
    }

    std::string art, brush;
    painting::LoadRecorder listener;
};
} // namespace

TEST_F(LineFrame, AStrokeStaysInTheAreaUnderItsFirstPoint)
{
    ScribbleLineFrameNode* node = canvas();
    // With true the picture is line art whose map is still to be made; with false it is taken as a
    // finished map.
    ASSERT_TRUE(node->setPattern(art, true, 0));
    ASSERT_TRUE(ready());
    EXPECT_EQ(listener.ended, std::vector<Node*>{node});
    // Progress stops at 15/16 for this 16 x 16 picture. The end is told by the listener's record,
    // not by progress reaching 1.
    EXPECT_FLOAT_EQ(listener.last, 15.0f / 16.0f);

    // The single point picks the area and the two-point call carries on with it, which is why the
    // log below has one pick for two calls.
    node->paint(Vec2(4, 4));                  // the left area
    node->paint(Vec2(4, 4), Vec2(14, 4));     // on across the line into the right area
    const std::vector<std::string> rows = painted(node);
    EXPECT_GT(count(rows, 'P'), 0);
    EXPECT_EQ(count(rows, '?'), 0);
    // Column 8 is the line itself, so neither the line nor the right area may take paint.
    for (int y = 0; y < 16; ++y) EXPECT_EQ(rows[y].substr(8), "........") << "row " << y;
    EXPECT_EQ(threadLog->count("lTouchedColor 10 10 10 255"), 1) << "the left area is found first";
}

TEST_F(LineFrame, AStrokeStartingOnALinePaintsOnlyLines)
{
    ScribbleLineFrameNode* node = canvas();
    ASSERT_TRUE(node->setPattern(art, true, 0));
    ASSERT_TRUE(ready());
    // 8.5 is the middle of pixel column 8. The brush is 4 wide and also covers ground on both
    // sides, which must stay clear.
    node->paint(Vec2(8.5f, 8));
    node->paint(Vec2(8.5f, 8), Vec2(8.5f, 15));
    const std::vector<std::string> rows = painted(node);
    // Both texts run from the top row down, so the same indexes meet the same pixel.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (rows[y][x] == 'P') EXPECT_EQ(kArt[y][x], '#') << x << ", " << y;
    // Without this the loop above would also pass on an empty canvas.
    EXPECT_GT(count(rows, 'P'), 0);
}

TEST_F(LineFrame, WhileTheMapIsMadeStrokesPickTheLineArtAndPaintNothingOnItsGround)
{
    ScribbleLineFrameNode* node = canvas();
    ASSERT_TRUE(node->setPattern(grid("grid.png", 16, 16, 100), true, 0));
    // No frame has been stepped yet, so the map cannot have arrived and the pick reads the art
    // itself. Its ground is transparent, and transparent texels take no paint.
    node->paint(Vec2(4, 4));
    EXPECT_EQ(threadLog->count("lTouchedColor 0 0 0 0"), 1);
    EXPECT_EQ(count(painted(node), 'P'), 0);
    // The early stroke must not keep the map from being completed.
    ASSERT_TRUE(ready());
}

TEST_F(LineFrame, AFinishedMapIsTakenAsItIsAndReportedAtOnce)
{
    ScribbleLineFrameNode* node = canvas();
    // Two areas coloured by hand: 'a' on the left half, 'b' on the right.
    const std::string map = drawnPicture("map.png", 16, 16, [](int x, int) {
        return painting::textPixel(x < 8 ? 'a' : 'b');
    });
    ASSERT_TRUE(node->setPattern(map, false, 0));
    // The end is already recorded although no frame was stepped, so a delegate has to expect the
    // call while setPattern() is still running.
    EXPECT_EQ(listener.ended, std::vector<Node*>{node});
    node->paint(Vec2(12, 3));
    EXPECT_EQ(threadLog->count("lTouchedColor 100 60 20 255"), 1);
    const std::vector<std::string> rows = painted(node);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(rows[y].substr(0, 8), "........") << "row " << y;
    EXPECT_GT(count(rows, 'P'), 0);
}

TEST_F(LineFrame, ATouchOnTheBottomEdgePicksTheBottomRow)
{
    ScribbleLineFrameNode* node = canvas();
    ASSERT_TRUE(node->setPattern(art, true, 0));
    ASSERT_TRUE(ready());
    // Height 0 from the bottom is 16 from the top, one past the last row index 15, so the pick has
    // to be held to row 15.
    node->paint(Vec2(12, 0));
    EXPECT_EQ(threadLog->count("lTouchedColor 15 10 10 255"), 1) << "the right area";
}

TEST_F(LineFrame, ASecondPictureOrTheNodesEndDuringAFillLeavesTheOldFillHarmless)
{
    ScribbleLineFrameNode* node = canvas();
    // The picture is large so that its fill is still running when the next one replaces it.
    ASSERT_TRUE(node->setPattern(grid("big.png", 1024, 768, 5), true, 0));
    Pattern* first = node->getPatternNode();
    ASSERT_TRUE(node->setPattern(art, true, 0));
    // The old pattern leaves the node within the call, but its destruction is waited for over
    // later frames. The raw pointer is therefore looked at before any stepping.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_NE(node->getPatternNode(), first);
    ASSERT_TRUE(stepUntil([&] { return threadLog->count("Pattern::~Pattern()") == 1; }));
    EXPECT_EQ(listener.ended, std::vector<Node*>{node}) << "only the current pattern's end is reported";

    // The node goes while its fill runs.
    ASSERT_TRUE(node->setPattern(grid("big.png", 1024, 768, 5), true, 0));
    node->removeFromParent();
    AutoreleasePool::getInstance()->clear();
    // Three destructors in all: the first large map, the art that replaced it, and the large map
    // whose node was removed.
    ASSERT_TRUE(stepUntil([&] { return threadLog->count("Pattern::~Pattern()") == 3; }));
    // The fill of the removed node must not report to the listener, so the count stays where it
    // was.
    EXPECT_EQ(listener.ended.size(), 1u);
}

TEST_F(LineFrame, DebugModeShowsTheMapAndSavesItOnceMade)
{
    ScribbleLineFrameNode* node = canvas();
    Sprite* outline = Sprite::create(art);
    node->setLineFrame(outline, Vec2::ZERO);
    ASSERT_TRUE(node->setPattern(art, true, 0));
    node->paint(Vec2(4, 4));
    // Debug mode is switched on while the map is still being made, so the file can be read only
    // after ready().
    node->debugPattern(true);
    EXPECT_FALSE(outline->isVisible());
    EXPECT_TRUE(node->getPatternNode()->isVisible());
    ASSERT_TRUE(ready());
    const std::string saved = FileUtils::getInstance()->getWritablePath() + "pattern_debug.png";
    Image* image = Image::createWithImageFile(saved);
    ASSERT_NE(image, nullptr);
    // Column 1 lies in the left area, whose colour in the finished map is 10, 10, 10.
    EXPECT_EQ(drawtest::imagePixel(image, 1, 15), rgba(10, 10, 10, 255));

    node->setLineFrame(nullptr, Vec2::ZERO);
    // With no line frame the call logs a message and carries on, so debug mode does not depend on
    // setLineFrame().
    node->debugPattern(true);
    EXPECT_EQ(threadLog->count("no line frame to hide"), 1);
}

TEST_F(LineFrame, WithoutAPictureNothingIsPainted)
{
    ScribbleLineFrameNode* node = canvas();
    EXPECT_FALSE(node->setPattern("none.png", true, 0));
    EXPECT_EQ(node->getPatternNode(), nullptr);
    // A stroke after the failed load must be harmless, since callers may paint without having
    // looked at the result of setPattern().
    node->paint(Vec2(4, 4));
    EXPECT_EQ(threadLog->count("no pattern set"), 1);
    EXPECT_EQ(count(painted(node), 'P'), 0);
}
