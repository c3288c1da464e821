#include "managers/DecorateManager.h"

#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"

namespace {

template <typename T>
void releaseAndClear(T*& held)
{
    if (held) held->release();
    held = nullptr;
}

} // namespace

DecorateManager* DecorateManager::getInstance()
{
    static DecorateManager* instance = [] {
        DecorateManager* manager = engine::createWithInit<DecorateManager>();
        manager->retain();
        return manager;
    }();
    return instance;
}

void DecorateManager::reset()
{
    removeAllChildren();
    releaseAndClear(m_pDrinkMaskSprite);
    releaseAndClear(m_pDrinkLayerTexture);
    releaseAndClear(m_pDrinkRenderTexture);
    releaseAndClear(m_pDrinkSprite);
    if (getParent()) removeFromParent();
    for (engine::Layer** layer :
         {&m_pFoodUneatableLayer, &m_pFoodFrontLayer, &m_pDrinkUneatableLayer, &m_pDrinkFrontLayer,
          &m_pFoodEatableLayer, &m_pDrinkLayer, &m_pDrinkEatableLayer, &m_pEatableFrontLayer,
          &m_pUneatableFrontLayer, &m_pCupLayer, &m_pSauceLayer})
        *layer = nullptr;
    m_pEatLayer = nullptr;
    m_pEatFrontLayer = nullptr;
    m_nDrinkLevel = 100;
    m_bFinished = false;
    m_sauceItems.clear();
    m_cupItems.clear();
}
