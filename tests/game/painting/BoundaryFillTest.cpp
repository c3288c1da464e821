// The paint-bucket fill of line art: which pixels a seed floods, where it stops, and its bounds.
#include "LineArtSupport.h"

#include "engine/2d/Sprite.h"
#include "engine/render/Image.h"
#include "v2.0/BoundaryFillNode.h"

using namespace engine;
using painting::textPixel;

namespace {
// Both colours are fully opaque; kBlack is passed as the boundary colour that stops a fill.
const Color4B kFill(255, 0, 0, 255);
const Color4B kBlack(0, 0, 0, 255);

class BoundaryFill : public painting::LineArtTest {
protected:
    BoundaryFillNode* node(const std::vector<std::string>& rows)
    {
        BoundaryFillNode* made = BoundaryFillNode::create(textPicture("art.png", rows));
        EXPECT_NE(made, nullptr);
        return made;
    }
    // The node's copy as text: 'R' for the fill colour, otherwise the character of the picture.
    static std::vector<std::string> text(const BoundaryFillNode* n, const std::vector<std::string>& original)
    {
        // Starts from the original characters, so an untouched pixel keeps its own. A pixel that
        // is neither the fill colour nor its old value becomes '?', which makes a damaged line or
        // a wrong colour visible in the failure text.
        std::vector<std::string> rows = original;
        for (int y = 0; y < int(rows.size()); ++y)
            for (int x = 0; x < int(rows[y].size()); ++x) {
                const Color4B c = n->getPixelColor(x, y);
                const Color4B was = textPixel(original[y][x]);
                if (c == kFill) rows[y][x] = 'R';
                else if (!(c == was)) rows[y][x] = '?';
            }
        return rows;
    }
};
} // namespace

TEST_F(BoundaryFill, ASeedFloodsItsAreaUpToOpaqueBlack)
{
    using painting::packDrawing;
    struct Case {
        const char* what;
        std::string picture;
        int x, y, tolerance;
        std::vector<std::string> expected;
    };
    // The '+' stands for a line pixel of alpha 254, one step short of the opaque boundary.
    const std::string alpha254 = textPicture("alpha254.png", {"..+..", "..+.."});
    // Coordinates count from the top-left pixel. A seed on a line begins at its left neighbour:
    // from (3, 1) the fill starts at (2, 1), while in the thick line the neighbour (2, 0) is line
    // too and nothing is painted. By the same rule a seed at x = 6 in a picture six pixels wide
    // starts at the last column, 5. In the span case the row below is open only from column 3, the
    // last pixel of the span above, so a search that stops one short would miss it.
    const Case cases[] = {
        {"a closed area; the other side of the line stays", packDrawing("closed_areas.png"), 1, 0, 0,
         {"RRRRR#...",
          "R###R#...",
          "R#.#R#...",
          "R###R#..."}},
        {"a seed on a one-pixel line fills the area to its left", packDrawing("one_pixel_line.png"), 3, 1, 0,
         {"RRR#...",
          "RRR#...",
          "RRR#..."}},
        {"a seed on a line whose left neighbour is line paints nothing", textPicture("thick.png", {"..##..", "..##.."}),
         3, 0, 0,
         {"..##..",
          "..##.."}},
        {"a seed just right of the picture fills the area touching the right edge", packDrawing("edge_area.png"), 6,
         1, 0,
         {"..#RRR",
          "..#RRR"}},
        {"an area joined to the span only at the span's right end", packDrawing("span_end.png"), 0, 0, 0,
         {"RRRR#",
          "###RR",
          "..#RR"}},
        {"with tolerance 0 a line of alpha 254 is crossed", alpha254, 0, 0, 0,
         {"RRRRR",
          "RRRRR"}},
        {"with tolerance 1 it stops the fill", alpha254, 0, 0, 1,
         {"RR+..",
          "RR+.."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> picture = painting::pictureRows(c.picture);
        BoundaryFillNode* n = BoundaryFillNode::create(c.picture);
        ASSERT_NE(n, nullptr);
        // The tolerance widens what counts as boundary: alpha 254 differs from 255 by 1, so it is
        // crossed at 0 and stops the fill at 1.
        n->setBoundaryTolerance(c.tolerance);
        n->ScanLineSeedFill(c.x, c.y, kFill, kBlack);
        EXPECT_EQ(text(n, picture), c.expected);
    }
}

TEST_F(BoundaryFill, NewSeedsAreTheRightEndsOfTheValidRunsTakenLastInFirstOut)
{
    BoundaryFillNode* n = node({"..#..#.#", "........"});
    std::vector<std::pair<int, int>> stack;
    // Runs on row 0 between 0 and 7: [0,1], [3,4], [6] and the one pixel at the right end, 7, is a line.
    n->SearchLineNewSeed(stack, 0, 7, 0, kFill, kBlack);
    // Each run gives one seed, at its right end. They are found from left to right, so the one for
    // pixel 6 ends up at the back and would be taken first.
    EXPECT_EQ(stack, (std::vector<std::pair<int, int>>{{1, 0}, {4, 0}, {6, 0}}));
    stack.clear();
    // The search stops at x = 3 although the run goes on to 4, so the seed is the last pixel
    // inside the range and not the true end of the run.
    n->SearchLineNewSeed(stack, 0, 3, 0, kFill, kBlack);  // the run at 3 begins at the right end
    EXPECT_EQ(stack, (std::vector<std::pair<int, int>>{{1, 0}, {3, 0}}));
    stack.clear();
    // No line pixel closes this run, so the seed must come from reaching the end of the range.
    n->SearchLineNewSeed(stack, 0, 7, 1, kFill, kBlack);  // one run reaching the right end
    EXPECT_EQ(stack, (std::vector<std::pair<int, int>>{{7, 1}}));
}

TEST_F(BoundaryFill, TheWorldPointSeedCountsRowsFromTheTop)
{
    // The solid middle row keeps the two open rows apart, so counting rows from the wrong end
    // would fill the top row instead.
    BoundaryFillNode* n = node({"....", "####", "...."});
    ASSERT_NE(n, nullptr);
    n->setPosition(100, 50);  // anchored at its lower-left corner
    // Subtracting the position (100, 50) gives (1.5, 0.5). Height 0 from the bottom of three rows
    // is row 3 - 1 - 0 = 2 from the top.
    n->fill(kFill, Vec2(101.5f, 50.5f));  // node point (1.5, 0.5): the bottom row
    EXPECT_EQ(text(n, {"....", "####", "...."}), (std::vector<std::string>{"....", "####", "RRRR"}));
}

TEST_F(BoundaryFill, TheEightWayFloodMatchesTheScanLineFillOnALargeAreaWithoutDeepCalls)
{
    const int side = 400;
    // A one-pixel square outline from 10 to 389 on both axes, with transparent pixels inside and
    // outside it.
    auto ring = [&](int x, int y) {
        const bool edge = x == 10 || y == 10 || x == side - 11 || y == side - 11;
        return edge ? Color4B(0, 0, 0, 255) : Color4B(0, 0, 0, 0);
    };
    const std::string path = picture("big.png", side, side, ring);
    BoundaryFillNode* scan = BoundaryFillNode::create(path);
    BoundaryFillNode* flood = BoundaryFillNode::create(path);
    ASSERT_TRUE(scan && flood);
    scan->ScanLineSeedFill(200, 200, kFill, kBlack);
    // The area holds well over a hundred thousand pixels, so a flood that called itself once per
    // pixel could exhaust the call stack.
    flood->boundarySeedFill(200, 200, kFill, kBlack);
    int filled = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // An assertion here ends the test at the first difference instead of reporting up to
            // 160,000 of them.
            ASSERT_EQ(scan->getPixelColor(x, y), flood->getPixelColor(x, y)) << x << ", " << y;
            filled += scan->getPixelColor(x, y) == kFill;
        }
    // The inside runs from 11 to 388, which is 400 - 22 = 378 pixels a side. Counting also rules
    // out two fills that agree because neither painted anything.
    EXPECT_EQ(filled, (side - 22) * (side - 22));
}

TEST_F(BoundaryFill, APictureWithoutAlphaIsReadAsRGBAByItsOwnWidth)
{
    // Five pixels wide: a copy indexed as four bytes a pixel of another layout would tear the rows.
    const std::string png = picture("white.png", 5, 3, [](int, int) { return Color4B(255, 255, 255, 255); });
    Image* rgba = Image::createWithImageFile(png);
    ASSERT_NE(rgba, nullptr);
    const std::string jpg = folder.path() + "white.jpg";
    ASSERT_TRUE(rgba->saveToFile(jpg));
    // Confirms the premise: the JPEG has to load with three bytes a pixel, or the conversion would
    // not be exercised.
    ASSERT_EQ(Image::createWithImageFile(jpg)->getPixelFormat(), PixelFormat::RGB888);

    BoundaryFillNode* n = BoundaryFillNode::create(jpg);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getSize(), Size(5, 3));
    // The source has no alpha, so the copy must supply 255. This is the last pixel, where a row of
    // 15 bytes taken for one of 20 would do the most harm.
    EXPECT_EQ(n->getPixelColor(4, 2).a, 255);
    n->ScanLineSeedFill(2, 1, kFill, kBlack);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(n->getPixelColor(x, y), kFill) << x << ", " << y;
}

TEST_F(BoundaryFill, PixelsOutsideThePictureAreNeverTouched)
{
    BoundaryFillNode* n = node({"..", ".."});
    ASSERT_NE(n, nullptr);
    // One position just past each of the four sides.
    for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}}) {
        EXPECT_FALSE(n->checkBounds(x, y));
        EXPECT_EQ(n->getPixelColor(x, y), Color4B(0, 0, 0, 0));
        n->setPixelColor(x, y, kFill);
        // Moved far away on purpose: a scan-line seed exactly one pixel right of the picture is
        // valid and fills from the last column.
        n->ScanLineSeedFill(x + 100, y - 100, kFill, kBlack);
        n->boundarySeedFill(x, y, kFill, kBlack);
    }
    // These coordinates are far beyond the int range, and the fill must still leave the picture
    // unchanged.
    n->fill(kFill, Vec2(1e30f, -1e30f));
    EXPECT_EQ(text(n, {"..", ".."}), (std::vector<std::string>{"..", ".."}));
}

TEST_F(BoundaryFill, TheScreenChangesOnlyWhenTheCopyIsUploaded)
{
    BoundaryFillNode* n = node({"....", "....", "....", "...."});
    ASSERT_NE(n, nullptr);
    // At the origin the picture covers screen pixels (0, 0) to (3, 3).
    n->ScanLineSeedFill(0, 0, kFill, kBlack);
    // Drawn before the upload, so the screen must still show the transparent original although the
    // copy is already filled.
    drawNode(n);
    EXPECT_EQ(pixel(1, 1), painting::rgba(0, 0, 0, 0));
    n->updateImage();
    drawNode(n);
    EXPECT_EQ(pixel(1, 1), painting::rgba(255, 0, 0, 255));
}

TEST_F(BoundaryFill, AMissingPictureMakesNoNode)
{
    EXPECT_EQ(BoundaryFillNode::create(folder.path() + "none.png"), nullptr);
    // The failure is reported once, with the full path, besides the null result.
    EXPECT_EQ(log.count("missing asset: " + folder.path() + "none.png"), 1);
}
