#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine::plist {

// XML property lists to and from Value.
//
// Reading: <dict> -> MAP, <array> -> VECTOR, <string> and <date> -> STRING (the date's text unchanged),
// <integer> -> INTEGER (UNSIGNED above INT_MAX, DOUBLE outside both 32-bit ranges), <real> -> DOUBLE,
// <true/>/<false/> -> BOOLEAN, <data> -> STRING holding the base64-decoded bytes.
// The root may be wrapped in <plist> or stand alone. Anything else (bad XML, unknown element, a <dict> whose
// children are not <key>/value pairs, a number that does not parse, bad base64, no root) is malformed.
//
// Writing: MAP and INT_KEY_MAP -> <dict> (keys sorted), VECTOR -> <array>, STRING -> <string>, or <data> when the
// text cannot be carried by XML (control characters, carriage returns, invalid UTF-8), BOOLEAN -> <true/>/<false/>,
// INTEGER/UNSIGNED -> <integer>, FLOAT/DOUBLE -> <real> with the shortest text that reads back to the same value.
// Null values inside containers are left out.

// Parses a property list. Malformed input gives a null Value and one log line naming `source`.
Value parse(std::string_view text, std::string_view source = "property list");

// Parses without logging: false and the reason in `error` (out is then null) when the input is malformed.
bool tryParse(std::string_view text, Value& out, std::string& error);

// The whole document: XML declaration, DOCTYPE, <plist version="1.0"> around the root value.
std::string serialize(const Value& root);

} // namespace engine::plist
