/*
 * Plays the closing, cranking and opening of a freezer as chains of timed moves on parts looked up
 * in the layout. init finds the parts and hangs the crank on the lid; setState starts the
 * animations of one stage and returns without waiting for them. Touch is enabled at the end of
 * stage 2's chain, and from then on holding the crank runs a timer that calls _freeze, which
 * itself goes on to stage 3. Most moves are relative, so the stages must be played in order, with
 * the preceding one finished.
 */
#include "scenes/BarrelFreezerNode.h"

#include "Depends/Extension/ArmatureHelper.h"
#include "Depends/Extension/AssetCheck.h"
#include "Depends/Utils/StudioParts.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/event/Touch.h"
#include "managers/AudioHelp.h"
#include "scenes/SceneFiles.h"

namespace {
constexpr const char* kFreezeKey = "BarrelFreezerNode::_freeze";
constexpr float kAway = 1000.0f;

void playSound(const char* name) { AudioHelp::getInstance()->playEffect(name); }
} // namespace

bool BarrelFreezerNode::init()
{
    if (!Node::init()) return false;
    m_bTouchEnable = false;
    m_pLayout = SceneFiles::loadLayout(kLayout);
    if (m_pLayout) addChild(m_pLayout);
    const auto part = [this](const char* name) { return StudioParts::find(m_pLayout, name, kLayout); };
    // Parts inside the inner barrel are null when the barrel itself is missing, so later code
    // tests them before use.
    const auto sprite = [](engine::Node* parent, const char* name) {
        return parent ? StudioParts::findSprite(parent, name, kLayout) : nullptr;
    };
    m_pInnerBarrel = part("inner_barrel");
    m_pLid = part("lid");
    m_pIceBack = part("ice_back");
    m_pIceFront = part("ice_front");
    m_pBarrelOn = sprite(m_pLayout, "barrel_on");
    m_pLidDown = sprite(m_pInnerBarrel, "lid_down");
    m_pLidOn = sprite(m_pInnerBarrel, "lid_on");
    m_pRing1 = sprite(m_pLayout, "barrel_ring1");
    m_pRing2 = sprite(m_pLayout, "barrel_ring2");
    m_pBatterDown = sprite(m_pInnerBarrel, "batter_down");
    m_pBatterOn = sprite(m_pInnerBarrel, "batter_on");

    m_pHandle = StudioParts::loadArmature("NewAnimation/", "NewAnimation");
    // As a child of the lid the crank flies in and out with it and needs no moves of its own.
    if (m_pHandle && m_pLid) {
        m_pHandle->setPosition(StudioParts::positionOf(m_pLid, "handle", kLayout));
        m_pLid->addChild(m_pHandle);
    } else {
        m_pHandle = nullptr; // without the lid it has nowhere to stand
    }

    m_touchListener.listen(this, {.began = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); },
                                  .ended = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); }});
    return true;
}

// Searches the layout, then the inner barrel, then the lid; the first match wins and an absent
// parent is skipped.
engine::Node* BarrelFreezerNode::getPart(const std::string& name) const
{
    for (engine::Node* parent : {m_pLayout, m_pInnerBarrel, m_pLid})
        if (engine::Node* child = parent ? parent->getChildByName(name) : nullptr) return child;
    return nullptr;
}

bool BarrelFreezerNode::isCranking() const { return m_pHandle && m_pHandle->getAnimation()->isPlaying(); }

void BarrelFreezerNode::_showPicture(engine::Sprite* sprite, const std::string& file) const
{
    if (sprite && AssetCheck::exists(file)) sprite->setTexture(file);
}

void BarrelFreezerNode::_squeezeFront()
{
    // Both scales are absolute, so the front ends at full size whatever scale a stopped wobble
    // left behind.
    if (m_pIceFront)
        m_pIceFront->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f)));
}

// ---- states ----

void BarrelFreezerNode::setState(int state)
{
    const auto hide = [](engine::Node* node) {
        if (node) node->setVisible(false);
    };
    // Displaces the part from where it stands, so its actions must add up to the opposite: (1000,
    // 500) is undone by (-1000, -400) and then (0, -100).
    const auto fromAway = [](engine::Node* node, const engine::Vec2& by) {
        node->setPosition(node->getPosition() + by);
        node->setVisible(true);
    };
    switch (state) {
    case 0:
        // The barrel starts raised at 100; stage 2 lowers it to 0 and stage 3 lifts it to 100
        // again.
        if (m_pInnerBarrel) m_pInnerBarrel->setPosition(m_pInnerBarrel->getPositionX(), 100);
        for (engine::Node* node : {static_cast<engine::Node*>(m_pRing2), m_pLid, static_cast<engine::Node*>(m_pLidDown),
                                   static_cast<engine::Node*>(m_pLidOn)})
            hide(node);
        // Transparent rather than hidden, because the fade of stage 1 changes opacity and not
        // visibility.
        for (engine::Sprite* batter : {m_pBatterDown, m_pBatterOn})
            if (batter) batter->setOpacity(0);
        break;
    case 1:
        for (engine::Sprite* batter : {m_pBatterDown, m_pBatterOn})
            if (batter) batter->runAction(engine::FadeIn::create(2.0f));
        break;
    case 2:
        for (engine::Sprite* lidPart : {m_pLidDown, m_pLidOn}) {
            if (!lidPart) continue;
            fromAway(lidPart, {kAway, 500});
            // Both lid parts run the same chain; one is chosen for the sound, which would
            // otherwise start twice.
            const bool sounding = lidPart == m_pLidDown;
            // After one second the parts hover 100 above their place, then sink the rest while the
            // barrel, their parent, sinks too.
            lidPart->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, {-kAway, -400}),
                                                        engine::CallFunc::create([sounding] {
                                                            if (sounding) playSound("ice2.mp3");
                                                        }),
                                                        engine::MoveBy::create(1.0f, {0, -100})));
        }
        if (m_pInnerBarrel)
            m_pInnerBarrel->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { _squeezeFront(); }),
                engine::MoveBy::create(1.0f, {0, -100}),
                engine::CallFunc::create([] { playSound("icemachine1.mp3"); })));
        if (m_pLid) {
            fromAway(m_pLid, {kAway, 500});
            m_pLid->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f), engine::MoveBy::create(1.0f, {-kAway, -500}),
                engine::CallFunc::create([this] {
                    playSound("ice1.mp3");
                    const auto ready = [this] {
                        if (m_pRing1) m_pRing1->setVisible(false);
                        if (m_pRing2) m_pRing2->setVisible(true);
                        m_bTouchEnable = true;
                    };
                    // The lid has landed at 2 s and the ring turns until 2.5 s, when the crank
                    // becomes usable; without the ring that happens at 2 s.
                    if (m_pRing1)
                        m_pRing1->runAction(engine::Sequence::create(engine::RotateBy::create(0.5f, 150),
                                                                     engine::CallFunc::create(ready)));
                    else
                        ready();
                })));
        }
        break;
    case 3:
        // From here onTouchEnded does nothing, so the cranking must be stopped before this state
        // is set, as _freeze does.
        m_bTouchEnable = false;
        if (m_pRing1) {
            // This ring was hidden at 150 degrees when the second one took its place; it reappears
            // at that angle and turns back to 0.
            m_pRing1->setRotation(150);
            m_pRing1->setVisible(true);
            m_pRing1->runAction(engine::RotateBy::create(0.5f, -150));
        }
        hide(m_pRing2);
        _showPicture(m_pBatterDown, std::string(kFreezeFolder) + "ice_cream_down.png");
        _showPicture(m_pBatterOn, std::string(kFreezeFolder) + "ice_cream_on.png");
        if (m_pLid)
            m_pLid->runAction(
                engine::Sequence::create(engine::DelayTime::create(1.0f), engine::MoveBy::create(1.0f, {kAway, 500})));
        // Stage 2 backwards: up 100 together with the barrel, then away by (1000, 400), taking 3 s
        // with the delay.
        for (engine::Sprite* lidPart : {m_pLidDown, m_pLidOn})
            if (lidPart)
                lidPart->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                            engine::MoveBy::create(1.0f, {0, 100}),
                                                            engine::MoveBy::create(1.0f, {kAway, 400})));
        if (m_pInnerBarrel)
            m_pInnerBarrel->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                               engine::CallFunc::create([this] { _squeezeFront(); }),
                                                               engine::MoveBy::create(1.0f, {0, 100})));
        break;
    default:
        break;
    }
}

// ---- the crank ----

bool BarrelFreezerNode::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!m_bTouchEnable || !m_pHandle) return false;
    const engine::Vec2 bone = ArmatureHelper::getBoneWorlPoint(m_pHandle, kCrankBone);
    // The touch area lies to the right of the bone: a bone at (400, 300) accepts x from 400 to 500
    // and y from 250 to 350.
    if (!engine::Rect(bone.x, bone.y - 50, 100, 100).containsPoint(touch->getLocation())) return false;
    m_pHandle->getAnimation()->playWithIndex(0, -1, 1);
    // The timer starts afresh with each hold: three seconds give one step and the odd second is
    // lost, but m_nFrostStep keeps the steps already reached.
    schedule([this](float dt) { _freeze(dt); }, kFreezeInterval, kFreezeKey);
    if (m_startFreezeCallback) m_startFreezeCallback();
    AudioHelp::getInstance()->playLoopEffect("icemachinerolling.mp3");
    if (m_pIceFront)
        m_pIceFront->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.99f), engine::ScaleTo::create(0.3f, 1.0f))));
    return true;
}

// Ends what onTouchBegan starts: the loop sound, the crank animation, the endless wobble and the
// timer. Anything added there must end here too, since a release and the final step both rely on
// it.
void BarrelFreezerNode::_stopCranking()
{
    AudioHelp::getInstance()->stopLoopEffect();
    if (m_pHandle) m_pHandle->getAnimation()->stop();
    if (m_pIceFront) m_pIceFront->stopAllActions();
    unschedule(kFreezeKey);
}

void BarrelFreezerNode::onTouchEnded(engine::Touch*, engine::Event*)
{
    // When _freeze has opened the barrel under a held finger, the stopping is already done and the
    // release is ignored.
    if (m_bTouchEnable) _stopCranking();
}

void BarrelFreezerNode::_freeze(float)
{
    if (m_nFrostStep >= kLastStep) return;
    ++m_nFrostStep;
    _showPicture(m_pBarrelOn, kFreezeFolder + std::string("barrel_on_") + std::to_string(m_nFrostStep) + ".png");
    // Steps 1 and 2 change the picture alone; step 3, after three full intervals of holding, goes
    // on to open the barrel.
    if (m_nFrostStep < kFrozenStep) return;
    _stopCranking(); // the crank stops with the last step
    setState(3);
    // The opening moves have only been started at this point and last up to 3 s more, so the owner
    // cannot take the lid as gone.
    if (m_finishFreezeCallback) m_finishFreezeCallback();
}
