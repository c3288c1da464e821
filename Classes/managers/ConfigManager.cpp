/*
 * Merges property lists into one map and answers queries from it, converting the generic values
 * into typed data at the time of each call. Only the palette is converted in advance, during
 * loadFile, and so has to be cleared together with the map. Lookups go through entry(), which
 * yields a null value for a missing key, so a missing section reads as an empty one. loadFile must
 * run before the queries can return anything but defaults.
 */
#include "managers/ConfigManager.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Depends/Extension/StringHelp.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// A colour component: the number at the start of the text, truncated toward zero, its low 8 bits; negative or
// non-finite values give 0.
std::uint8_t colorComponent(const std::string& text)
{
    // For example "300.7" becomes 300 and then 300 - 256 = 44, while "-5" and text without a
    // leading number give 0. The remainder is taken before the cast because converting a double
    // outside the target's range is undefined.
    double value = std::trunc(std::strtod(text.c_str(), nullptr));
    if (!std::isfinite(value) || value <= 0.0) return 0;
    return static_cast<std::uint8_t>(std::fmod(value, 256.0));
}

// The value under key, or Value::Null.
const engine::Value& entry(const engine::ValueMap& map, const std::string& key)
{
    auto found = map.find(key);
    return found == map.end() ? engine::Value::Null : found->second;
}

} // namespace

void ConfigManager::loadFile(const std::string& path)
{
    engine::ValueMap loaded = engine::FileUtils::getInstance()->getValueMapFromFile(path);
    for (auto& [key, value] : loaded) {
        engine::log("===%s", value.getTypeName());
        // emplace leaves an existing key alone, so the file loaded first wins. The type is logged
        // beforehand because the value may be moved from here.
        m_configData.emplace(key, std::move(value));
    }
    // Reads the merged map, not the file just loaded: if the first file holds 12 valid colours, a
    // second load appends those same 12 again.
    _appendColors(entry(m_configData, "color").asValueVector());
}

void ConfigManager::reset()
{
    m_configData.clear();
    m_colors.clear();
}

void ConfigManager::_appendColors(const engine::ValueVector& colors)
{
    for (const engine::Value& color : colors) {
        const std::string text = color.asString();
        const std::vector<std::string> parts = StringHelp::split(text, ",");
        // Four parts are needed, as in "255,128,0,255"; further parts are ignored. A skipped entry
        // leaves no gap, so later colours move down one index in the palette.
        if (parts.size() < 4) {
            engine::logLevel(engine::LogLevel::Warning,
                             "ConfigManager: colour \"%s\" has fewer than four parts, skipped", text.c_str());
            continue;
        }
        m_colors.emplace_back(colorComponent(parts[0]), colorComponent(parts[1]), colorComponent(parts[2]),
                              colorComponent(parts[3]));
    }
}

std::vector<DecorateTypeConfigData> ConfigManager::getDecorateType(const std::string& stepName) const
{
    std::vector<DecorateTypeConfigData> types;
    const engine::Value& step = entry(entry(m_configData, "dectype").asValueMap(), stepName);
    for (const engine::Value& element : step.asValueVector()) {
        const engine::ValueMap& fields = element.asValueMap();
        DecorateTypeConfigData type;
        type.init();
        if (auto it = fields.find("TypeName"); it != fields.end()) type.decTypeName = it->second.asString();
        if (auto it = fields.find("IconImageName"); it != fields.end()) type.decIconName = it->second.asString();
        if (auto it = fields.find("path"); it != fields.end()) type.decPath = it->second.asString();
        // Without a path, or with an empty one, the type name serves as the path.
        if (type.decPath.empty()) type.decPath = type.decTypeName;
        type.display();
        types.push_back(std::move(type));
    }
    return types;
}

DecorateConfigData ConfigManager::getDecorateFile(const std::string& categoryName) const
{
    DecorateConfigData data;
    data.init();
    // The map is returned by value; the loop keeps that temporary alive until it ends. Keys match
    // exactly, and unknown ones are ignored.
    for (const auto& [key, value] : _getDecorationMap(categoryName)) {
        if (key == "small") data.small = value.asBool();
        else if (key == "rotatable") data.rotatable = value.asBool();
        else if (key == "zoomable") data.zoomable = value.asBool();
        else if (key == "eatable") data.eatable = value.asBool();
        else if (key == "single") data.single = value.asBool();
        else if (key == "beginIndex") data.beginIndex = value.asInt();
        else if (key == "totalcount") data.totalCount = value.asInt();
        else if (key == "typename") data.typeName = value.asString();
    }
    // Needed when the key is absent and also when it is present but empty.
    if (data.typeName.empty()) data.typeName = categoryName;
    data.name = categoryName;
    data.display();
    return data;
}

engine::ValueVector ConfigManager::getPriceDataVector() const { return entry(m_configData, "price").asValueVector(); }

int ConfigManager::getPrice(int index) const
{
    const engine::ValueVector& prices = entry(m_configData, "price").asValueVector();
    // With three prices, indices 0 to 2 are valid and 3 gives 0, which a caller cannot tell from a
    // real price of 0.
    if (index < 0 || static_cast<std::size_t>(index) >= prices.size()) {
        engine::log("index is out of the price array count");
        return 0;
    }
    return prices[static_cast<std::size_t>(index)].asInt();
}

engine::ValueMap ConfigManager::_getDecorateTypeMap() const { return entry(m_configData, "dectype").asValueMap(); }

engine::ValueMap ConfigManager::_getDecorationMap(const std::string& categoryName) const
{
    return entry(entry(m_configData, "decoration").asValueMap(), categoryName).asValueMap();
}
