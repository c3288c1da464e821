#pragma once

#include "engine/2d/Layer.h"
#include "managers/ServedCups.h"

namespace engine {
class Sprite;
}

// A small cup of dipping sauce: the cup picture with the sauce picture over it. Served, it becomes an edible
// copy whose sauce is bitten with the food. initWithIndex must run before anything else.
class SauceUtil : public engine::Layer, public SauceCup {
public:
    static constexpr const char* kCupPicture = "content/category/sauce/sauce_cup.png";

    SauceUtil() = default;
    bool init() override { return Layer::init(); }

    // The cup and "content/category/sauce/sauce<sauceIndex>.png" over it.
    void initWithIndex(int sauceIndex);
    // A node holding the cup's picture at its origin and, over it, an eat layer named "eatLayer" whose sauce
    // picture is centred on the cup, where the bites land.
    engine::Node* getDecorateResult() override;

    engine::Sprite* getCup() const { return m_pCup; }
    engine::Sprite* getSauce() const { return m_pSauce; }

private:
    engine::Sprite* m_pCup = nullptr;
    engine::Sprite* m_pSauce = nullptr;
};
