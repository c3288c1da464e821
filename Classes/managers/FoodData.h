#pragma once

#include <string>

// One slot of the shop shelf, stored as text under "Price<n>".
class FoodData {
public:
    int index = 0;
    int type = 0;
    bool empty = true;
    bool packed = false;
    std::string path;
    float price = 0.0f;
    float selfPrice = 0.0f;

    // Sets the reset values: index 0, type 0, empty, not packed, no path, no prices.
    void init();
    // Writes one debug line per field.
    void display() const;
    // A price as the text form writes it: six significant digits, no trailing zeros (30, 12.99, 7.5).
    static std::string priceText(float price);
    // "index,empty,packed,path,price,selfPrice,type", e.g. "0,1,0,,0,0,0".
    std::string convertToString() const;
    // Parses the text form; anything but exactly seven pieces gives the reset record.
    static FoodData convertToFoodData(const std::string& text);
    // The same, telling whether the text had the seven pieces; data is left as it was when not.
    static bool parse(const std::string& text, FoodData& data);
};
