#include "managers/FoodData.h"

#include <sstream>

#include "Depends/Extension/StringHelp.h"
#include "engine/base/Log.h"

void FoodData::init() { *this = FoodData(); }

void FoodData::display() const
{
    engine::log("index: %d", index);
    engine::log("type: %d", type);
    engine::log("empty: %d", empty ? 1 : 0);
    engine::log("packed: %d", packed ? 1 : 0);
    engine::log("path: %s", path.c_str());
    engine::log("price: %f", price);
    engine::log("selfPrice: %f", selfPrice);
}

std::string FoodData::convertToString() const
{
    std::ostringstream out;
    out << index << ',' << (empty ? 1 : 0) << ',' << (packed ? 1 : 0) << ',' << path << ',' << price << ','
        << selfPrice << ',' << type;
    return out.str();
}

namespace {
// Reads a number from the start of the piece as a default text stream does; 0 when it starts with none.
template <typename T>
T leadingNumber(const std::string& piece)
{
    std::istringstream in(piece);
    T value{};
    in >> value; // a failed read leaves 0 (or the clamped bound on overflow)
    return value;
}
int leadingInt(const std::string& piece) { return leadingNumber<int>(piece); }
float leadingFloat(const std::string& piece) { return leadingNumber<float>(piece); }
} // namespace

FoodData FoodData::convertToFoodData(const std::string& text)
{
    FoodData data;
    parse(text, data);
    return data;
}

bool FoodData::parse(const std::string& text, FoodData& data)
{
    const auto pieces = StringHelp::split(text, ",");
    if (pieces.size() != 7) return false;
    data.index = leadingInt(pieces[0]);
    data.empty = leadingInt(pieces[1]) != 0;
    data.packed = leadingInt(pieces[2]) != 0;
    data.path = pieces[3];
    data.price = leadingFloat(pieces[4]);
    data.selfPrice = leadingFloat(pieces[5]);
    data.type = leadingInt(pieces[6]);
    return true;
}
