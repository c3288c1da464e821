#pragma once

namespace engine {
class Node;
}

// The cups the finished-food manager serves beside the food. An item placed in layer 9 may hold a child named
// "drink" that is a DrinkableCup; an item placed in layer 10 a child named "sauce" that is a SauceCup.

// A cup of drink: when the food is served, a drinkable copy of it stands beside the food, and the food counts as
// finished only once every served copy is drunk down to 30 % or less.
class DrinkableCup {
public:
    virtual ~DrinkableCup() = default;
    // A new cup like this one (auto-released), not in any parent.
    virtual engine::Node* clone() = 0;
    virtual void setDrinkable(bool drinkable) = 0;
    // How full the cup is, 0 to 100.
    virtual float getWaterPercent() const = 0;
};

// A cup of dipping sauce: when the food is served, its edible copy (a node with a MakeEatLayer child named
// "eatLayer") is bitten with the food and must be eaten up like it.
class SauceCup {
public:
    virtual ~SauceCup() = default;
    // The edible copy (auto-released), not in any parent.
    virtual engine::Node* getDecorateResult() = 0;
};
