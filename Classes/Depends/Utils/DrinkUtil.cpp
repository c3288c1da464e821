/*
 * Shows a glass whose drink sinks or rises while it is touched. initWithIndex must follow create,
 * as it builds the layers and starts the touch listener. A touch sets the fill speed and schedules
 * update, which moves the water height and derives the percentage and the drink's vertical scale
 * from it; releasing or leaving the glass stops this. The other methods set the level directly,
 * dress the finished cup, swap the drink and save its picture.
 */
#include "Depends/Utils/DrinkUtil.h"

#include <algorithm>
#include <string>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/OffscreenDraw.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Fade.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "managers/AudioHelp.h"
#include "scenes/SceneFiles.h"

namespace {
// The clipped drink and the glass back stay at z 0, so the glass front, cup front and straw cover
// them in this order.
constexpr int kGlassFrontZ = 10;
constexpr int kCupFrontZ = 11;
constexpr int kStrawZ = 12;
constexpr float kMaskThreshold = 0.5f;
constexpr float kCrossFadeSeconds = 2.0f;
constexpr std::uint8_t kCrossFadeOpacity = 50;
} // namespace

DrinkUtil* DrinkUtil::create() { return engine::createWithInit<DrinkUtil>(); }

bool DrinkUtil::init() { return Layer::init(); }

engine::Sprite* DrinkUtil::_newDrinkSprite(const std::string& file) const
{
    engine::Sprite* drink = AssetCheck::loadSprite(file);
    if (!drink) return nullptr;
    // The bottom anchor makes scaleY lower the surface while the bottom stays put. A picture 300
    // high spans -150 to 150 at full scale, centred on the origin.
    drink->setAnchorPoint({0.5f, 0.0f});
    drink->setPosition(0.0f, -drink->getContentSize().height / 2);
    return drink;
}

void DrinkUtil::initWithIndex(int glassIndex, int drinkIndex)
{
    m_nGlassIndex = glassIndex;
    m_nDrinkIndex = drinkIndex;
    m_pGlassBack = AssetCheck::loadSpriteOrEmpty(kGlassBack);
    addChild(m_pGlassBack);
    m_pGlassFront = AssetCheck::loadSpriteOrEmpty(kGlassFront);
    addChild(m_pGlassFront, kGlassFrontZ);

    engine::Node* mask = engine::Node::create();
    if (engine::Sprite* maskPicture = AssetCheck::loadSprite(kMask)) mask->addChild(maskPicture);

    m_pDrink = _newDrinkSprite("content/category/drink/drink" + std::to_string(drinkIndex) + ".png");
    m_pClipper = engine::ClippingNode::create(mask);
    // The drink shows just where the mask picture's alpha is above this threshold, which keeps it
    // inside the glass shape.
    m_pClipper->setAlphaThreshold(kMaskThreshold);
    if (m_pDrink) m_pClipper->addChild(m_pDrink);
    addChild(m_pClipper);

    // This size is also the touch area used by _containsWorldPoint.
    setContentSize(m_pGlassFront->getContentSize());
    // The percentage follows the height from the start: a new cup is full (or empty without its drink).
    m_fWaterHeight = m_pDrink ? m_pDrink->getContentSize().height : 0.0f;
    m_nWaterPercent = m_pDrink ? 100 : 0;

    m_touchListener.listen(this, {.began = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); },
                                  .moved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); },
                                  .ended = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); },
                                  .cancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); }});
}

engine::Node* DrinkUtil::clone()
{
    DrinkUtil* copy = create();
    if (!copy) return nullptr;
    // The copy is rebuilt from the two indices and gets the position, but its water level starts
    // afresh.
    copy->initWithIndex(m_nGlassIndex, m_nDrinkIndex);
    copy->setPosition(getPosition());
    return copy;
}

// ---- touches ----

bool DrinkUtil::_containsWorldPoint(const engine::Vec2& worldPoint) const
{
    // The glass is drawn around this node's origin, so the box is shifted by the back picture's
    // anchor. A 200 x 300 glass anchored at its middle starts at (-100, -150).
    const engine::Vec2 anchor = m_pGlassBack->getAnchorPointInPoints();
    engine::Rect rect(-anchor.x, -anchor.y, getContentSize().width, getContentSize().height);
    rect = getNodeToParentTransform().transformRect(rect);
    if (getParent()) rect.origin = getParent()->convertToWorldSpace(rect.origin);
    return rect.containsPoint(worldPoint);
}

bool DrinkUtil::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!m_bDrinkable) return false;
    if (!_containsWorldPoint(touch->getLocation())) {
        engine::log("dont contain");
        return false;
    }
    addWater(kDrinkSpeed);
    // Returning true claims the touch, which is what brings the later moved and ended calls here.
    return true;
}

void DrinkUtil::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    // Leaving the glass stops the drinking, and coming back within the same touch does not restart
    // it.
    if (!_containsWorldPoint(touch->getLocation())) pauseAddWater();
}

void DrinkUtil::onTouchEnded(engine::Touch*, engine::Event*) { pauseAddWater(); }

void DrinkUtil::onTouchCancelled(engine::Touch*, engine::Event*) { pauseAddWater(); }

// ---- filling and drinking ----

void DrinkUtil::addWater(float speed)
{
    // The speed is kept, so resumeAddWater on its own continues at the last one.
    m_fFillSpeed = speed;
    resumeAddWater();
}

void DrinkUtil::resumeAddWater()
{
    AudioHelp::getInstance()->playDrinkEffect();
    scheduleUpdate();
}

void DrinkUtil::pauseAddWater()
{
    // Undoes both halves of resumeAddWater, the scheduled update and the sound.
    unscheduleUpdate();
    AudioHelp::getInstance()->stopDrinkEffect();
}

void DrinkUtil::update(float)
{
    if (!m_pDrink) return;
    const float full = m_pDrink->getContentSize().height;
    // The elapsed time is not used, so the speed is a height per frame. The clamp keeps the water
    // between empty and full.
    m_fWaterHeight = std::clamp(m_fWaterHeight + m_fFillSpeed, 0.0f, full);
    // The cast truncates: 200 of 300 gives 66, drawn at scale 0.66.
    m_nWaterPercent = full > 0 ? int(m_fWaterHeight * 100 / full) : 0;
    engine::log("====percent===%d", m_nWaterPercent);
    m_pDrink->setScaleY(std::max(m_nWaterPercent / 100.0f, kLowestDrawnScale));

    if (engine::Node* soda = getChildByName(kSodaName)) {
        // The soda follows the surface but is held near both ends. For a full height of 300, water
        // at 200 puts it at y = 100, water below 80 at -30 and water above 280 at 150.
        float y = m_fWaterHeight - full / 2 + 50;
        if (m_fWaterHeight < 80) y = 120 - full / 2;
        else if (m_fWaterHeight > full - 20) y = full / 2;
        soda->setPosition(m_pDrink->getPositionX(), y);
    }
    if (m_fWaterHeight >= full || m_fWaterHeight <= 0) unscheduleUpdate();
}

void DrinkUtil::setWaterPercent(int percent)
{
    if (percent > 100) percent = 100;
    // A negative percentage empties the glass and also removes the bubbles, while 0 leaves them in
    // place.
    if (percent < 0) {
        percent = 0;
        if (engine::Node* bubbles = m_pClipper ? m_pClipper->getChildByName(kBubbleName) : nullptr)
            bubbles->removeFromParent();
    }
    m_nWaterPercent = percent;
    if (!m_pDrink) return;
    m_pDrink->setScaleY(percent / 100.0f + 0.1f);
    // Keeps the height in step, so that a later update continues from this level: 40 percent of
    // 300 gives 120.
    m_fWaterHeight = m_pDrink->getContentSize().height * percent / 100;
}

// ---- looks ----

void DrinkUtil::showFinished(bool strawRight)
{
    // Cup front and straw are made on the first call and reused afterwards.
    if (!m_pCupFront) {
        m_pCupFront = AssetCheck::loadSpriteOrEmpty(kCupFront);
        m_pCupFront->setPosition(0, 0);
        addChild(m_pCupFront);
    }
    if (!m_pStraw) {
        m_pStraw = AssetCheck::loadSpriteOrEmpty(kStraw);
        m_pStraw->setAnchorPoint({0.95f, 0.0f});
        m_pStraw->setPosition(0, 120);
        addChild(m_pStraw);
    }
    if (!strawRight) m_pStraw->setScaleX(-1);
    m_pCupFront->setLocalZOrder(kCupFrontZ);
    m_pStraw->setLocalZOrder(kStrawZ);
    // The bubbles go inside the clipper so that the mask cuts them too, and the name check
    // prevents a second set.
    if (m_pClipper && !m_pClipper->getChildByName(kBubbleName))
        if (auto* bubbles = SceneFiles::addParticle(m_pClipper, kBubbles, {0, -100}))
            bubbles->setName(kBubbleName);
    setWaterPercent(100);
}

void DrinkUtil::updateWater(int drinkIndex)
{
    if (drinkIndex == m_nDrinkIndex || !m_pClipper) return;
    const std::string file = "content/category/drink/soda/soda" + std::to_string(drinkIndex) + ".png";
    if (!m_pDrink) {
        m_pDrink = _newDrinkSprite(file);
        if (m_pDrink) m_pClipper->addChild(m_pDrink);
    } else if (AssetCheck::exists(file)) {
        // The copy must be made before setTexture below, while the old texture is still on the
        // drink. It takes over the same anchor, position and scale and lies one z step higher, so
        // the new drink appears through it as it fades.
        engine::Sprite* old = engine::Sprite::createWithTexture(m_pDrink->getTexture());
        old->setAnchorPoint(m_pDrink->getAnchorPoint());
        old->setPosition(m_pDrink->getPosition());
        old->setScaleX(m_pDrink->getScaleX());
        old->setScaleY(m_pDrink->getScaleY());
        m_pClipper->addChild(old, m_pDrink->getLocalZOrder() + 1);
        old->runAction(engine::FadeTo::create(kCrossFadeSeconds, kCrossFadeOpacity));
        m_pDrink->setTexture(file);
    }
    m_nDrinkIndex = drinkIndex;
}

bool DrinkUtil::saveWaterImage()
{
    if (!m_pDrink || !m_pClipper) return false;
    const engine::Size size = m_pDrink->getContentSize();
    engine::RenderTexture* texture = engine::RenderTexture::create(int(size.width), int(size.height));
    if (!texture) return false;
    texture->begin();
    // Visiting the children instead of the clipper leaves the mask out of the picture. Each child
    // is moved to the bottom centre, (100, 0) for a width of 200, and then put back, so the scene
    // keeps its layout.
    for (engine::Node* child : m_pClipper->getChildren()) {
        const engine::Vec2 own = child->getPosition();
        child->setPosition(size.width / 2, 0);
        child->visit();
        child->setPosition(own);
    }
    texture->end();
    // The queued drawing has to run before newImage reads the texture.
    OffscreenDraw::renderNow();
    OffscreenDraw::detachFromAppEvents(texture);
    engine::Image* image = texture->newImage(true);
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kWaterImage;
    const bool saved = image && image->saveToFile(path);
    if (!saved) engine::log("DrinkUtil: could not write %s", path.c_str());
    return saved;
}
