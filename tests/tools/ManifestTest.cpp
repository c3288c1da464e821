#include <gtest/gtest.h>

#include "Manifest.h"

using assetgen::Entry;
using assetgen::parseManifest;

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
    EXPECT_EQ(entries[0].openingWidth, 260);
    EXPECT_EQ(entries[0].openingHeight, 380);
    EXPECT_FALSE(entries[0].round);
    EXPECT_TRUE(entries[1].round);
    EXPECT_EQ(entries[1].openingWidth, 40);
}

TEST(Manifest, AMalformedLineIsNamed)
{
    const char* bad[] = {"picture a.png", "picture a.png 0x5", "picture a.png 5x5 square", "sheet s", "sheet s =4x4",
                         "sound", "texture t.png", "font f.ttf extra",
                         "picture a.png 5x5 opening=", "picture a.png 5x5 opening=6x2", "picture a.png 5x5 opening=0x2"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_TRUE(parseManifest(std::string("\n") + line + "\n", &error).empty()) << line;
        EXPECT_NE(error.find("manifest line 2"), std::string::npos) << line << ": " << error;
    }
}
