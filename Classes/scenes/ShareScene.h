#pragma once

#include "scenes/ExtensionScene.h"

namespace engine {
class Scene;
}

// Where the boxed pizza is eaten and shared as a picture, pushed over the box scene; its pictures are under "content/dec/".
class ShareScene : public ExtensionScene {
public:
    static constexpr const char* kLevel = "food0.0_pizza_eat";

    static engine::Scene* scene();
    static ShareScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual void _initData();

protected:
    ShareScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
};
