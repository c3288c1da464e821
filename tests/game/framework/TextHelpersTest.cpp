/*
 * Runs tables of inputs and expected results through the text helpers: splitting on a delimiter,
 * reading a braced list, and taking paths apart or joining them. These are plain string checks,
 * with no fixture and no files on disk.
 */
#include <gtest/gtest.h>

#include "framework/FileUtility.h"
#include "framework/FrameWorkHelper.h"

using Pieces = std::vector<std::string>;

TEST(FrameWorkHelper, SplitAppendsEveryPieceBetweenDelimiters)
{
    struct Case { const char* text; const char* delimiter; Pieces pieces; };
    // The delimiter is matched whole, so "::" cuts "a::b:c" once. Empty pieces are kept, and an
    // empty delimiter gives the text back as one piece.
    const Case cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"a,b,", ",", {"a", "b", ""}},
        {"", ",", {""}},
        {"whole", ",", {"whole"}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"abc", "", {"abc"}},
        {"", "", {""}},
    };
    for (const Case& c : cases) {
        // The piece already there must survive, which shows that split appends and does not clear.
        Pieces pieces{"kept"};
        FrameWorkHelper::split(c.text, c.delimiter, pieces);
        Pieces expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(pieces, expected) << '"' << c.text << "\" at \"" << c.delimiter << '"';
    }
}

TEST(FrameWorkHelper, SplitWithFormReadsTheFirstBracedList)
{
    struct Case { const char* text; bool read; Pieces pieces; };
    // A closing brace before the opening one, or a second opening brace, makes the read fail with
    // no pieces. "{}" fails as well, though "{a,}" yields an empty second piece. Spaces are kept.
    const Case cases[] = {
        {"{1,2,3}", true, {"1", "2", "3"}},
        {"x{a, b}y", true, {"a", " b"}},
        {"{a}{b}", true, {"a"}},
        {"{a,}", true, {"a", ""}},
        {"", false, {}},
        {"{}", false, {}},
        {"}{a}", false, {}},
        {"{{a}", false, {}},
        {"{a", false, {}},
        {"a}", false, {}},
        {"a,b", false, {}},
    };
    for (const Case& c : cases) {
        Pieces pieces;
        EXPECT_EQ(FrameWorkHelper::splitWithForm(c.text, pieces), c.read) << c.text;
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(FileUtilityPaths, FileDirectoryIsTheTextBeforeTheLastSlash)
{
    struct Case { const char* path; const char* directory; };
    // A path without a slash comes back whole, and a leading slash that is also the last one is
    // kept, so "/a" gives "/".
    const Case cases[] = {
        {"", ""},
        {"name.png", "name.png"},
        {"a/b", "a"},
        {"/a", "/"},
        {"/", "/"},
        {"/a/b", "/a"},
        {"a/b/c.png", "a/b"},
        {"a/", "a"},
        {"/sd/album/1.jpg", "/sd/album"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileUtility::getFileDirectory(c.path), c.directory) << c.path;
}

TEST(FileUtilityPaths, FilePathJoinsWithOneSlashAtAnyLength)
{
    EXPECT_EQ(FileUtility::get_file_path("dir", "f.png"), "dir/f.png");
    EXPECT_EQ(FileUtility::get_file_path("dir/", "f.png"), "dir/f.png");
    // The slash is added even after an empty folder, so the result is an absolute path.
    EXPECT_EQ(FileUtility::get_file_path("", "f.png"), "/f.png");
    // The joined path has 5000 + 1 + 300 = 5301 characters, so a usual 4096-byte path buffer would
    // cut it short.
    const std::string longFolder(5000, 'd');
    const std::string longName(300, 'n');
    EXPECT_EQ(FileUtility::get_file_path(longFolder, longName), longFolder + "/" + longName);
}
