/*
 * Erases stamp-shaped holes from up to two render textures with one shared stamp sprite and keeps
 * a figure of how much of the main texture is gone. The setters swap a texture in as a retained
 * child. doEat then queues one stamp for a texture that is set, renders the queue once and counts
 * the bite. The measurement comes after that render, so it includes the current bite.
 */
#include "scenes/MakeEatLayer.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "Depends/Extension/OffscreenDraw.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"

namespace {
// The stamp adds no colour: a pixel keeps its old value times (1 - stamp alpha), so alpha 1 clears
// it and alpha 0.25 leaves 75 percent.
constexpr engine::BlendFunc kErase{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};

template <typename T>
void replaceHeld(engine::Node* owner, T*& held, T* texture, int zOrder)
{
    // Setting the held texture again stops here, because going on would release it before it is
    // retained again.
    if (held == texture) return;
    if (held) {
        held->removeFromParent();
        held->release();
    }
    held = texture;
    if (!held) return;
    held->retain();
    owner->addChild(held, zOrder);
    OffscreenDraw::detachFromAppEvents(held);
}
} // namespace

MakeEatLayer* MakeEatLayer::create() { return engine::createWithInit<MakeEatLayer>(); }

MakeEatLayer::MakeEatLayer()
{
    m_pEatShape = AssetCheck::loadSprite(kEatShapePicture);
    if (m_pEatShape) m_pEatShape->retain();
}

MakeEatLayer::~MakeEatLayer()
{
    if (m_pEatShape) m_pEatShape->release();
    if (m_pRenderTexture) m_pRenderTexture->release();
    if (m_pRenderTextureInner) m_pRenderTextureInner->release();
}

bool MakeEatLayer::init()
{
    if (!engine::Layer::init()) return false;
    m_nPercent = 0;
    m_nEatCount = 0;
    return true;
}

void MakeEatLayer::setRenderTexture(MyRenderTexture* texture) { replaceHeld(this, m_pRenderTexture, texture, 0); }

void MakeEatLayer::setRenderTextureInner(engine::RenderTexture* texture)
{
    replaceHeld(this, m_pRenderTextureInner, texture, -1);
}

void MakeEatLayer::_bite(engine::RenderTexture* texture, const engine::Vec2& worldPoint, float scale)
{
    m_pEatShape->setBlendFunc(kErase);
    const engine::Vec2 q = texture->getParent() ? texture->getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    const engine::Size size = texture->getContentSize();
    engine::log("====%f,%f,%f,%f", size.width, size.height, q.x, q.y);
    m_pEatShape->setPosition(q);
    m_pEatShape->setScale(scale);
    OffscreenDraw::drawInto(texture, m_pEatShape);
    m_pEatShape->setScale(1.0f);
}

void MakeEatLayer::doEat(const engine::Vec2& worldPoint)
{
    if (!m_pEatShape || (!m_pRenderTexture && !m_pRenderTextureInner)) return;
    if (m_pRenderTexture) _bite(m_pRenderTexture, worldPoint, 1.0f);
    if (m_pRenderTextureInner) _bite(m_pRenderTextureInner, worldPoint, kInnerBiteScale);
    // Both bites in one render; the textures were taken off the app's events when they were set.
    OffscreenDraw::renderNow();
    // A bite into the inner texture alone is drawn but not counted, since the percentage comes
    // from the main one.
    if (!m_pRenderTexture) return;
    ++m_nEatCount;
    if (m_nEatCount % kMeasureEvery == 0)
        m_nPercent = static_cast<int>(m_pRenderTexture->getPercentageTransparent());
}
