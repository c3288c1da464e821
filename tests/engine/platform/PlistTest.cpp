/*
 * Tests the conversion between Value trees and property-list XML in both directions. Values go
 * through serialize and tryParse and are compared with the originals, while handwritten documents
 * and a fixture file check what the reader accepts on its own. Much of it concerns whitespace,
 * number types and exact floating-point values, where a loss would be easy to miss. Malformed
 * input must give a null value, with one log line from parse and an error text from tryParse.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

#include "engine/platform/Plist.h"
#include "engine/platform/LogCapture.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
namespace plist = engine::plist;

namespace {
std::string fixture(const std::string& name)
{
    // Binary mode keeps the line ends of the file as they are.
    std::ifstream in(std::string(PIZZA_ENGINE_TESTS_DIR) + "/platform/plists/" + name, std::ios::binary);
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. A missing file thus
    // records a failure and goes on with an empty string.
    EXPECT_TRUE(in) << name;
    // istreambuf_iterator reads raw characters; istream_iterator would skip the whitespace these
    // fixtures are about.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the value and reads it back. A failed parse is reported with its error text and does not
// end the calling test, which then sees whatever tryParse left in back.
Value roundTrip(const Value& value)
{
    Value back;
    std::string error;
    EXPECT_TRUE(plist::tryParse(plist::serialize(value), back, error)) << error;
    return back;
}
} // namespace

TEST(Plist, RoundTripOfEveryType)
{
    // Seven bytes, with the length given because of the leading zero. They also hold a byte that
    // is not valid UTF-8 and a CR LF pair, which XML would turn into one line feed if written as
    // plain text.
    const std::string binary("\x00\x01\xff\r\n<&", 7);
    ValueMapIntKey byNumber{{10, Value("ten")}, {-2, Value(2)}};
    ValueMap nested{{"list", Value(ValueVector{Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{})})}};
    ValueMap root{
        {"true", Value(true)},
        {"false", Value(false)},
        {"int", Value(-42)},
        {"intMin", Value(INT_MIN)},
        {"bigUnsigned", Value(4000000000u)},
        {"double", Value(0.1)},
        {"float", Value(-7.038531e-26f)},
        {"string", Value("a <b> & \"c\" 'd' \xc3\xa9\xe2\x82\xac")},
        {"spaces", Value("  padded\ttext\n")},
        {"onlySpaces", Value("   ")},
        {"empty", Value("")},
        {"binary", Value(binary)},
        {"nested", Value(nested)},
        {"byNumber", Value(byNumber)},
        {"", Value("empty key")},
        {" ", Value("space key")},
        {"\n\t", Value("line feed and tab key")},
    };

    ValueMap expected = root;
    // What the format cannot tell apart: reals read as doubles (a float as the same float), int-key maps as
    // string-key maps.
    expected.erase("float");
    // The number keys 10 and -2 come back as the strings "10" and "-2".
    expected["byNumber"] = Value(ValueMap{{"10", Value("ten")}, {"-2", Value(2)}});

    Value back = roundTrip(Value(root));
    ASSERT_EQ(back.getType(), Value::Type::MAP);
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        auto it = back.asValueMap().find(key);
        ASSERT_NE(it, back.asValueMap().end());
        EXPECT_EQ(it->second, value) << it->second.getDescription();
    }
    // One more than expected, because "float" was taken out there and is checked on its own below.
    EXPECT_EQ(back.asValueMap().size(), expected.size() + 1);
    EXPECT_EQ(back.asValueMap().at("float").getType(), Value::Type::DOUBLE);
    // The stored double must narrow to the very float that was written.
    EXPECT_EQ(back.asValueMap().at("float").asFloat(), -7.038531e-26f);
    EXPECT_EQ(roundTrip(Value(ValueVector{Value(1.5), Value("x")})), Value(ValueVector{Value(1.5), Value("x")}));
}

TEST(Plist, WritesTheStandardDocumentAndLeavesNullsOut)
{
    // A null map entry disappears along with its key. A null array element disappears too, so the
    // 1 that was second comes back as the first element.
    std::string text = plist::serialize(Value(ValueMap{{"b", Value()}, {"a", Value(ValueVector{Value(), Value(1)})}}));
    // rfind with position 0 can match just at the start, so this tests a prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC", 0), 0u) << text;
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_EQ(text.find("<key>b</key>"), std::string::npos);
    // Whitespace alone is text, as other readers expect it.
    const std::string spaces = plist::serialize(Value(ValueMap{{" ", Value("\t")}}));
    EXPECT_NE(spaces.find("<key> </key>"), std::string::npos) << spaces;
    EXPECT_NE(spaces.find("<string>\t</string>"), std::string::npos) << spaces;
    EXPECT_EQ(plist::parse(text), Value(ValueMap{{"a", Value(ValueVector{Value(1)})}}));
}

TEST(Plist, ReadsEveryElementKind)
{
    const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <!-- a comment -->
    <key>date</key><date>2015-06-01T12:00:00Z</date>
    <key>data</key><data>
        aGVs
        bG8=
    </data>
    <key>unpadded</key><data>aGk</data>
    <key>int</key><integer> +17 </integer>
    <key>big</key><integer>4294967295</integer>
    <key>huge</key><integer>-9000000000</integer>
    <key>real</key><real>-2.5e3</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>str</key><string>a &amp; b</string>
    <key>emptyString</key><string/>
    <key>list</key><array><integer>1</integer><dict/></array>
</dict>
</plist>)";
    Value value = plist::parse(text);
    const ValueMap& map = value.asValueMap();
    // Counted first, so a dropped or extra key shows; ASSERT stops here because at() would throw
    // on a missing one.
    ASSERT_EQ(map.size(), 12u);
    EXPECT_EQ(map.at("date"), Value("2015-06-01T12:00:00Z"));
    // The base64 text is split over two indented lines, so whitespace inside it must be skipped:
    // "aGVs" gives "hel" and "bG8=" gives "lo".
    EXPECT_EQ(map.at("data"), Value("hello"));
    // Three characters without the closing "=" still decode to two bytes.
    EXPECT_EQ(map.at("unpadded"), Value("hi"));
    EXPECT_EQ(map.at("int"), Value(17));
    // Too large for int but within unsigned; the next value, -9000000000, fits neither and becomes
    // a double.
    EXPECT_EQ(map.at("big"), Value(4294967295u));
    EXPECT_EQ(map.at("huge"), Value(-9000000000.0));
    EXPECT_EQ(map.at("real"), Value(-2500.0));
    EXPECT_EQ(map.at("yes"), Value(true));
    EXPECT_EQ(map.at("no"), Value(false));
    EXPECT_EQ(map.at("str"), Value("a & b"));
    EXPECT_EQ(map.at("emptyString"), Value(""));
    EXPECT_EQ(map.at("list"), Value(ValueVector{Value(1), Value(ValueMap{})}));

    // The outer plist element may be left out, and one with nothing inside reads as null.
    EXPECT_EQ(plist::parse("<array><string>bare root</string></array>"), Value(ValueVector{Value("bare root")}));
    EXPECT_TRUE(plist::parse("<plist version=\"1.0\"/>").isNull());
}

// Written by another tool (plists/make-fixtures.py): keys and strings of whitespace alone keep it, and the
// indentation between elements stays out of the values.
TEST(Plist, ReadsWhitespaceAsAnotherWriterWroteIt)
{
    const ValueMap expected{
        {" ", Value("space")},
        {"\t", Value("tab")},
        {"\n\t", Value("line feed and tab")},
        {"", Value("empty")},
        {"strings", Value(ValueVector{Value(" "), Value("\t"), Value("\n\t"), Value("\n"), Value("  x  "), Value("")})},
        {"nested", Value(ValueMap{
                       {"\t", Value(ValueVector{Value(ValueMap{{" ", Value(" ")}}), Value(ValueVector{})})},
                       {"empty", Value(ValueMap{})},
                       {"n", Value(3)},
                   })},
    };
    const Value read = plist::parse(fixture("whitespace.plist"));
    EXPECT_EQ(read, Value(expected)) << read.getDescription();
}

TEST(Plist, WhitespaceAloneInEveryForm)
{
    struct Case { const char* name; const char* text; const char* expected; };
    // In the line-end case, CR LF becomes one line feed and the lone CR another, so three
    // characters read as two. The next two cases hold <string> tags as plain text or comment,
    // which must not be taken for elements.
    const Case cases[] = {
        {"spaces in the tags", "<plist><string > </string ></plist>", " "},
        {"line ends normalised", "<plist><string>\r\n\r</string></plist>", "\n\n"},
        {"character data kept as it is", "<plist><string><![CDATA[<string> </string>]]></string></plist>",
         "<string> </string>"},
        {"markup inside a comment", "<plist><!-- <string> --><string> </string></plist>", " "},
        {"references", "<plist><string>&#32;&#9;</string></plist>", " \t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Value read = plist::parse(c.text);
        EXPECT_EQ(read, Value(c.expected)) << read.getDescription();
    }
    // The whitespace inside key and string is kept, while the line feeds and spaces between the
    // elements are dropped.
    const Value dict = plist::parse("<plist><dict>\n <key>\n </key>\n <string>\t</string>\n</dict></plist>");
    EXPECT_EQ(dict, Value(ValueMap{{"\n ", Value("\t")}})) << dict.getDescription();
    // A malformed document still names the line of its fault after whitespace of several lines.
    Value out;
    std::string error;
    EXPECT_FALSE(plist::tryParse("<plist><array><string>\n\n</string>\n<colour/></array></plist>", out, error));
    EXPECT_NE(error.find("line 4"), std::string::npos) << error;
}

TEST(Plist, MalformedInputGivesNullAndOneLogLine)
{
    struct Case { const char* name; const char* text; };
    // The truncated base64 has five characters: four give three bytes, and the one left over
    // carries 6 bits, too few for a byte.
    const Case cases[] = {
        {"empty", ""},
        {"not xml", "this is not xml"},
        {"unclosed", "<plist><dict><key>a</key><string>x</string>"},
        {"unknown element", "<plist><dict><key>a</key><colour>red</colour></dict></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>"},
        {"bad integer", "<plist><integer>12abc</integer></plist>"},
        {"empty integer", "<plist><integer/></plist>"},
        {"bad real", "<plist><real>1.5.2</real></plist>"},
        {"bad base64", "<plist><data>a*b=</data></plist>"},
        {"truncated base64", "<plist><data>aGVsb</data></plist>"},
        {"nested error", "<plist><array><array><integer>x</integer></array></array></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        EXPECT_TRUE(plist::parse(c.text, "fixture.plist").isNull());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("fixture.plist"), std::string::npos) << log.lines()[0];

        // Starts as 7, so the null check below shows that a failed tryParse clears the value it
        // was handed.
        Value out(7);
        std::string error;
        EXPECT_FALSE(plist::tryParse(c.text, out, error));
        EXPECT_TRUE(out.isNull());
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(log.lines().size(), 1u); // tryParse itself stays quiet
    }
}

// Reals are read back as doubles; every float must still come back as the very same float.
TEST(Plist, FloatsAndDoublesReadBackExactly)
{
    // A fixed seed makes a failing run repeatable.
    std::mt19937 bits(20240601);
    ValueVector floats, doubles;
    const float specialFloats[] = {0.1f, 1.0f / 3.0f, -7.038531e-26f, 16777217.0f, std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::denorm_min(), -0.0f};
    for (float f : specialFloats) floats.push_back(Value(f));
    // Random bit patterns reach tiny, huge and subnormal values alike, which evenly spread numbers
    // would hardly do. Infinities and NaNs are left out, as a NaN does not even equal itself.
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t u = bits();
        float f;
        std::memcpy(&f, &u, sizeof f);
        if (std::isfinite(f)) floats.push_back(Value(f));
        std::uint64_t w = (static_cast<std::uint64_t>(bits()) << 32) | bits();
        double d;
        std::memcpy(&d, &w, sizeof d);
        if (std::isfinite(d)) doubles.push_back(Value(d));
    }
    Value back = roundTrip(Value(ValueVector{Value(floats), Value(doubles)}));
    const ValueVector& floatsBack = back.asValueVector().at(0).asValueVector();
    const ValueVector& doublesBack = back.asValueVector().at(1).asValueVector();
    // The sizes must match before the loops below index both lists together.
    ASSERT_EQ(floatsBack.size(), floats.size());
    ASSERT_EQ(doublesBack.size(), doubles.size());
    // Mismatches are counted and checked once, so a fault does not print thousands of failures.
    int wrong = 0;
    for (std::size_t i = 0; i < floats.size(); ++i) wrong += floatsBack[i].asFloat() != floats[i].asFloat();
    for (std::size_t i = 0; i < doubles.size(); ++i) wrong += doublesBack[i].asDouble() != doubles[i].asDouble();
    EXPECT_EQ(wrong, 0);
    // Index 6 is the -0.0f from specialFloats. It compares equal to 0.0f, so the loop above cannot
    // notice a lost sign.
    EXPECT_TRUE(std::signbit(floatsBack[6].asFloat()));
}
