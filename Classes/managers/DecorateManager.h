#pragma once

#include "engine/2d/Node.h"
#include "engine/base/Vector.h"

namespace engine {
class Layer;
class RenderTexture;
class Sprite;
} // namespace engine

class MakeEatLayer;

// Holds the finished food while it is dressed and later eaten: a node with eleven decoration layers (0 .. 10)
// that stays a child of the node it was last given until reset() detaches it. One for the process, created on
// first use and never destroyed. Main thread only.
class DecorateManager : public engine::Node {
public:
    static DecorateManager* getInstance();

    // Back to the empty, detached state: removes its children (the layers), releases the render textures and
    // sprites it holds, leaves its parent, forgets every layer and both eat layers, fills the drink again
    // (level 100), clears the finished flag and empties the cup and sauce item lists.
    void reset();

    bool finishedEat() const { return m_bFinished; }

protected:
    DecorateManager() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    engine::Layer* m_pFoodUneatableLayer = nullptr;  // 0
    engine::Layer* m_pFoodFrontLayer = nullptr;      // 2
    engine::Layer* m_pDrinkUneatableLayer = nullptr; // 3
    engine::Layer* m_pDrinkFrontLayer = nullptr;     // 6
    engine::Layer* m_pFoodEatableLayer = nullptr;    // 1
    engine::Layer* m_pDrinkLayer = nullptr;          // 4
    engine::Layer* m_pDrinkEatableLayer = nullptr;   // 5
    engine::Layer* m_pEatableFrontLayer = nullptr;   // 8
    engine::Layer* m_pUneatableFrontLayer = nullptr; // 7
    engine::RenderTexture* m_pDrinkLayerTexture = nullptr;  // retained
    MakeEatLayer* m_pEatLayer = nullptr;                    // not owned
    MakeEatLayer* m_pEatFrontLayer = nullptr;               // not owned
    engine::RenderTexture* m_pDrinkRenderTexture = nullptr; // retained
    engine::Sprite* m_pDrinkMaskSprite = nullptr;           // retained
    engine::Sprite* m_pDrinkSprite = nullptr;               // retained
    int m_nDrinkLevel = 100;
    bool m_bFinished = false;
    engine::Vector<engine::Node*> m_cupItems;
    engine::Vector<engine::Node*> m_sauceItems;
    engine::Layer* m_pCupLayer = nullptr;   // 9
    engine::Layer* m_pSauceLayer = nullptr; // 10
};
