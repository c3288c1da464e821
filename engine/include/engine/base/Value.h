#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// A variant of the plain data types that property lists, settings and layouts carry.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, UNSIGNED, FLOAT, DOUBLE, STRING, VECTOR, MAP, INT_KEY_MAP };

    static const Value Null;

    Value();
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(unsigned v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    explicit Value(ValueMapIntKey v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }
    // "null", "boolean", "integer", "unsigned", "float", "double", "string", "vector", "map", "intKeyMap".
    const char* getTypeName() const;
    static const char* typeName(Type type);

    // Conversions: numbers convert between each other; strings parse from their start ("12abc" -> 12,
    // "" -> 0); bools are "true"/"false" as strings and 1/0 as numbers; "false", "0", "" and "no" are false.
    // Containers convert to nothing: 0, false, "".
    bool asBool() const;
    int asInt() const;
    unsigned asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Container access: the stored container, or an empty one for any other type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    // Human-readable dump for logs.
    std::string getDescription() const;

private:
    void clear();
    void copyFrom(const Value& other);

    Type _type = Type::NONE;
    union {
        bool b;
        int i;
        unsigned u;
        float f;
        double d;
        std::string* s;
        ValueVector* vec;
        ValueMap* map;
        ValueMapIntKey* intMap;
    } _field{};
};

} // namespace engine
