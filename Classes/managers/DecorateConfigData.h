#pragma once

#include <string>

// How the items of one decoration category behave and where their pictures are.
class DecorateConfigData {
public:
    bool small = false;
    bool rotatable = true;
    bool zoomable = true;
    bool eatable = true;
    bool single = true;
    int beginIndex = 0;  // number of the category's first item
    int totalCount = 0;  // number of items
    std::string name;     // the category name; the folder of the item pictures
    std::string typeName; // the category's type name; the category name when the configuration gives none

    // Sets the flags and numbers to their defaults (as above) and empties name; typeName is kept.
    void init();
    static DecorateConfigData copy(const DecorateConfigData& data);
    // Debug lines: rotatable, zoomable, beginIndex, totalCount.
    void display() const;
};
