#include "managers/FoodData.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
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

std::string FoodData::priceText(float price)
{
    std::ostringstream out;
    out << price;
    return out.str();
}

std::string FoodData::convertToString() const
{
    std::ostringstream out;
    out << index << ',' << (empty ? 1 : 0) << ',' << (packed ? 1 : 0) << ',' << path << ',' << price << ','
        << selfPrice << ',' << type;
    return out.str();
}

namespace {
// The integer at the start of the piece (leading spaces and a sign allowed), 0 when it starts with none;
// held to the int range.
int leadingInt(const std::string& piece)
{
    const long value = std::strtol(piece.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// The decimal number at the start of the piece, read as far as it goes ("12.5e" is 12.5), 0 when it starts
// with none.
float leadingFloat(const std::string& piece) { return std::strtof(piece.c_str(), nullptr); }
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
