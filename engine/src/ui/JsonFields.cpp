/*
 * Reads members of a JSON object as checked C++ values. The typed readers look the key up through
 * member(), return an empty optional when it is absent, and otherwise check kind and range before
 * converting. A failed check goes through fail(), which throws with the member's place in front of
 * the message.
 */
#include "JsonFields.h"

#include <cmath>

namespace engine::ui {
namespace {

// Accepts a float without a fraction as well, so 3.0 counts as whole and 2.5 does not.
bool isWholeNumber(const Json& value)
{
    if (value.is_number_integer()) return true;
    return value.is_number_float() && std::floor(value.get<double>()) == value.get<double>();
}

} // namespace

// Only a reference to the JSON is kept, so the value must outlive this object.
JsonFields::JsonFields(const Json& json, std::string where) : _json(json), _where(std::move(where))
{
    // The message uses the member because the parameter has already been moved from.
    if (!_json.is_object()) throw JsonFormatError(_where + ": must be an object");
}

void JsonFields::fail(const char* key, const std::string& what) const
{
    throw JsonFormatError(at(key) + ": " + what);
}

// A member written as null is present, so it yields a pointer and then fails the typed readers'
// checks instead of counting as absent.
const Json* JsonFields::member(const char* key) const
{
    auto it = _json.find(key);
    return it == _json.end() ? nullptr : &*it;
}

std::optional<std::string> JsonFields::text(const char* key) const
{
    const Json* value = member(key);
    if (!value) return std::nullopt;
    if (!value->is_string()) fail(key, "must be a text");
    return value->get<std::string>();
}

std::optional<float> JsonFields::number(const char* key) const
{
    const Json* value = member(key);
    if (!value) return std::nullopt;
    if (!value->is_number()) fail(key, "must be a number");
    const double n = value->get<double>();
    // Checked after narrowing: 1e39 is finite as a double but becomes infinite as a float.
    if (!std::isfinite(float(n))) fail(key, "is out of range");
    return float(n);
}

std::optional<int> JsonFields::integer(const char* key, int min, int max) const
{
    const Json* value = member(key);
    if (!value) return std::nullopt;
    if (!isWholeNumber(*value)) fail(key, "must be a whole number");
    // The range is compared as a double, so a value such as 1e12 is refused before the conversion
    // to int could overflow.
    const double n = value->get<double>();
    if (n < min || n > max) fail(key, "must lie in " + std::to_string(min) + ".." + std::to_string(max));
    return int(n);
}

std::optional<bool> JsonFields::boolean(const char* key) const
{
    const Json* value = member(key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) fail(key, "must be true or false");
    return value->get<bool>();
}

std::optional<Vec2> JsonFields::pair(const char* key) const
{
    const Json* value = member(key);
    if (!value) return std::nullopt;
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number())
        fail(key, "must be a list of two numbers");
    const Vec2 v((*value)[0].get<float>(), (*value)[1].get<float>());
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) fail(key, "is out of range");
    return v;
}

std::optional<Color3B> JsonFields::color(const char* key) const
{
    const Json* value = member(key);
    if (!value) return std::nullopt;
    // The size is tested first and the loop stops at the first bad element, so no index runs past
    // the list and no element is converted before its kind is known.
    bool valid = value->is_array() && value->size() == 3;
    for (std::size_t i = 0; valid && i < 3; ++i)
        valid = isWholeNumber((*value)[i]) && (*value)[i].get<double>() >= 0 && (*value)[i].get<double>() <= 255;
    if (!valid) fail(key, "must be a list of three whole numbers 0..255");
    return Color3B(std::uint8_t((*value)[0].get<int>()), std::uint8_t((*value)[1].get<int>()),
                   std::uint8_t((*value)[2].get<int>()));
}

std::optional<Rect> JsonFields::rect(const char* key) const
{
    const Json* value = member(key);
    if (!value) return std::nullopt;
    bool valid = value->is_array() && value->size() == 4;
    for (std::size_t i = 0; valid && i < 4; ++i)
        valid = (*value)[i].is_number() && std::isfinite((*value)[i].get<float>());
    if (!valid) fail(key, "must be a list of four numbers");
    return Rect((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
                (*value)[3].get<float>());
}

const Json* JsonFields::list(const char* key) const
{
    const Json* value = member(key);
    if (value && !value->is_array()) fail(key, "must be a list");
    return value;
}

} // namespace engine::ui
