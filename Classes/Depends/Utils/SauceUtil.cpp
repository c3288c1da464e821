/*
 * Shows a sauce cup and builds a separate edible copy of it on request. initWithIndex loads the
 * two sprites, and getDecorateResult reads them to make a new node at each call: the cup's texture
 * is shared by a new sprite, while the sauce is drawn into a texture of its own for the eat layer.
 * A picture that failed to load is left out at each step.
 */
#include "Depends/Utils/SauceUtil.h"

#include <algorithm>
#include <string>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "Depends/Extension/OffscreenDraw.h"
#include "engine/2d/Sprite.h"
#include "managers/DecorateManager.h"
#include "scenes/MakeEatLayer.h"

void SauceUtil::initWithIndex(int sauceIndex)
{
    m_pCup = AssetCheck::loadSprite(kCupPicture);
    if (m_pCup) addChild(m_pCup);
    m_pSauce = AssetCheck::loadSprite("content/category/sauce/sauce" + std::to_string(sauceIndex) + ".png");
    if (m_pSauce) addChild(m_pSauce);
    setContentSize(m_pCup ? m_pCup->getContentSize() : engine::Size());
}

engine::Node* SauceUtil::getDecorateResult()
{
    engine::Node* result = engine::Node::create();
    MakeEatLayer* eatLayer = MakeEatLayer::create();
    const engine::Size size = m_pSauce ? m_pSauce->getContentSize() : engine::Size();
    // Without its sauce picture the copy is one transparent pixel: nothing to eat, so it counts as eaten.
    const int width = std::max(1, int(size.width)), height = std::max(1, int(size.height));
    MyRenderTexture* texture = MyRenderTexture::create(width, height);
    if (texture) {
        texture->beginWithClear(0, 0, 0, 0);
        if (m_pSauce) {
            const engine::Vec2 own = m_pSauce->getPosition();
            // The sprite is drawn at its own position, so it is moved to the middle of the texture
            // to fill it: a sauce of 80 x 60 goes to (40, 30). Its old position is put back
            // afterwards, since the same sprite is still part of this cup.
            m_pSauce->setPosition(size.width / 2, size.height / 2);
            m_pSauce->visit();
            m_pSauce->setPosition(own);
        }
        texture->end();
        OffscreenDraw::renderNow();
        OffscreenDraw::detachFromAppEvents(texture);
        // The picture covers the eat layer from (0, 0) to its size, as the bites expect.
        texture->setPosition(width / 2.0f, height / 2.0f);
        eatLayer->setRenderTexture(texture);
    }
    // Shifts the layer by half the picture so that the picture's centre falls on the result's
    // origin, where the cup sprite stands. For 80 x 60 the layer goes to (-40, -30), and the
    // texture's centre at (40, 30) lands on (0, 0).
    eatLayer->setPosition(-size.width / 2, -size.height / 2);
    // The cup is added before the eat layer, and with equal z order that keeps it underneath the
    // sauce.
    if (m_pCup && m_pCup->getTexture()) result->addChild(engine::Sprite::createWithTexture(m_pCup->getTexture()));
    eatLayer->setName(DecorateManager::kSauceEatLayerName);
    result->addChild(eatLayer);
    return result;
}
