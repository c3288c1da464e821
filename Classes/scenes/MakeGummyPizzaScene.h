#pragma once

#include "scenes/ExtensionScene.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// Where the gummy candy pizza is made, its three layers one after the other (m_nStage tells which step the
// make is in); its pictures are under "content/make/gummy/". The kitchen background, the guide layer, the
// Home button and the kitchen music come with the scene.
class MakeGummyPizzaScene : public ExtensionScene {
public:
    static constexpr const char* kLevel = "food0.0_pizza_gummypizza";
    static constexpr int kGuideZOrder = 10;

    static engine::Scene* scene();
    static MakeGummyPizzaScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual void _initData();

    int getStage() const { return m_nStage; }

protected:
    MakeGummyPizzaScene() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    int m_nStage = 0;
    engine::Sprite* m_pBackground = nullptr;
};
