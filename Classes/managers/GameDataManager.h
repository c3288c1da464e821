#pragma once

#include <string>

#include "Depends/Extension/SingleTon.h"
#include "managers/FoodData.h"

// What outlives a scene: a few stored settings (every setter flushes the settings store) and the values one scene
// leaves for a later one. The game reaches it through getInstance(); the stored values are read from the settings
// store on every call, so a test may build a fresh one or recreate the store underneath.
class GameDataManager : public SingleTon<GameDataManager> {
public:
    GameDataManager() = default;

    // Does nothing; makes sure the manager exists.
    void setup() {}

    // "FirstTime": the selling scene's first-visit flag, true when absent.
    void setFirstTimePrice(bool firstTime);
    bool getFirstTimePrice() const;

    // "Box": file name of the last box picture in the storage directory, "" when absent.
    void setBoxName(const std::string& name);
    std::string getBoxName() const;

    // "Price<n>": shelf slot n as FoodData text, "" when absent.
    void setPriceDataString(int n, const std::string& text);
    std::string getPriceDataString(int n) const;
    void setPriceData(int n, const FoodData& slot);
    // An empty slot when nothing is stored; a stored text that is no slot text is logged and reads as empty.
    FoodData getPriceData(int n) const;

    // "Coint": the player's coins, 0 when absent.
    void setCoint(float coins);
    float getCoint() const;

    // Hand-over values, not stored.
    bool m_bBoxShown = false; // the box scene has shown the finished box, so "Box" names a current picture
    int m_nBoxStage = 0;      // the box scene's stage value
    int m_nPizzaKind = 0;     // 0 normal, 1 gummy
};
