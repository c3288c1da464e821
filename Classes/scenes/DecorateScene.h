#pragma once

#include "scenes/ExtensionScene.h"

namespace engine {
class Scene;
}

// Where the finished pizza is boxed and the box decorated; its pictures are under "content/dec/". Next (next-step 2) pushes the eating and sharing scene.
class DecorateScene : public ExtensionScene {
public:
    static constexpr const char* kLevel = "food0.0_pizza_wrapping";

    static engine::Scene* scene();
    static DecorateScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual void _initData();

protected:
    DecorateScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
};
