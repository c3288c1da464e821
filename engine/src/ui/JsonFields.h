#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine::ui {

using Json = nlohmann::ordered_json;

// A problem with a file: where it is ("root.children[2].opacity") and what is wrong.
struct JsonFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Typed, checked access to the members of one JSON object. Absent members give nullopt; a member of the
// wrong kind or out of range throws JsonFormatError naming its place.
class JsonFields {
public:
    JsonFields(const Json& json, std::string where);

    const std::string& where() const { return _where; }
    // The place of a member, or of an element of a list member.
    std::string at(const char* key) const { return _where + "." + key; }
    std::string at(const char* key, std::size_t index) const { return at(key) + "[" + std::to_string(index) + "]"; }
    [[noreturn]] void fail(const char* key, const std::string& what) const;

    bool has(const char* key) const { return member(key) != nullptr; }
    const Json* member(const char* key) const;

    std::optional<std::string> text(const char* key) const;
    std::optional<float> number(const char* key) const;
    std::optional<int> integer(const char* key, int min, int max) const;
    std::optional<bool> boolean(const char* key) const;
    // [x, y]
    std::optional<Vec2> pair(const char* key) const;
    // [r, g, b], each 0..255
    std::optional<Color3B> color(const char* key) const;
    // [x, y, width, height]
    std::optional<Rect> rect(const char* key) const;
    // A list (null when absent).
    const Json* list(const char* key) const;

private:
    const Json& _json;
    std::string _where;
};

} // namespace engine::ui
