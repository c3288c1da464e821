#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Placeholder.h"

namespace assetgen {

// The legend of a line drawing written as text, one character a pixel, rows top first:
//   '#' opaque black line, '.' transparent, '+' black of alpha 254, 'w' opaque white, 'R' 'G' 'B' 'Y' opaque
//   red, green, blue, yellow; 'a'..'e' opaque colours of their own (areas of a template).
// False for a character outside it.
inline constexpr char kDrawingCharacters[] = "#.+wRGBYabcde";
bool drawingPixel(char c, std::array<std::uint8_t, 4>* rgba);

// Reads a drawing table: one row a line, every row as wide as the first (a trailing '\r' is dropped, so are
// empty lines at the end). On a malformed table `error` names the row and column and the result is false.
bool readDrawing(const std::string& table, Picture* out, std::string* error);

} // namespace assetgen
