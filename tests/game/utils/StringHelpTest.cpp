/*
 * Checks how StringHelp::split cuts text at a delimiter, and that SingleTon keeps one shared
 * instance per type.
 */
#include <gtest/gtest.h>

#include "Depends/Extension/SingleTon.h"
#include "Depends/Extension/StringHelp.h"

using Pieces = std::vector<std::string>;

TEST(StringHelp, SplitKeepsEmptyPieces)
{
    struct Case { const char* text; const char* delimiter; Pieces pieces; };
    // The delimiter is matched as a whole, so "::" does not cut "a:b", and one at the end leaves
    // an empty last piece.
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b", ""}},
        {"", ",", {""}},
        {"whole", ",", {"whole"}},
        {"255,128,0,255", ",", {"255", "128", "0", "255"}},
        {"a::b", "::", {"a", "b"}},
        {"a:b", "::", {"a:b"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(StringHelp::split(c.text, c.delimiter), c.pieces) << c.text;
}

namespace {
struct Counter : SingleTon<Counter> { int value = 0; };
} // namespace

TEST(SingleTon, OneInstancePerType)
{
    // Both spellings reach the same object, so the value set through one is read through the
    // other.
    EXPECT_EQ(SingleTon<Counter>::getInstance(), Counter::getInstance());
    Counter::getInstance()->value = 3;
    EXPECT_EQ(SingleTon<Counter>::getInstance()->value, 3);
}
