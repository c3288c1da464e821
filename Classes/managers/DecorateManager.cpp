/*
 * Collects the parts of a meal in numbered layers and turns them into pictures that can be eaten
 * and drunk. initWithParent has to come first, because addDecoration finds its target through the
 * layer slots filled there. showFinishedFood bakes the layers into a parent and leaves the
 * originals in place; doEat and doDrink then work on those bakes and on the drink texture, and
 * both lead to the same finished test. The drink goes its own way: its sprite is retained, not
 * added to layer 4, and is drawn through the mask into screen-size textures.
 */
#include "managers/DecorateManager.h"

#include <algorithm>

#include "Depends/Extension/MyRenderTexture.h"
#include "Depends/Extension/OffscreenDraw.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "managers/ServedCups.h"
#include "scenes/MakeEatLayer.h"

namespace {

constexpr const char* kDrinkTimerKey = "DecorateManager::_updateDrink";
constexpr float kBakeWidth = 1.4f;
constexpr float kTallBakeHeight = 1.4f;
constexpr float kDrinkCupFullEnough = 30.0f; // a served cup above this is not drunk
constexpr int kDrunkDrinkScore = 80;         // 110 - level above this: drunk
constexpr int kDrinkScoreBase = 110;
const engine::Color4B kInnerTint(180, 180, 180, 150);
// Multiplies what is already drawn by the alpha of what is drawn now and adds none of its colour:
// alpha 1 keeps a pixel, 0 erases it, 0.5 halves colour and alpha alike.
constexpr engine::BlendFunc kKeepUnderMask{GL_ZERO, GL_SRC_ALPHA};

// Takes the member by reference so that it is null afterwards; reset(), reDecorate() and the
// destructor can therefore follow one another without a second release.
template <typename T>
void releaseAndClear(T*& held)
{
    if (held) held->release();
    held = nullptr;
}

template <typename T>
void retainInto(T*& held, T* object)
{
    // Retaining first matters when the same object is set again: with one reference left,
    // releasing first would destroy the object about to be stored.
    if (object) object->retain();
    if (held) held->release();
    held = object;
}

// A screen-size texture that is not kept across the background; null when it cannot be made.
engine::RenderTexture* newScreenTexture()
{
    engine::RenderTexture* texture = engine::RenderTexture::create(static_cast<int>(visibleSize.width),
                                                                   static_cast<int>(visibleSize.height));
    if (!texture) return nullptr;
    texture->retain();
    OffscreenDraw::detachFromAppEvents(texture);
    return texture;
}

void drawLayers(engine::RenderTexture* texture, std::initializer_list<engine::Layer*> layers, bool clear)
{
    if (clear)
        texture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    else
        texture->begin();
    for (engine::Layer* layer : layers)
        if (layer) layer->visit();
    texture->end();
    // Callers go on at once to read the texture back or to redraw the same sprite in another
    // state, so the drawing may not wait for the next frame.
    OffscreenDraw::renderNow();
}

// A sprite showing the render texture's own picture upright.
engine::Sprite* spriteOf(engine::RenderTexture* texture, const engine::Vec2& position, const engine::BlendFunc& blend)
{
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture->getSprite()->getTexture());
    sprite->setFlippedY(true);
    sprite->setPosition(position);
    sprite->setBlendFunc(blend);
    return sprite;
}

} // namespace

DecorateManager* DecorateManager::getInstance()
{
    static DecorateManager* instance = [] {
        DecorateManager* manager = engine::createWithInit<DecorateManager>();
        // This reference keeps the manager alive while it has no parent, as after reset().
        manager->retain();
        return manager;
    }();
    return instance;
}

DecorateManager::~DecorateManager()
{
    releaseAndClear(m_pDrinkMaskSprite);
    releaseAndClear(m_pDrinkLayerTexture);
    releaseAndClear(m_pDrinkRenderTexture);
    releaseAndClear(m_pDrinkSprite);
}

// Gives the address of the member, so callers can fill or clear a slot as well as read it. Each
// number below kLayerCount needs a case here, because reset() writes through the result without a
// null test.
engine::Layer** DecorateManager::_layerSlot(int layer)
{
    switch (layer) {
    case 0: return &m_pFoodUneatableLayer;
    case 1: return &m_pFoodEatableLayer;
    case 2: return &m_pFoodFrontLayer;
    case 3: return &m_pDrinkUneatableLayer;
    case 4: return &m_pDrinkLayer;
    case 5: return &m_pDrinkEatableLayer;
    case 6: return &m_pDrinkFrontLayer;
    case 7: return &m_pUneatableFrontLayer;
    case 8: return &m_pEatableFrontLayer;
    case 9: return &m_pCupLayer;
    case 10: return &m_pSauceLayer;
    default: return nullptr;
    }
}

engine::Layer* DecorateManager::getLayer(int layer) const
{
    engine::Layer** slot = const_cast<DecorateManager*>(this)->_layerSlot(layer);
    return slot ? *slot : nullptr;
}

// ---- preparing and placing ----

void DecorateManager::initWithParent(engine::Node* parent, int mode)
{
    // The node given last is the parent, also when an earlier one was never reset.
    if (parent && getParent() != parent) {
        retain();
        if (getParent()) removeFromParent();
        parent->addChild(this);
        release();
    }
    if (mode == 0) {
        _initFoodLayer();
    } else if (mode == 1) {
        _initDrinkLayer();
    } else {
        _initFoodLayer();
        _initDrinkLayer();
    }
    // Siblings of equal z-order draw in the order they were added, so this list is the stacking: 8
    // lowest of the four, 10 on top.
    for (int layer : {8, 7, 9, 10}) {
        engine::Layer** slot = _layerSlot(layer);
        *slot = _initLayer(*slot);
    }
}

void DecorateManager::_initFoodLayer()
{
    for (int layer : {0, 1, 2}) {
        engine::Layer** slot = _layerSlot(layer);
        if (!*slot) *slot = _initLayer(nullptr);
    }
}

void DecorateManager::_initDrinkLayer()
{
    for (int layer : {3, 5, 4, 6}) {
        engine::Layer** slot = _layerSlot(layer);
        *slot = _initLayer(*slot);
    }
}

engine::Layer* DecorateManager::_initLayer(engine::Layer* layer)
{
    if (!layer) {
        layer = engine::Layer::create();
        addChild(layer);
        return layer;
    }
    layer->retain(); // across leaving its parent
    layer->removeAllChildren();
    if (layer->getParent()) layer->removeFromParent();
    addChild(layer);
    layer->release();
    return layer;
}

void DecorateManager::addDecoration(engine::Node* item, int layer, const std::string& name,
                                    const engine::Vec2& position, int zOrder)
{
    if (!item) return;
    item->setPosition(position);
    if (!name.empty()) item->setName(name);
    if (layer == 4) {
        _placeDrink(item, name, position);
        return;
    }
    engine::Layer* target = getLayer(layer);
    if (!target) {
        if (_layerSlot(layer)) engine::log("DecorateManager::addDecoration: layer %d was not prepared", layer);
        return;
    }
    if (!name.empty())
        if (engine::Node* earlier = target->getChildByName(name)) earlier->removeFromParent();
    target->addChild(item, zOrder);
    if (layer == 9) m_cupItems.pushBack(item);
    if (layer == 10) m_sauceItems.pushBack(item);
}

void DecorateManager::setDrinkMaskSprite(engine::Sprite* mask)
{
    // Only stores the mask and draws nothing, so it has to be set before the drink is placed. Null
    // drops the mask and leaves later drawings uncut.
    retainInto(m_pDrinkMaskSprite, mask);
    if (m_pDrinkMaskSprite) m_pDrinkMaskSprite->setBlendFunc(kKeepUnderMask);
}

void DecorateManager::_placeDrink(engine::Node* item, const std::string& name, const engine::Vec2& position)
{
    auto* drink = dynamic_cast<engine::Sprite*>(item);
    if (!m_pDrinkLayer || !drink) {
        engine::log("DecorateManager::addDecoration: the drink needs layer 4 and a sprite");
        return;
    }
    if (!name.empty())
        if (engine::Node* earlier = m_pDrinkLayer->getChildByName(name)) earlier->removeFromParent();
    // Two textures serve two stages: this one is moved into the served meal and redrawn at each
    // drink step, the other is shown in layer 4 while decorating.
    if (!m_pDrinkRenderTexture) m_pDrinkRenderTexture = newScreenTexture();
    if (!m_pDrinkLayerTexture) {
        m_pDrinkLayerTexture = newScreenTexture();
        if (m_pDrinkLayerTexture) m_pDrinkLayer->addChild(m_pDrinkLayerTexture);
    }
    retainInto(m_pDrinkSprite, drink);
    // The given position is the centre, while the drink is set on its bottom edge so that a
    // shorter cut sinks from the top. Unscaled and 200 high at y 400, it stands at y 300.
    const float height = drink->getContentSize().height;
    drink->setAnchorPoint({0.5f, 0.0f});
    drink->setPosition(position.x, position.y - height * 0.5f);
    drink->setBlendFunc(engine::BlendFunc::DISABLE);
    // _showDrink cuts from this full size each time; the sprite's own size shrinks with each cut,
    // and cutting from that would compound.
    m_drinkSize = drink->getBoundingBox().size;
    if (!m_pDrinkLayerTexture) return;
    m_pDrinkLayerTexture->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
    if (m_pDrinkMaskSprite) m_pDrinkMaskSprite->setPosition(drink->getPositionX(), drink->getPositionY() + height * 0.5f);
    m_pDrinkLayerTexture->begin();
    // The drink has to be in the texture before the mask is drawn, as the mask only scales what is
    // there.
    drink->visit();
    if (m_pDrinkMaskSprite) m_pDrinkMaskSprite->visit();
    m_pDrinkLayerTexture->end();
    OffscreenDraw::renderNow();
}

// ---- baking ----

engine::Layer* DecorateManager::_bakePicture(float width, float height, const engine::Vec2& centre,
                                             std::initializer_list<engine::Layer*> layers, bool logSize)
{
    // A layer comes back in every case, merely empty when the texture or picture cannot be made,
    // so callers can add the result untested.
    engine::Layer* result = engine::Layer::create();
    engine::RenderTexture* texture =
        engine::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    if (!texture) return result;
    texture->setPosition(centre);
    OffscreenDraw::detachFromAppEvents(texture);
    drawLayers(texture, layers, false);
    engine::Image* image = texture->newImage(true);
    engine::Texture2D* picture = image ? engine::Texture2D::createWithImage(image) : nullptr;
    if (!picture) return result;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(picture);
    sprite->setPosition(centre);
    result->addChild(sprite);
    if (logSize) engine::log("%f,%f", sprite->getContentSize().width, sprite->getContentSize().height);
    return result;
}

engine::Layer* DecorateManager::getUneatableLayer()
{
    // With a 1000 x 600 view the texture is 1400 x 600 around (700, 300), so its lower left corner
    // is the origin and the picture lies over its layers. The extra 400 keeps items that reach
    // past the right edge.
    return _bakePicture(kBakeWidth * visibleSize.width, visibleSize.height,
                        {0.7f * visibleSize.width, 0.5f * visibleSize.height},
                        {m_pFoodUneatableLayer, m_pDrinkUneatableLayer}, true);
}

engine::Layer* DecorateManager::getFoodFrontLayer()
{
    // showFinishedFood serves the package as a sprite of its own, so it is hidden during the bake
    // to keep it from appearing twice, then shown again in its layer.
    engine::Node* package = m_pFoodFrontLayer ? m_pFoodFrontLayer->getChildByName(kPackageName) : nullptr;
    if (package) package->setVisible(false);
    engine::Layer* result = _bakePicture(kBakeWidth * visibleSize.width, visibleSize.height,
                                         {0.7f * visibleSize.width, 0.5f * visibleSize.height},
                                         {m_pFoodFrontLayer}, false);
    if (package) package->setVisible(true);
    return result;
}

engine::Layer* DecorateManager::getDrinkFrontLayer()
{
    engine::Layer* result = engine::Layer::create();
    engine::RenderTexture* texture = engine::RenderTexture::create(
        static_cast<int>(kBakeWidth * visibleSize.width), static_cast<int>(visibleSize.height));
    if (!texture) return result;
    texture->setPosition(0.7f * visibleSize.width, 0.5f * visibleSize.height);
    OffscreenDraw::detachFromAppEvents(texture);
    drawLayers(texture, {m_pDrinkFrontLayer}, true);
    result->addChild(texture);
    return result;
}

engine::Layer* DecorateManager::getUneatableFrontLayer()
{
    // Height and centre grow together: for a 600 high view, 840 around y 420 still starts at y 0
    // and leaves 240 above the view.
    return _bakePicture(kBakeWidth * visibleSize.width, kTallBakeHeight * visibleSize.height,
                        {0.7f * visibleSize.width, 0.7f * visibleSize.height}, {m_pUneatableFrontLayer}, true);
}

MakeEatLayer* DecorateManager::getEatableLayer() { return _bakeEatLayer({m_pFoodEatableLayer, m_pDrinkEatableLayer}); }

MakeEatLayer* DecorateManager::getEatableFrontLayer() { return _bakeEatLayer({m_pEatableFrontLayer}); }

MakeEatLayer* DecorateManager::_bakeEatLayer(std::initializer_list<engine::Layer*> layers)
{
    MakeEatLayer* eatLayer = MakeEatLayer::create();
    const int width = static_cast<int>(kBakeWidth * visibleSize.width);
    const int height = static_cast<int>(kTallBakeHeight * visibleSize.height);
    const engine::Vec2 centre(0.7f * visibleSize.width, 0.7f * visibleSize.height);
    MyRenderTexture* food = MyRenderTexture::create(width, height);
    MyRenderTexture* inner = MyRenderTexture::create(width, height);
    if (!eatLayer || !food || !inner) return eatLayer;
    for (MyRenderTexture* texture : {food, inner}) {
        texture->setPosition(centre);
        OffscreenDraw::detachFromAppEvents(texture);
    }
    drawLayers(food, layers, true);

    // The same food tinted towards grey, then cut to the food's own outline.
    engine::Sprite* copy = spriteOf(food, centre, engine::BlendFunc::DISABLE);
    engine::Sprite* outline = spriteOf(food, centre, kKeepUnderMask);
    engine::LayerColor* tint = engine::LayerColor::create(kInnerTint, static_cast<float>(width), static_cast<float>(height));
    inner->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    copy->visit();
    // The tint covers the whole rectangle, empty parts included; the outline comes last and
    // multiplies by the food's alpha, which wipes the tint wherever there is no food.
    tint->visit();
    outline->visit();
    inner->end();
    OffscreenDraw::renderNow();

    eatLayer->setRenderTexture(food);
    eatLayer->setRenderTextureInner(inner);
    return eatLayer;
}

// ---- serving and eating ----

void DecorateManager::showFinishedFood(engine::Node* parent)
{
    if (!parent) return;
    parent->addChild(getUneatableLayer());
    // This test and the opposite one below exclude each other, so the eat layer is baked once per
    // serving; with a drink group it is added before the drink texture and lies under it.
    if (m_pDrinkLayer) {
        m_pEatLayer = getEatableLayer();
        parent->addChild(m_pEatLayer);
    }
    if (m_pDrinkRenderTexture) {
        m_pDrinkRenderTexture->retain();
        if (m_pDrinkRenderTexture->getParent()) m_pDrinkRenderTexture->removeFromParent();
        parent->addChild(m_pDrinkRenderTexture);
        m_pDrinkRenderTexture->release();
        _showDrink(100);
    }
    if (!m_pDrinkLayer) {
        m_pEatLayer = getEatableLayer();
        parent->addChild(m_pEatLayer);
    }
    if (engine::Node* package = m_pFoodFrontLayer ? m_pFoodFrontLayer->getChildByName(kPackageName) : nullptr) {
        if (auto* picture = dynamic_cast<engine::Sprite*>(package)) {
            engine::Sprite* served = engine::Sprite::createWithTexture(picture->getTexture());
            served->setPosition(package->getPosition());
            served->setName(kPackageName);
            parent->addChild(served);
        }
    }
    parent->addChild(getFoodFrontLayer());
    parent->addChild(getDrinkFrontLayer());
    m_pEatFrontLayer = getEatableFrontLayer();
    parent->addChild(m_pEatFrontLayer);
    parent->addChild(getUneatableFrontLayer());
    _serveCups(parent);
    _serveSauces(parent);
    m_bFinished = false;
    m_nDrinkLevel = 100;
}

void DecorateManager::_serveCups(engine::Node* parent)
{
    m_cups.clear();
    for (engine::Node* item : m_cupItems) {
        engine::Node* child = item->getChildByName(kDrinkCupName);
        auto* cup = dynamic_cast<DrinkableCup*>(child);
        if (!cup) continue;
        engine::Node* served = cup->clone();
        if (!served) continue;
        if (auto* drinkable = dynamic_cast<DrinkableCup*>(served)) drinkable->setDrinkable(true);
        parent->addChild(served);
        // Goes through world space because the cup's position counts from its item: a cup at (10,
        // 20) in an item at (300, 100) lands at (310, 120) when nothing is scaled and both outer
        // nodes share an origin.
        served->setPosition(parent->convertToNodeSpace(child->getParent()->convertToWorldSpace(child->getPosition())));
        m_cups.pushBack(served);
    }
}

void DecorateManager::_serveSauces(engine::Node* parent)
{
    m_sauceResults.clear();
    for (engine::Node* item : m_sauceItems) {
        engine::Node* child = item->getChildByName(kSauceCupName);
        auto* cup = dynamic_cast<SauceCup*>(child);
        if (!cup) continue;
        engine::Node* served = cup->getDecorateResult();
        if (!served) continue;
        parent->addChild(served);
        served->setPosition(parent->convertToNodeSpace(child->getParent()->convertToWorldSpace(child->getPosition())));
        m_sauceResults.pushBack(served);
    }
}

void DecorateManager::doEat(const engine::Vec2& worldPoint)
{
    // Both pointers are borrowed from the served parent, so that node has to be alive here, unless
    // a new serving has renewed them or reset() has cleared them.
    if (m_pEatLayer) m_pEatLayer->doEat(worldPoint);
    if (m_pEatFrontLayer) m_pEatFrontLayer->doEat(worldPoint);
    for (engine::Node* sauce : m_sauceResults)
        if (auto* eatLayer = dynamic_cast<MakeEatLayer*>(sauce->getChildByName(kSauceEatLayerName)))
            eatLayer->doEat(worldPoint);
    if (m_pEatLayer || m_pEatFrontLayer) _updateFinishedPercent();
}

bool DecorateManager::_cupsDrunk() const
{
    for (engine::Node* served : m_cups) {
        auto* cup = dynamic_cast<DrinkableCup*>(served);
        // Exactly 30 counts as drunk; one fuller cup is enough to fail, and no cups at all pass.
        if (cup && cup->getWaterPercent() > kDrinkCupFullEnough) return false;
    }
    return true;
}

bool DecorateManager::_saucesEaten() const
{
    for (engine::Node* sauce : m_sauceResults) {
        auto* eatLayer = dynamic_cast<MakeEatLayer*>(sauce->getChildByName(kSauceEatLayerName));
        // At 97 a sauce still counts as uneaten, at 98 it is done; one without an eat layer does
        // not hold the meal back.
        if (eatLayer && eatLayer->getPercent() <= kFinishedPercent) return false;
    }
    return true;
}

void DecorateManager::_updateFinishedPercent()
{
    const bool eatableDone = !m_pEatLayer || m_pEatLayer->getPercent() > kFinishedPercent;
    const bool frontDone = !m_pEatFrontLayer || m_pEatFrontLayer->getPercent() > kFinishedPercent;
    // Without a drink the score is 0, which cannot clash with a real level since a full drink
    // already gives 10. Level 30 gives 80 and is not enough, level 20 gives 90 and passes.
    const int drinkScore = m_pDrinkLayerTexture && m_nDrinkLevel <= 100 ? kDrinkScoreBase - m_nDrinkLevel : 0;
    const bool drinkDone = drinkScore > kDrunkDrinkScore || drinkScore == 0;
    if (eatableDone && frontDone && drinkDone && _cupsDrunk() && _saucesEaten()) m_bFinished = true;
}

// ---- drinking ----

void DecorateManager::doDrink()
{
    if (!m_pDrinkLayerTexture) return;
    _updateDrink(0.0f);
    // The key and the target together identify the timer, so every unschedule has to name the same
    // pair.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { _updateDrink(dt); }, this,
                                                              kDrinkInterval, false, kDrinkTimerKey);
}

void DecorateManager::stopDrink()
{
    engine::log("====DecorateManager::stopDrink()====");
    engine::Director::getInstance()->getScheduler()->unschedule(kDrinkTimerKey, this);
}

// Ten steps lead from 100 to 0; the call after the last finds 0 and removes the timer. Each step
// ends in the finished test, since drinking can be what completes the meal.
void DecorateManager::_updateDrink(float)
{
    // The level stops at 0: a negative one would cut the drink's picture to a negative height.
    if (m_nDrinkLevel <= 0 || m_nDrinkLevel > 100) {
        engine::log("====DecorateManager::_updateDrink() stopDrink====%d", m_nDrinkLevel);
        engine::Director::getInstance()->getScheduler()->unschedule(kDrinkTimerKey, this);
        return;
    }
    m_nDrinkLevel = std::max(0, m_nDrinkLevel - kDrinkStep);
    _showDrink(m_nDrinkLevel);
    _updateFinishedPercent();
}

void DecorateManager::_showDrink(int level)
{
    engine::log("====update %d", level);
    if (!m_pDrinkRenderTexture) m_pDrinkRenderTexture = newScreenTexture();
    if (!m_pDrinkRenderTexture) return;
    m_pDrinkRenderTexture->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
    m_pDrinkRenderTexture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    if (m_pDrinkSprite) {
        // The cut starts at the top of the picture, so the drawn surface is kept and the lower
        // rows go. At level 30 a 200 high drink shows its top 60 rows, standing on the bottom edge
        // set in _placeDrink.
        m_pDrinkSprite->setTextureRect(
            engine::Rect(0.0f, 0.0f, m_drinkSize.width, m_drinkSize.height * static_cast<float>(level) / 100.0f));
        m_pDrinkSprite->visit();
    }
    if (m_pDrinkMaskSprite) m_pDrinkMaskSprite->visit();
    m_pDrinkRenderTexture->end();
    OffscreenDraw::renderNow();
}

// ---- clearing ----

void DecorateManager::reset()
{
    // Stops the timer before anything is released: a later tick would find the level back at 100,
    // make a new texture and start drinking again.
    engine::Director::getInstance()->getScheduler()->unschedule(kDrinkTimerKey, this);
    removeAllChildren();
    releaseAndClear(m_pDrinkMaskSprite);
    releaseAndClear(m_pDrinkLayerTexture);
    releaseAndClear(m_pDrinkRenderTexture);
    releaseAndClear(m_pDrinkSprite);
    if (getParent()) removeFromParent();
    for (int layer = 0; layer < kLayerCount; ++layer) *_layerSlot(layer) = nullptr;
    m_pEatLayer = nullptr;
    m_pEatFrontLayer = nullptr;
    m_nDrinkLevel = 100;
    m_bFinished = false;
    m_sauceItems.clear();
    m_cupItems.clear();
}

void DecorateManager::reDecorate()
{
    // The mask goes too, so setDrinkMaskSprite has to be called again before the next drink is
    // placed; that drink then gets new textures.
    releaseAndClear(m_pDrinkMaskSprite);
    releaseAndClear(m_pDrinkLayerTexture);
    releaseAndClear(m_pDrinkRenderTexture);
    releaseAndClear(m_pDrinkSprite);
    for (int layer : {0, 2, 3, 6, 1, 5, 4, 8, 7})
        if (engine::Layer* target = getLayer(layer)) target->removeAllChildren();
}
