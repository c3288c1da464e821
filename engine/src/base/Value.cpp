/*
 * Implements a tagged variant: _type says which member of _field is in use. Scalars sit directly
 * in _field, while strings and containers are heap objects owned by one Value, copied deeply and
 * handed over on move. The as...() readers convert between scalars and strings and fall back to a
 * zero, false or empty result where there is no conversion. The non-const container accessors
 * differ, as they change the Value itself to the requested type.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <sstream>

namespace engine {

const Value Value::Null;

namespace {
// Shared empty containers that the const accessors return by reference when the type does not
// match.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntMap;

// Formats a float/double with the shortest text that reads back to the same value.
template <typename F>
std::string shortestText(F v)
{
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Tries 6 digits first and adds one at a time, so 0.1 stays "0.1" while the double 0.1 + 0.2
    // needs all 17: "0.30000000000000004".
    for (int precision = 6; precision <= std::numeric_limits<F>::max_digits10; ++precision) {
        std::ostringstream out;
        out << std::setprecision(precision) << v;
        std::istringstream in(out.str());
        F back{};
        in >> back;
        if (back == v) return out.str();
    }
    std::ostringstream out;
    out << std::setprecision(std::numeric_limits<F>::max_digits10) << v;
    return out.str();
}

// Matches these spellings exactly, so "False" or " 0" counts as true.
bool stringToBool(const std::string& s)
{
    return !(s.empty() || s == "0" || s == "false" || s == "no" || s == "NO" || s == "FALSE");
}
} // namespace

Value::Value() = default;
Value::Value(bool v) : _type(Type::BOOLEAN) { _field.b = v; }
Value::Value(int v) : _type(Type::INTEGER) { _field.i = v; }
Value::Value(unsigned v) : _type(Type::UNSIGNED) { _field.u = v; }
Value::Value(float v) : _type(Type::FLOAT) { _field.f = v; }
Value::Value(double v) : _type(Type::DOUBLE) { _field.d = v; }
// Null becomes an empty string. Without this overload a string literal would convert to bool and
// pick that constructor.
Value::Value(const char* v) : Value(std::string(v ? v : "")) {}
Value::Value(std::string v) : _type(Type::STRING) { _field.s = new std::string(std::move(v)); }
Value::Value(ValueVector v) : _type(Type::VECTOR) { _field.vec = new ValueVector(std::move(v)); }
Value::Value(ValueMap v) : _type(Type::MAP) { _field.map = new ValueMap(std::move(v)); }
Value::Value(ValueMapIntKey v) : _type(Type::INT_KEY_MAP) { _field.intMap = new ValueMapIntKey(std::move(v)); }
Value::Value(const Value& other) { copyFrom(other); }
// Takes over the pointer and resets the source, so that only one of the two destructors deletes
// the payload.
Value::Value(Value&& other) noexcept : _type(other._type), _field(other._field)
{
    other._type = Type::NONE;
    other._field = {};
}
Value::~Value() { clear(); }

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        // The copy is finished before the old payload is freed. This keeps the Value intact if
        // copying throws, and lets it be assigned from an element inside its own container.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    // Without this check a self-move would free the payload and then adopt the dangling pointer.
    if (this != &other) {
        clear();
        _type = other._type;
        _field = other._field;
        other._type = Type::NONE;
        other._field = {};
    }
    return *this;
}

// Frees the payload according to _type and leaves a null Value, so a second call does nothing.
void Value::clear()
{
    switch (_type) {
    case Type::STRING: delete _field.s; break;
    case Type::VECTOR: delete _field.vec; break;
    case Type::MAP: delete _field.map; break;
    case Type::INT_KEY_MAP: delete _field.intMap; break;
    default: break;
    }
    _type = Type::NONE;
    _field = {};
}

// Overwrites _field without freeing it, so call it only on a Value that owns nothing, as the copy
// constructor does.
void Value::copyFrom(const Value& other)
{
    _type = other._type;
    switch (_type) {
    case Type::STRING: _field.s = new std::string(*other._field.s); break;
    // Copying the container copies each element through Value's copy constructor, so nested data
    // is duplicated too.
    case Type::VECTOR: _field.vec = new ValueVector(*other._field.vec); break;
    case Type::MAP: _field.map = new ValueMap(*other._field.map); break;
    case Type::INT_KEY_MAP: _field.intMap = new ValueMapIntKey(*other._field.intMap); break;
    default: _field = other._field; break;
    }
}

bool Value::operator==(const Value& other) const
{
    // No conversion takes place: integer 1, unsigned 1 and double 1.0 are all unequal to each
    // other.
    if (_type != other._type) return false;
    switch (_type) {
    case Type::NONE: return true;
    case Type::BOOLEAN: return _field.b == other._field.b;
    case Type::INTEGER: return _field.i == other._field.i;
    case Type::UNSIGNED: return _field.u == other._field.u;
    case Type::FLOAT: return _field.f == other._field.f;
    case Type::DOUBLE: return _field.d == other._field.d;
    case Type::STRING: return *_field.s == *other._field.s;
    case Type::VECTOR: return *_field.vec == *other._field.vec;
    case Type::MAP: return *_field.map == *other._field.map;
    case Type::INT_KEY_MAP: return *_field.intMap == *other._field.intMap;
    }
    return false;
}

const char* Value::typeName(Type type)
{
    switch (type) {
    case Type::NONE: return "null";
    case Type::BOOLEAN: return "boolean";
    case Type::INTEGER: return "integer";
    case Type::UNSIGNED: return "unsigned";
    case Type::FLOAT: return "float";
    case Type::DOUBLE: return "double";
    case Type::STRING: return "string";
    case Type::VECTOR: return "vector";
    case Type::MAP: return "map";
    case Type::INT_KEY_MAP: return "intKeyMap";
    }
    return "null";
}

const char* Value::getTypeName() const { return typeName(_type); }

double Value::asDouble() const
{
    switch (_type) {
    case Type::BOOLEAN: return _field.b ? 1.0 : 0.0;
    case Type::INTEGER: return _field.i;
    case Type::UNSIGNED: return _field.u;
    case Type::FLOAT: return _field.f;
    case Type::DOUBLE: return _field.d;
    // Reads the leading number and ignores the rest: "12px" gives 12, and text with no number
    // gives 0.
    case Type::STRING: return std::strtod(_field.s->c_str(), nullptr);
    default: return 0.0;
    }
}

// Floats and strings are read directly as float, which spares text a second rounding through
// double.
float Value::asFloat() const
{
    if (_type == Type::FLOAT) return _field.f;
    if (_type == Type::STRING) return std::strtof(_field.s->c_str(), nullptr);
    return static_cast<float>(asDouble());
}

namespace {
// Converting an out-of-range double to an integer is undefined, so limits are applied first and
// NaN becomes 0. For int, 1e10 gives 2147483647 and 3.9 gives 3; for unsigned, -5.0 gives 0.
template <typename I>
I clampToInt(double v)
{
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (v >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(v);
}
} // namespace

int Value::asInt() const
{
    switch (_type) {
    case Type::INTEGER: return _field.i;
    // Reinterpreted rather than clamped: 4294967295 becomes -1.
    case Type::UNSIGNED: return static_cast<int>(_field.u);
    case Type::STRING: {
        // Parsed as a whole decimal number, so "12.7" gives 12, then limited to the int range:
        // "3000000000" gives 2147483647.
        long long v = std::strtoll(_field.s->c_str(), nullptr, 10);
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        return static_cast<int>(v);
    }
    default: return clampToInt<int>(asDouble());
    }
}

unsigned Value::asUnsignedInt() const
{
    switch (_type) {
    case Type::UNSIGNED: return _field.u;
    // The reverse of asInt(): -1 becomes 4294967295.
    case Type::INTEGER: return static_cast<unsigned>(_field.i);
    // The parsed number is cut to the width of unsigned, not clamped as in asInt().
    case Type::STRING: return static_cast<unsigned>(std::strtoull(_field.s->c_str(), nullptr, 10));
    default: return clampToInt<unsigned>(asDouble());
    }
}

bool Value::asBool() const
{
    switch (_type) {
    case Type::BOOLEAN: return _field.b;
    case Type::INTEGER: return _field.i != 0;
    case Type::UNSIGNED: return _field.u != 0;
    case Type::FLOAT: return _field.f != 0.0f;
    case Type::DOUBLE: return _field.d != 0.0;
    case Type::STRING: return stringToBool(*_field.s);
    // Null and containers are false, even a container with elements.
    default: return false;
    }
}

std::string Value::asString() const
{
    switch (_type) {
    case Type::BOOLEAN: return _field.b ? "true" : "false";
    case Type::INTEGER: return std::to_string(_field.i);
    case Type::UNSIGNED: return std::to_string(_field.u);
    case Type::FLOAT: return shortestText(_field.f);
    case Type::DOUBLE: return shortestText(_field.d);
    case Type::STRING: return *_field.s;
    // Null and containers give empty text; use getDescription() to see their content.
    default: return "";
    }
}

// The const accessors leave the Value unchanged. The reference points into this Value or at a
// shared empty container, so it must not outlive a change to the Value.
const ValueVector& Value::asValueVector() const { return _type == Type::VECTOR ? *_field.vec : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return _type == Type::MAP ? *_field.map : kEmptyMap; }
const ValueMapIntKey& Value::asIntKeyMap() const { return _type == Type::INT_KEY_MAP ? *_field.intMap : kEmptyIntMap; }

ValueVector& Value::asValueVector()
{
    // Replaces any other content: a Value holding 5 loses it and becomes an empty vector, ready to
    // be filled through the reference.
    if (_type != Type::VECTOR) *this = Value(ValueVector{});
    return *_field.vec;
}
ValueMap& Value::asValueMap()
{
    // Existing content of another type is dropped here too, including an int-keyed map.
    if (_type != Type::MAP) *this = Value(ValueMap{});
    return *_field.map;
}
ValueMapIntKey& Value::asIntKeyMap()
{
    if (_type != Type::INT_KEY_MAP) *this = Value(ValueMapIntKey{});
    return *_field.intMap;
}

// Builds readable text by calling itself for nested values, so a vector of 1 and "a" gives [1,
// "a"]. Quotes inside strings are not escaped and map keys are written bare, so the result is for
// people and not for parsing.
std::string Value::getDescription() const
{
    switch (_type) {
    case Type::NONE: return "null";
    case Type::STRING: return "\"" + *_field.s + "\"";
    case Type::VECTOR: {
        std::string out = "[";
        for (std::size_t i = 0; i < _field.vec->size(); ++i) {
            if (i) out += ", ";
            out += (*_field.vec)[i].getDescription();
        }
        return out + "]";
    }
    case Type::MAP: {
        std::string out = "{";
        bool first = true;
        // Entries come in the map's own iteration order.
        for (const auto& [key, value] : *_field.map) {
            if (!first) out += ", ";
            first = false;
            out += key + ": " + value.getDescription();
        }
        return out + "}";
    }
    case Type::INT_KEY_MAP: {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, value] : *_field.intMap) {
            if (!first) out += ", ";
            first = false;
            out += std::to_string(key) + ": " + value.getDescription();
        }
        return out + "}";
    }
    default: return asString();
    }
}

} // namespace engine
