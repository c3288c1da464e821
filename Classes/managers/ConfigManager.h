#pragma once

#include <string>
#include <vector>

#include "Depends/Extension/SingleTon.h"
#include "engine/base/Value.h"
#include "engine/math/Color.h"
#include "managers/DecorateConfigData.h"
#include "managers/DecorateTypeConfigData.h"

// The game's configuration (a property list, "config/config.plist"): the pen palette ("color"), the categories of
// each decorating step ("dectype") and the description of each category ("decoration").
// The game reaches it through getInstance(); the constructor is public so that tests can load into a fresh one.
class ConfigManager : public SingleTon<ConfigManager> {
public:
    ConfigManager() = default;

    // Reads the property list (resolved through FileUtils) and adds its top-level keys that are not loaded yet;
    // a value loaded before is never replaced. Then appends the "color" entries to the palette (on every call).
    // A missing or malformed file adds nothing (FileUtils logs it).
    void loadFile(const std::string& path);
    // Forgets every file loaded, palette included (the instance lives for the process; test fixtures start anew).
    void reset();

    std::vector<engine::Color4B> getColor() const { return m_colors; }
    // The categories of the step, in file order; empty when "dectype" or the step is missing.
    std::vector<DecorateTypeConfigData> getDecorateType(const std::string& stepName) const;
    // The category's description; the defaults when the category is missing.
    DecorateConfigData getDecorateFile(const std::string& categoryName) const;

    engine::ValueVector getPriceDataVector() const;
    // The price at index; 0 (logged) when index is outside the "price" array.
    int getPrice(int index) const;

    engine::ValueMap _getDecorateTypeMap() const;
    engine::ValueMap _getDecorationMap(const std::string& categoryName) const;

private:
    void _appendColors(const engine::ValueVector& colors);

    engine::ValueMap m_configData;
    std::vector<engine::Color4B> m_colors;
};
