#pragma once

#include <string>

#include "engine/math/Rect.h"

namespace engine {

// The text forms of points, sizes and rectangles used by property lists: "{x,y}", "{w,h}", "{{x,y},{w,h}}".
// Malformed text gives zero values (never fails).
Vec2 PointFromString(const std::string& text);
Size SizeFromString(const std::string& text);
Rect RectFromString(const std::string& text);
std::string StringFromPoint(const Vec2& point);
std::string StringFromSize(const Size& size);
std::string StringFromRect(const Rect& rect);

} // namespace engine
