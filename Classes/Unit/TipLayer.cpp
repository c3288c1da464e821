/*
 * Keeps a single tip sprite and gives it one action sequence for the whole slide. The finished
 * sprite stays a child, off to the left, until the next showTip call removes it.
 */
#include "Unit/TipLayer.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"

TipLayer* TipLayer::create() { return engine::createWithInit<TipLayer>(); }

void TipLayer::showTip(const std::string& picture, const engine::Vec2& position)
{
    if (m_pTip) m_pTip->removeFromParent();
    m_pTip = AssetCheck::loadSprite(picture);
    if (!m_pTip) return;
    addChild(m_pTip);
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // (0, 0) serves as the marker for the default place, so a tip cannot be asked to start exactly
    // there.
    if (position == engine::Vec2::ZERO)
        PKVisibleRect::setPosition(m_pTip, width + 320.0f, 50.0f, kBorderDesign, kBorderTop);
    else
        m_pTip->setPosition(position);
    // Used for both moves: with a visible width of 1136, a tip starting at x 1456 rests at 320 and
    // ends at -816.
    const engine::Vec2 slide(-width, 0.0f);
    m_pTip->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveBy::create(1.0f, slide),
                                               engine::DelayTime::create(3.0f), engine::MoveBy::create(1.0f, slide)));
}
