#pragma once

#include "scenes/ExtensionScene.h"

namespace engine {
class Scene;
}

// Where the pizza is sold from the shelf to customers for coins; its pictures are under "content/showcase/" and its characters under "res/".
class PriceScene : public ExtensionScene {
public:
    static constexpr const char* kLevel = "food0.0_pizza_sell";

    static engine::Scene* scene();
    static PriceScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual void _initData();

protected:
    PriceScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
};
