// The shelf slots' text form: any text gives a record, and a record's text reads back to the same text.
#include <cstdlib>
#include <string>

#include "HeadlessEngine.h"
#include "managers/FoodData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    FoodData record = FoodData::convertToFoodData(text);
    record.display();
    FoodData parsed;
    if (!FoodData::parse(text, parsed)) return 0;
    const std::string written = parsed.convertToString();
    FoodData again;
    if (!FoodData::parse(written, again) || again.convertToString() != written) std::abort();
    return 0;
}
