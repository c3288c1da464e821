#pragma once

#include <string>
#include <string_view>

namespace engine::base64 {

// Standard alphabet with '=' padding.
std::string encode(std::string_view bytes);
// Whitespace (space, tab, line feed, carriage return) is ignored and padding is optional; any other character
// outside the alphabet, or a length no encoder produces, gives false.
bool decode(std::string_view text, std::string& out);

} // namespace engine::base64
