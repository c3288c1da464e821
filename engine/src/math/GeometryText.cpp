/*
 * Converts points, sizes and rectangles to and from brace-and-comma text. Parsing flattens the
 * text into a list of numbers, so braces and commas act as mere separators and their nesting is
 * not checked.
 */
#include "engine/math/GeometryText.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

namespace {
// Reads the numbers of a brace-and-comma text in order ("{{1,2},{3,4}}" -> 1 2 3 4); stops at the first non-number.
std::vector<float> numbers(const std::string& text, std::size_t wanted)
{
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p && out.size() < wanted) {
        while (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof leaves end at p when it finds no number; without this exit the loop would never
        // advance.
        if (end == p) break;
        out.push_back(v);
        p = end;
    }
    return out;
}
} // namespace

Vec2 PointFromString(const std::string& text)
{
    auto n = numbers(text, 2);
    // Too few numbers give ZERO rather than a partial point: "{5}" yields (0, 0), while "{1,2,3}"
    // yields (1, 2) because reading stops at two.
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size SizeFromString(const std::string& text)
{
    auto n = numbers(text, 2);
    return n.size() == 2 ? Size(n[0], n[1]) : Size::ZERO;
}

Rect RectFromString(const std::string& text)
{
    auto n = numbers(text, 4);
    return n.size() == 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

std::string StringFromPoint(const Vec2& p)
{
    return "{" + Value(p.x).asString() + "," + Value(p.y).asString() + "}";
}

std::string StringFromSize(const Size& s)
{
    return "{" + Value(s.width).asString() + "," + Value(s.height).asString() + "}";
}

std::string StringFromRect(const Rect& r)
{
    // Writes "{{x,y},{w,h}}", the number order RectFromString expects.
    return "{" + StringFromPoint(r.origin) + "," + StringFromSize(r.size) + "}";
}

} // namespace engine
