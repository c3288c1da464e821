#pragma once

#include <string>

// One category of a decorating step: its name, the path of its pictures and its button's icon.
class DecorateTypeConfigData {
public:
    std::string decTypeName; // the category name (what ConfigManager::getDecorateFile takes)
    std::string decPath;     // the category name when the configuration gives no path
    std::string decIconName; // empty when the configuration gives none

    // Empties all three.
    void init();
    // Debug lines: decTypeName, decPath, decIconName.
    void display() const;
};
