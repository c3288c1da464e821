// Colouring pages made from plain line art once its region map is ready, and the fill node that shares its
// canvas with a line-frame brush.
#include "PatternFixture.h"

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "v2.0/ColoringLineFrameNode.h"
#include "v2.0/FillNode.h"

using namespace engine;
using painting::CanvasPixels;

namespace {
// 12 x 8: a frame line round the picture's inside and a vertical line, leaving a left and a right area.
const std::vector<std::string> kArt = {
    "............", ".##########.", ".#....#...#.", ".#....#...#.",
    ".#....#...#.", ".#....#...#.", ".##########.", "............",
};

// Holds a small line drawing and a listener that records finished pages. Tests attach the
// listener, set a pattern, and call loaded() before colouring, because the region map is not ready
// at once.
class LineArtPage : public painting::PatternFixture {
protected:
    void SetUp() override
    {
        PatternFixture::SetUp();
        art = textPicture("art.png", kArt);
    }
    // Steps the app until the listener has heard of a finished page. The page's delegate must be
    // set beforehand, or the wait cannot succeed.
    bool loaded() { return stepUntil([&] { return !listener.ended.empty(); }); }
    // Canvas pixels (template rows top first) that hold `colour`, as 'P' rows.
    static std::vector<std::string> painted(MyRenderTexture* canvas, Color4B colour)
    {
        return CanvasPixels(canvas).rows(12, 8, [colour](Color4B c) { return c == colour ? 'P' : '.'; });
    }
    // Turns a template pixel, with rows counted from the top, into the centre of that pixel on a
    // canvas whose y axis points up: at(8, 3) is (8.5, 4.5).
    static Vec2 at(int x, int y) { return Vec2(x + 0.5f, 8 - y - 0.5f); }

    std::string art;
    painting::LoadRecorder listener;
};

// The open pixels between the vertical line at column 6 and the frame at column 10: columns 7 to 9
// of rows 2 to 5.
const std::vector<std::string> kRightArea = {
    "............", "............", ".......PPP..", ".......PPP..",
    ".......PPP..", ".......PPP..", "............", "............",
};
} // namespace

TEST_F(LineArtPage, ATouchBeforeTheMapIsReadyIsNotTakenAndAfterItColoursOneArea)
{
    auto* page = ColoringLineFrameTouchNode::create(art);
    ASSERT_NE(page, nullptr);
    scene->addChild(page);
    page->setDelegate(&listener);
    page->setStartColor(Color4B(0, 0, 255, 255));
    page->setPattern(art, 0);

    // Stands behind the page in the touch order, so its counter tells whether the page let a touch
    // through. The callback counts first and then returns true.
    auto* behind = EventListenerTouchOneByOne::create();
    int heardBehind = 0;
    behind->onTouchBegan = [&](Touch*, Event*) { return ++heardBehind > 0; };
    h().director()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 5);
    h().tap(at(8, 3));
    EXPECT_EQ(heardBehind, 1) << "not taken, so it goes on";

    ASSERT_TRUE(loaded());
    EXPECT_EQ(listener.ended, std::vector<Node*>{page});
    // The same tap as before the map was ready; now it is taken and colours the area around pixel
    // (8, 3).
    h().tap(at(8, 3));
    EXPECT_EQ(heardBehind, 1) << "taken and swallowed";
    EXPECT_EQ(painted(page->getCanvas(), Color4B(0, 0, 255, 255)), kRightArea);
    // A listener with a fixed priority belongs to no node, so it has to be removed by hand.
    h().director()->getEventDispatcher()->removeEventListener(behind);
}

TEST_F(LineArtPage, DebugModeStaysOnAndSavesTheMap)
{
    auto* page = ColoringLineFrameNode::create(art);
    ASSERT_NE(page, nullptr);
    scene->addChild(page);
    page->setDelegate(&listener);
    page->setPattern(art, 0);
    // Switched on while the map is still being made, since the map is saved once it is finished.
    // The later call with false must not undo this.
    page->debugPattern(true);
    page->debugPattern(false);
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(page->getPatternNode()->isVisible());
    Image* saved = Image::createWithImageFile(FileUtils::getInstance()->getWritablePath() + "pattern_debug.png");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(drawtest::imagePixel(saved, 8, 3), painting::rgba(20, 10, 10, 255)) << "the right area, found after the ground and the left area";
}

TEST_F(LineArtPage, OnlyTheCurrentPatternsEndCountsAndAPageWithoutTemplateTakesNoPicture)
{
    auto* page = ColoringLineFrameNode::create(art);
    ASSERT_NE(page, nullptr);
    scene->addChild(page);
    page->setDelegate(&listener);
    // A picture this large gives the first pattern enough work to be replaced before its end is
    // reported.
    page->setPattern(grid("big.png", 1024, 768, 5), 0);
    Pattern* first = page->getPatternNode();
    page->setPattern(art, 0);
    EXPECT_EQ(first->getParent(), nullptr);
    // Waits for the replaced pattern's destructor. Checking the listener earlier would prove
    // little, as a late report from that pattern could still arrive.
    ASSERT_TRUE(stepUntil([&] { return threadLog->count("Pattern::~Pattern()") == 1; }));
    EXPECT_EQ(listener.ended, std::vector<Node*>{page});

    MyRenderTexture* canvas = MyRenderTexture::create(12, 8);
    // A page made from a bare canvas takes its size from the canvas but has no template, so
    // setPattern adds no pattern node and colouring has no area to find.
    auto* bare = ColoringLineFrameNode::createWithCanvas(canvas);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getContentSize(), Size(12, 8));
    bare->setPattern(art, 0);
    EXPECT_EQ(bare->getPatternNode(), nullptr);
    EXPECT_EQ(threadLog->count("no template to show"), 1);
    EXPECT_FALSE(bare->coloring(at(8, 3)));
}

TEST_F(LineArtPage, TheFillNodesTapFillsAndStrokesLandOnOneCanvas)
{
    FillNode* fill = FillNode::create(Size(12, 8));
    ASSERT_NE(fill, nullptr);
    // The canvas is centred on the node, so half its size puts its lower-left corner at the world
    // origin, and points from at() serve for both filling and painting.
    fill->setPosition(6, 4);  // the canvas picture on world (0, 0) to (12, 8)
    scene->addChild(fill);
    fill->setDelegate(&listener);
    ASSERT_TRUE(fill->setPattern(art, true, 0));
    ASSERT_TRUE(loaded());

    // The first area is coloured through the page inside the fill node, with no colour set
    // beforehand; the result is opaque red.
    EXPECT_TRUE(fill->getColoringNode()->coloring(at(8, 3)));
    EXPECT_EQ(painted(fill->getCanvas(), Color4B(255, 0, 0, 255)), kRightArea);

    // The brush and its colour are set before the stroke. The stroke goes into the left area, so
    // the red area on the right must come through unchanged.
    ASSERT_TRUE(fill->useBrush(writePicture("brush.png", 2, 2), 0, 1.0f));
    fill->useTarget(Color4F(0, 1, 0, 1));
    fill->paint(at(3, 3));
    const std::vector<std::string> green = painted(fill->getCanvas(), Color4B(0, 255, 0, 255));
    // Looks at columns 2 and 3 of row 3, next to the point that was painted.
    EXPECT_EQ(green[3].substr(2, 2), "PP");
    EXPECT_EQ(painted(fill->getCanvas(), Color4B(255, 0, 0, 255)), kRightArea) << "the fill is still there";
}

TEST_F(LineArtPage, AFinishedMapReachesTheFillNodesPageAtOnce)
{
    FillNode* fill = FillNode::create(Size(12, 8));
    ASSERT_NE(fill, nullptr);
    fill->setPosition(6, 4);
    scene->addChild(fill);
    // Two flat colours without a line between them: here the colours themselves separate the
    // areas, with the border at column 6.
    const std::string map = drawnPicture("map.png", 12, 8, [](int x, int) { return painting::textPixel(x < 6 ? 'a' : 'b'); });
    ASSERT_TRUE(fill->setPattern(map, false, 0));
    // No wait for loading comes before this call, so it succeeds only if the map was usable as
    // soon as setPattern returned.
    EXPECT_TRUE(fill->getColoringNode()->coloring(at(1, 1)));
    const std::vector<std::string> rows = painted(fill->getCanvas(), Color4B(255, 0, 0, 255));
    // A tap in the left half fills columns 0 to 5 and stops where the map's colour changes.
    EXPECT_EQ(rows[0], "PPPPPP......");
}
