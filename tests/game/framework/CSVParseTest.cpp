/*
 * Loads small CSV texts from a temporary folder and checks how they are cut into records and
 * fields and how cells are then found by position or by header name. The fixture makes that folder
 * the resource root, so the tests can pass bare file names. Splitting is also tested directly on
 * strings, with no file involved. Failed look-ups are expected to give an empty string or -1.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"
#include "framework/CSVParse.h"

using Fields = std::vector<std::string>;

namespace {
class CSVParseTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path()); }
    void TearDown() override
    {
        // The pool is emptied while the file utilities still exist. Destroying them afterwards
        // keeps this test's folder from staying the resource root.
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::destroyInstance();
    }

    testing_support::TempDir dir;
    testing_support::LogCapture log;
};
} // namespace

TEST_F(CSVParseTest, RecordsEndAtEveryKindOfLineEnd)
{
    const std::vector<Fields> expected = {{"name", "price"}, {"cheese", "3"}, {"ham", "4"}};
    // The fourth text mixes line ends and has blank lines, which must add no rows. The third has
    // no line end after its last record.
    for (const char* text : {"name,price\ncheese,3\nham,4\n", "name,price\r\ncheese,3\r\nham,4\r\n",
                             "name,price\rcheese,3\rham,4", "name,price\r\n\r\ncheese,3\n\nham,4\r"}) {
        dir.write("table.csv", text);
        CSVParse parser;
        ASSERT_TRUE(parser.loadFile("table.csv"));
        ASSERT_EQ(parser.getRowCount(), 3u) << text;
        for (unsigned row = 0; row < 3; ++row)
            for (unsigned column = 0; column < 2; ++column)
                EXPECT_EQ(parser.getData(row, column), expected[row][column]) << text;
    }
}

TEST_F(CSVParseTest, FieldsArePlainOrQuoted)
{
    struct Case { const char* record; Fields fields; };
    // A closing quote ends its field, so "x"y,z gives x and then an empty field, and the y is
    // lost. An unclosed quote gives an empty field followed by the rest, as in a,"bc.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"plain,\"with, comma\",last", {"plain", "with, comma", "last"}},
        {"\"x\"y,z", {"x", "", "z"}},
        {"a,\"bc", {"a", "", "bc"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {" a , b ", {" a ", " b "}},
        {"\"q\"", {"q"}},
        {"\"\"", {""}},
        {"a,\"", {"a", "", ""}},
    };
    CSVParse parser;
    for (const Case& c : cases) EXPECT_EQ(parser.split(c.record), c.fields) << c.record;
    // Either character of the string separates by itself, and the comma is then ordinary text.
    CSVParse semicolons(";|");
    EXPECT_EQ(semicolons.split("a;b|c,d"), (Fields{"a", "b", "c,d"}));
}

TEST_F(CSVParseTest, LookUpsByPositionAndByHeaderName)
{
    dir.write("menu.csv", "name,price\ncheese,3\nham,4,extra\nolive\n");
    engine::RefPtr<CSVParse> parser = CSVParse::create("menu.csv");
    ASSERT_TRUE(parser);
    EXPECT_STREQ(parser->getDatas(1, "price"), "3");
    EXPECT_STREQ(parser->getDatas(2, "name"), "ham");
    EXPECT_STREQ(parser->getDatas(1, "size"), "");
    EXPECT_STREQ(parser->getDatas(3, "price"), "") << "a short row has no such field";
    EXPECT_STREQ(parser->getDatas(9, "name"), "");
    EXPECT_STREQ(parser->getData(2, 2), "extra") << "a row longer than the header";
    EXPECT_STREQ(parser->getData(2, 3), "");
    EXPECT_STREQ(parser->getData(7, 0), "");

    // The name is looked up in the header, but the row must reach that column too. Row 3 holds
    // just "olive", so "price" gives -1, and there is no row 4.
    EXPECT_EQ(parser->findColsData(0, "price"), 1);
    EXPECT_EQ(parser->findColsData(0, "size"), -1);
    EXPECT_EQ(parser->findColsData(2, "price"), 1);
    EXPECT_EQ(parser->findColsData(2, "extra"), -1) << "the header has no name beyond its size";
    EXPECT_EQ(parser->findColsData(3, "price"), -1);
    EXPECT_EQ(parser->findColsData(4, "name"), -1);
}

TEST_F(CSVParseTest, UnreadableFilesGiveNoParser)
{
    EXPECT_FALSE(CSVParse::create("absent.csv"));
    CSVParse parser;
    EXPECT_FALSE(parser.loadFile("absent.csv"));
    EXPECT_STREQ(parser.getData(0, 0), "");
    EXPECT_EQ(parser.findColsData(0, "name"), -1);
    dir.write("empty.csv", "");
    EXPECT_TRUE(parser.loadFile("empty.csv"));
    EXPECT_EQ(parser.getRowCount(), 0u);
}
