#pragma once

#include "scenes/ExtensionScene.h"

namespace engine {
class Scene;
}

// Where the normal pizza is made, from the bowl to the shovel; its pictures are under "content/make/normal/"
// (names starting with "make/"). The kitchen background, the guide layer, the Home button and the kitchen music
// come with the scene.
class MakeNormalPizzaScene : public ExtensionScene {
public:
    static constexpr const char* kLevel = "food0.0_pizza_normalpizza";
    static constexpr int kGuideZOrder = 10;

    static engine::Scene* scene();
    static MakeNormalPizzaScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual void _initData();

protected:
    MakeNormalPizzaScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
};
