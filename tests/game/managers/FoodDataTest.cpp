/*
 * Pins the text form of a shelf slot: seven comma-separated pieces holding index, empty, packed,
 * path, price, selfPrice and type, in that order. Text is parsed into a FoodData and either
 * written back or checked field by field. Input with another number of pieces must leave the reset
 * state that expectReset describes.
 */
#include <gtest/gtest.h>

#include "managers/FoodData.h"

namespace {
void expectReset(const FoodData& d)
{
    EXPECT_EQ(d.index, 0);
    EXPECT_EQ(d.type, 0);
    EXPECT_TRUE(d.empty);
    EXPECT_FALSE(d.packed);
    EXPECT_EQ(d.path, "");
    EXPECT_EQ(d.price, 0.0f);
    EXPECT_EQ(d.selfPrice, 0.0f);
}
} // namespace

TEST(FoodData, TextRoundTrips)
{
    // The comparison is exact, so these texts are already in the writer's own form: 30 without
    // decimals, 12.99 without trailing zeros.
    const char* texts[] = {
        "0,1,0,,0,0,0",
        "0,0,0,content/showcase/pizza5.png,30,12.99,4",
        "-3,0,1,1766712345678.png,0,7.5,-1",
        "2,0,0,content/showcase/pizza1.png,30,9.99,0",
    };
    for (const char* text : texts) EXPECT_EQ(FoodData::convertToFoodData(text).convertToString(), text);

    FoodData showcase = FoodData::convertToFoodData("0,0,0,content/showcase/pizza5.png,30,12.99,4");
    EXPECT_EQ(showcase.type, 4);
    EXPECT_FALSE(showcase.empty);
    EXPECT_FLOAT_EQ(showcase.price, 30.0f);
    EXPECT_FLOAT_EQ(showcase.selfPrice, 12.99f);

    FoodData reset;
    reset.init();
    EXPECT_EQ(reset.convertToString(), "0,1,0,,0,0,0");
}

TEST(FoodData, RejectsAnythingButSevenPieces)
{
    // The last text has a comma inside its path, which makes eight pieces, so a path cannot
    // contain one.
    for (const char* text : {"", "0,1,0,,0,0", "0,1,0,,0,0,0,0", "0,0,0,a,b.png,30,12.99,4"}) {
        SCOPED_TRACE(text);
        expectReset(FoodData::convertToFoodData(text));
    }
}

TEST(FoodData, PiecesReadFromTheirStart)
{
    FoodData d = FoodData::convertToFoodData(" 5,2,x,p.png,12.5abc,abc,-1");
    EXPECT_EQ(d.index, 5);
    EXPECT_TRUE(d.empty) << "2 is not 0";
    EXPECT_FALSE(d.packed) << "x has no digits";
    EXPECT_FLOAT_EQ(d.price, 12.5f);
    EXPECT_EQ(d.selfPrice, 0.0f);
    EXPECT_EQ(d.type, -1);

    // A number stops where its characters stop fitting, even inside what looks like an exponent.
    struct Case {
        const char* text;
        float price, selfPrice;
        int type;
    };
    // In "12.5e" the exponent has no digits, so 12.5 is kept and the rest dropped, while "1e2" is
    // complete and gives 100. Pieces without digits, such as "." or "-", read as 0.
    const Case cases[] = {
        {"0,0,0,p.png,12.5e,7.5e+,3x", 12.5f, 7.5f, 3},
        {"0,0,0,p.png, -.5,1e2,+4", -0.5f, 100.0f, 4},
        {"0,0,0,p.png,.,e5,-", 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FoodData read = FoodData::convertToFoodData(c.text);
        EXPECT_FLOAT_EQ(read.price, c.price);
        EXPECT_FLOAT_EQ(read.selfPrice, c.selfPrice);
        EXPECT_EQ(read.type, c.type);
    }
    EXPECT_EQ(FoodData::convertToFoodData("99999999999,1,0,,0,0,0").index, 2147483647) << "held to the int range";
}
