/*
 * Tests the two text parsers of the asset generator: the manifest, which lists the assets to make,
 * and the drawing tables, which spell out pictures by character. Good input is checked field by
 * field. Bad input must yield a false or empty result and a message naming the place, which
 * someone editing those files relies on.
 */
#include <gtest/gtest.h>

#include "Drawing.h"
#include "Manifest.h"

using assetgen::Entry;
using assetgen::parseManifest;
using assetgen::Picture;
using assetgen::readDrawing;

// Covers the kinds picture, sheet, sound and font in one text, along with comments and quoted
// paths holding spaces.
TEST(Manifest, ReadsEveryKindAndQuotedPaths)
{
    std::string error;
    const auto entries = parseManifest("# a comment\n"
                                       "picture content/a.png 20x10 round\n"
                                       "picture \"make1/bowl_jelly powder.png\" 8x8  # spaces need quotes\n"
                                       "sheet loading/loading0 head=4x4 body=6x8\n"
                                       "sound \"vo_pour_ mixture_pan.mp3\"\n"
                                       "font fonts/Chewy.ttf\n"
                                       "picture content/f.png 30x20 frame\n",
                                       &error);
    ASSERT_EQ(error, "");
    // Seven lines give six entries, as the first holds only a comment.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_TRUE(entries[5].frame);
    EXPECT_FALSE(entries[5].round);
    EXPECT_TRUE(entries[0].round);
    EXPECT_EQ(entries[0].width, 20);
    EXPECT_EQ(entries[1].path, "make1/bowl_jelly powder.png");
    EXPECT_EQ(entries[1].line, 3);
    ASSERT_EQ(entries[2].frames.size(), 2u);
    EXPECT_EQ(entries[2].frames[1].name, "body");
    EXPECT_EQ(entries[2].frames[1].height, 8);
    EXPECT_EQ(entries[3].path, "vo_pour_ mixture_pan.mp3");
    EXPECT_EQ(entries[4].kind, Entry::Kind::Font);
}

TEST(Manifest, APictureMayHaveATransparentOpening)
{
    std::string error;
    const auto entries = parseManifest("picture frame.png 300x400 opening=260x380\n"
                                       "picture oval.png 40x30 round opening=40x10\n",
                                       &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(entries.size(), 2u);
    // The opening is given after the size and lies within it: 260x380 fits into 300x400.
    EXPECT_EQ(entries[0].openingWidth, 260);
    EXPECT_EQ(entries[0].openingHeight, 380);
    EXPECT_FALSE(entries[0].round);
    EXPECT_TRUE(entries[1].round);
    EXPECT_EQ(entries[1].openingWidth, 40);
}

TEST(Manifest, AMalformedLineIsNamed)
{
    // Each text breaks one rule: for instance "0x5" has no width, "=4x4" has no frame name,
    // "extra" is left over, and the opening 6x2 is wider than the 5x5 picture.
    const char* bad[] = {"picture a.png", "picture a.png 0x5", "picture a.png 5x5 square", "sheet s", "sheet s =4x4",
                         "sound", "texture t.png", "font f.ttf extra",
                         "picture a.png 5x5 opening=", "picture a.png 5x5 opening=6x2", "picture a.png 5x5 opening=0x2"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_TRUE(parseManifest(std::string("\n") + line + "\n", &error).empty()) << line;
        EXPECT_NE(error.find("manifest line 2"), std::string::npos) << line << ": " << error;
    }
}

TEST(Manifest, ADrawingNamesItsTable)
{
    std::string error;
    const auto entries = parseManifest("drawing content/painting/a.png drawings/a.txt\n"
                                       "drawing \"content/b c.png\" \"drawings/b c.txt\"\n",
                                       &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, Entry::Kind::Drawing);
    EXPECT_EQ(entries[0].path, "content/painting/a.png");
    EXPECT_EQ(entries[0].table, "drawings/a.txt");
    EXPECT_EQ(entries[1].path, "content/b c.png");
    EXPECT_EQ(entries[1].table, "drawings/b c.txt");
    // The first line lacks its table; the second has a word too many, since a drawing takes its
    // size from the table.
    for (const char* line : {"drawing a.png", "drawing a.png t.txt 4x4"}) {
        EXPECT_TRUE(parseManifest(std::string("\n") + line + "\n", &error).empty()) << line;
        EXPECT_NE(error.find("manifest line 2"), std::string::npos) << line << ": " << error;
    }
}

TEST(Drawing, ATableBecomesRgbaRowsTopFirst)
{
    Picture picture;
    std::string error;
    // The text ends one row in "\r\n" and closes with an empty line. Neither may count, so the
    // picture is 3 wide and 2 high rather than 4 by 3.
    ASSERT_TRUE(readDrawing("#.+\r\nwRa\n\n", &picture, &error)) << error;
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    // Two rows of three pixels at four bytes each make 24 bytes, starting with the top row.
    const std::vector<std::uint8_t> expected = {0,   0,   0,   255, 0,  0,  0,  0,   0, 0, 0, 254,
                                                255, 255, 255, 255, 255, 0, 0, 255, 40, 60, 80, 255};
    EXPECT_EQ(picture.rgba, expected);
}

TEST(Drawing, AMalformedTableIsNamedWhereItFails)
{
    struct Case {
        const char* table;
        const char* error;
    };
    // Empty lines are dropped only at the end: "\n\n" is an empty drawing, while the gap in
    // "##\n\n##\n" remains row 2 with width 0. Rows and columns in the messages count from 1.
    const Case cases[] = {
        {"", "an empty drawing"},
        {"\n\n", "an empty drawing"},
        {"##\n#\n", "row 2 is 1 wide, not 2"},
        {"##\n\n##\n", "row 2 is 0 wide, not 2"},
        {"..\n.x\n", "row 2 column 2: unknown character 'x'"},
    };
    for (const Case& c : cases) {
        Picture picture;
        // A marker value: if a failing read wrote to its result, the 7 would be gone.
        picture.width = 7;
        std::string error;
        EXPECT_FALSE(readDrawing(c.table, &picture, &error)) << c.table;
        EXPECT_EQ(error, c.error) << c.table;
        EXPECT_EQ(picture.width, 7) << "left as it was: " << c.table;
    }
}
