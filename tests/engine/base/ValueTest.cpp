/*
 * Checks the variant value type: its type names, its conversions, its text form and its copying.
 * Conversions never fail; a value that does not fit gives zero, false or an empty result.
 */
#include <gtest/gtest.h>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(Value, TypeNames)
{
    struct Case { Value value; const char* name; };
    const Case cases[] = {
        {Value(), "null"}, {Value(true), "boolean"}, {Value(3), "integer"}, {Value(3u), "unsigned"},
        {Value(1.5f), "float"}, {Value(2.5), "double"}, {Value("x"), "string"},
        {Value(ValueVector{}), "vector"}, {Value(ValueMap{}), "map"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.value.getTypeName(), c.name);
}

TEST(Value, Conversions)
{
    struct Case { Value value; bool b; int i; float f; std::string s; };
    // Strings convert by their leading number, so "42abc" gives 42. As booleans the texts "", "0"
    // and "false" are false. The number 0.1 is true even though it truncates to the integer 0.
    const Case cases[] = {
        {Value(), false, 0, 0.0f, ""},
        {Value(true), true, 1, 1.0f, "true"},
        {Value(false), false, 0, 0.0f, "false"},
        {Value(-7), true, -7, -7.0f, "-7"},
        {Value(7u), true, 7, 7.0f, "7"},
        {Value(12.5f), true, 12, 12.5f, "12.5"},
        {Value(0.1), true, 0, 0.1f, "0.1"},
        {Value("42abc"), true, 42, 42.0f, "42abc"},
        {Value(" 3.25"), true, 3, 3.25f, " 3.25"},
        {Value(""), false, 0, 0.0f, ""},
        {Value("false"), false, 0, 0.0f, "false"},
        {Value("0"), false, 0, 0.0f, "0"},
        {Value(ValueVector{Value(1)}), false, 0, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.getDescription());
        EXPECT_EQ(c.value.asBool(), c.b);
        EXPECT_EQ(c.value.asInt(), c.i);
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.f);
        EXPECT_EQ(c.value.asString(), c.s);
    }
}

TEST(Value, FloatTextRoundTripsExactly)
{
    for (float f : {0.1f, 1.0f / 3.0f, 123456.789f, -2.5e-8f}) {
        Value text(Value(f).asString());
        // Compared exactly, so the text must carry enough digits to restore the same float.
        EXPECT_EQ(text.asFloat(), f);
    }
    Value d(1.0 / 3.0);
    EXPECT_EQ(Value(d.asString()).asDouble(), 1.0 / 3.0);
}

TEST(Value, ContainersCopyDeeplyAndCompare)
{
    ValueMap map{{"a", Value(1)}, {"list", Value(ValueVector{Value("x"), Value(2.0)})}};
    Value original(map);
    Value copy = original;
    copy.asValueMap()["a"] = Value(2);
    // The copy owns its own map, so changing "a" to 2 there leaves the original at 1.
    EXPECT_EQ(original.asValueMap().at("a").asInt(), 1);
    EXPECT_NE(copy, original);
    copy.asValueMap()["a"] = Value(1);
    EXPECT_EQ(copy, original);
    // Asking an integer for a map gives an empty one.
    EXPECT_TRUE(Value(5).asValueMap().empty());
    Value moved = std::move(copy);
    // Moving resets the source to null.
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved.asValueMap().size(), 2u);
}
