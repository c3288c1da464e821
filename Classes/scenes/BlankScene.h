#pragma once

#include "engine/2d/Layer.h"

namespace engine {
class Scene;
}

// An empty scene: what the app starts on while the game has no loading scene.
class BlankScene : public engine::Layer {
public:
    static engine::Scene* scene();

protected:
    BlankScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
};
