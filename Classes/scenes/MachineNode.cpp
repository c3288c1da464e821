/*
 * Builds the machine from pictures placed by a layout's named nodes, and runs its lid, its switch
 * and the rising ice. A button press flips m_bOn and enters _doWork() or _stopWork(); in between,
 * a scheduled updateIce() lifts the ice sprite behind its mask. A full box makes updateIce() call
 * _stopWork() itself, so a run can end inside a tick or even inside _doWork(). m_bWorking marks
 * the run and guards both the saved rest position and the kWorkStopped event. init() leaves lid
 * and button disabled until the owner enables them.
 */
#include "scenes/MachineNode.h"

#include <algorithm>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Utils/StudioParts.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/event/Touch.h"
#include "engine/ui/Button.h"
#include "managers/AudioHelp.h"
#include "scenes/SceneFiles.h"

namespace {
constexpr const char* kUpdateIceKey = "MachineNode::updateIce";
constexpr float kLidTurnTime = 0.5f;
} // namespace

// Callers use the result without a null check, so the loader has to return a sprite in every case.
engine::Sprite* MachineNode::_picture(const std::string& name) const
{
    return AssetCheck::loadSpriteOrEmpty(kFolder + name);
}

bool MachineNode::init()
{
    if (!Node::init()) return false;
    m_bOn = m_bOpen = m_bTouchEnable = m_bButtonEnable = false;
    engine::Node* layout = SceneFiles::loadLayout(kLayout);
    const auto at = [&](const char* name) { return StudioParts::positionOf(layout, name, kLayout); };

    m_pMachineBack = _picture("machine0.png");
    m_pMachineBack->setPosition(at("machine0"));
    addChild(m_pMachineBack, 0);
    m_pMachineFront = _picture("machine1.png");
    m_pMachineFront->setPosition(at("machine1"));
    addChild(m_pMachineFront, 10);

    m_pBoxNode = engine::Node::create();
    m_pBoxNode->setPosition(at("box0"));
    // Same order as the back picture but added later, so the box is drawn over the back and under
    // the front at 10.
    addChild(m_pBoxNode, 0);
    m_pBoxBack = _picture("box0.png");
    m_pBoxNode->addChild(m_pBoxBack, 0);
    m_pBoxNode->addChild(_picture("box1.png"), 5);
    m_pIceClip = engine::ClippingNode::create(_picture("box_mask.png"));
    // Ice shows only where the mask's alpha is above one half. The clip's order 1 puts it between
    // the box's back at 0 and its front at 5.
    m_pIceClip->setAlphaThreshold(0.5f);
    m_pBoxNode->addChild(m_pIceClip, 1);
    m_pBoxIce = _picture("box_ice.png");
    // A picture 150 high starts at -100 and needs 50 steps of kIceStep to reach kIceFullY.
    m_pBoxIce->setPosition(0, 50 - m_pBoxIce->getContentSize().height);
    m_pIceClip->addChild(m_pBoxIce, 0);

    m_pLid = _picture("cap.png");
    if (engine::Node* cap = StudioParts::find(layout, "cap", kLayout)) {
        m_pLid->setPosition(cap->getPosition());
        // The anchor is copied too because the lid turns about it; with another anchor it would
        // swing around the wrong point.
        m_pLid->setAnchorPoint(cap->getAnchorPoint());
    }
    m_pLid->setRotation(kLidClosedRotation);
    addChild(m_pLid, 11);

    const std::string button = std::string(kFolder) + "btn_on.png";
    AssetCheck::exists(button);
    m_pButton = engine::ui::Button::create(button, button, button);
    m_pButton->setPosition(at("btn_on"));
    m_pButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { _onButtonCallback(sender, type); });
    addChild(m_pButton, 12);

    m_touchListener.listen(this, {.began = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); },
                                  .ended = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); }});
    return true;
}

void MachineNode::_send(int event)
{
    if (m_eventCallback) m_eventCallback(event);
}

// One picture serves all three button states. If the file is missing, the button keeps the look it
// has.
void MachineNode::_showButton(const std::string& picture)
{
    const std::string path = kFolder + picture;
    if (AssetCheck::exists(path)) m_pButton->loadTextures(path, path, path);
}

// ---- lid ----

bool MachineNode::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!m_bTouchEnable) return false;
    engine::Rect lid = m_pLid->getBoundingBox();
    // The bounding box is in this node's space and only its origin is converted, so the test
    // assumes a machine that is neither scaled nor rotated on screen.
    lid.origin = convertToWorldSpace(lid.origin);
    return lid.containsPoint(touch->getLocation());
}

void MachineNode::onTouchEnded(engine::Touch*, engine::Event*)
{
    // Asked again because the owner may have disabled the lid since the touch began. Where the
    // finger lifts does not matter: a touch that began on the lid toggles it.
    if (!m_bTouchEnable) return;
    m_bOpen = !m_bOpen;
    _send(m_bOpen ? kLidOpened : kLidClosed);
    // Opening turns the lid from 156 to 0 degrees, closing turns it back to 156.
    m_pLid->runAction(engine::RotateBy::create(kLidTurnTime, m_bOpen ? -kLidClosedRotation : kLidClosedRotation));
}

// ---- switch and work ----

void MachineNode::_onButtonCallback(engine::Ref*, engine::ui::Widget::TouchEventType type)
{
    if (type != engine::ui::Widget::TouchEventType::ENDED || !m_bButtonEnable) return;
    // Disarmed before any event is sent, so the owner can arm the next press from inside its
    // callback.
    m_bButtonEnable = false;
    m_bOn = !m_bOn;
    if (m_bOn) {
        _send(kSwitchedOn);
        // Has to come before _doWork(): with a full box that call ends the run at once and puts
        // the off picture back.
        _showButton("btn_on_h.png");
        _doWork();
    } else {
        _send(kSwitchedOff);
        _stopWork();
        _showButton("btn_on.png");
    }
}

void MachineNode::_doWork()
{
    // Taken only when no run is on, as the shake moves the node during one.
    if (!m_bWorking) m_restPosition = getPosition();
    m_bWorking = true;
    // The first step is taken now, not after the interval. m_bWorking must already be set, because
    // _stopWork() reports the end only for a run in progress.
    updateIce(kIceInterval);
    if (!m_bWorking) return; // the box was already full
    AudioHelp::getInstance()->playLoopEffect(kWorkSound);
    // The three moves add up to zero (2 - 4 + 2), so each 0.3 s cycle ends where it began.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.1f, {2, 2}), engine::MoveBy::create(0.1f, {-4, -4}),
        engine::MoveBy::create(0.1f, {2, 2}))));
    schedule([this](float dt) { updateIce(dt); }, kIceInterval, kUpdateIceKey);
    // The emitter from an earlier run stays a child and is restarted by name; only the first run
    // creates it.
    if (auto* ice = dynamic_cast<engine::ParticleSystemQuad*>(getChildByName(kIceParticleName))) {
        ice->resetSystem();
    } else {
        // 15 above the top edge of the box: with the box at y = -100 and a back 200 high, this
        // gives 15.
        const float y = m_pBoxNode->getPositionY() + m_pBoxBack->getContentSize().height / 2 + 15;
        if (auto* made = SceneFiles::addParticle(this, kIceParticle, {0, y}, 2)) made->setName(kIceParticleName);
    }
}

void MachineNode::_stopWork()
{
    // Stops every action on this node, including a move started by the owner. The ice timer is not
    // an action and is unscheduled separately below.
    stopAllActions();
    if (m_bWorking) setPosition(m_restPosition); // no drift from a shake stopped mid-cycle
    if (auto* ice = dynamic_cast<engine::ParticleSystemQuad*>(getChildByName(kIceParticleName))) ice->stopSystem();
    unschedule(kUpdateIceKey);
    AudioHelp::getInstance()->stopLoopEffect();
    // Sent before the flag is cleared, so isWorking() is still true inside the callback.
    if (m_bWorking) _send(kWorkStopped);
    m_bWorking = false;
    _showButton("btn_on.png");
}

void MachineNode::updateIce(float)
{
    if (!m_pBoxIce) return;
    const float y = m_pBoxIce->getPositionY() + kIceStep;
    // Reaching the full height exactly already counts as full; an overshoot is set back to it, so
    // from -1 a step to 1 ends at 0.
    if (y < kIceFullY) {
        m_pBoxIce->setPosition(0, y);
        return;
    }
    m_pBoxIce->setPosition(0, kIceFullY);
    // The flag is not reset here, so filling up again after setIcePercent(0) stops the work
    // without a second report.
    if (!m_bIceFullReported) {
        m_bIceFullReported = true;
        if (m_iceFullCallback) m_iceFullCallback();
    }
    m_bOn = false; // ended by itself: the next press switches on again
    _stopWork();
}

void MachineNode::setIcePercent(int percent)
{
    if (!m_pBoxIce) return;
    percent = std::clamp(percent, 0, 100);
    const float start = 50 - m_pBoxIce->getContentSize().height;
    // Linear between start and full: for a picture 150 high, 25 percent gives -100 + 100 * 0.25 =
    // -75. Setting 100 reports nothing by itself; the next updateIce() does.
    m_pBoxIce->setPosition(0, start + (kIceFullY - start) * float(percent) / 100);
}

// ---- pieces ----

void MachineNode::addIce(engine::Sprite* ice, const engine::Vec2& worldPoint)
{
    if (!ice) return;
    addChild(ice);
    // The point is given in world space and converted, so the piece starts where it was on screen,
    // then hops to the opening and drops into the machine.
    ice->setPosition(convertToNodeSpace(worldPoint));
    ice->runAction(engine::Sequence::create(engine::JumpTo::create(0.8f, {90, 350}, 100, 1),
                                            engine::MoveTo::create(0.8f, {55, 50})));
}

// Puts the cup into the box at 30 percent of its width and 20 percent of its height, tips it by 20
// degrees and back, then calls done. The cup must have no parent yet and stays in the box
// afterwards. A null cup returns without calling done.
void MachineNode::getIce(engine::Sprite* cup, const std::function<void()>& done)
{
    if (!cup) return;
    const engine::Size box = m_pBoxBack->getContentSize();
    m_pBoxNode->addChild(cup);
    cup->setPosition(box.width * 0.3f, box.height * 0.2f);
    cup->runAction(engine::Sequence::create(engine::RotateBy::create(0.3f, 20), engine::RotateBy::create(0.3f, -20),
                                            engine::CallFunc::create([done] {
                                                if (done) done();
                                            })));
}

// The box starts down after 0.5 s and arrives at 1.0 s, just when the other parts begin to slide
// away, so it is clear of them first.
void MachineNode::separateBox()
{
    for (engine::Node* child : getChildren()) {
        if (child == m_pBoxNode) continue;
        child->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.0f), engine::MoveBy::create(0.5f, {1000, 100})));
    }
    m_pBoxNode->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveBy::create(0.5f, {0, -150})));
}

// Adds one stage of the machine at fixed offsets from this node's origin; a number outside 0 to 5
// does nothing. The orders keep back parts at 0, inner parts at 5 and front parts at 10.
void MachineNode::addUnit(int unit)
{
    const auto add = [this](const char* name, const engine::Vec2& at, int z) {
        engine::Sprite* part = _picture(name);
        part->setPosition(at);
        addChild(part, z);
        return part;
    };
    switch (unit) {
    case 0:
        m_pMachineBack = add("machine0_1.png", engine::Vec2::ZERO, 0);
        m_pMachineFront = add("machine0_2.png", engine::Vec2::ZERO, 10);
        break;
    case 1:
        add("machine1_1.png", {0, 330}, 0);
        add("machine1_2.png", {0, 330}, 10);
        break;
    case 2:
        add("cone1_0.png", {0, -20}, 0);
        add("cone1_1.png", {0, -55}, 5);
        break;
    case 3:
        add("machine2_2.png", {0, 510}, 5);
        break;
    case 4: {
        engine::Sprite* top = add("machine2_1.png", {0, 560}, 10);
        top->runAction(engine::MoveBy::create(1.0f, {0, -150}));
        if (engine::Armature* handle = StudioParts::loadArmature("tavel/handle/", "HandleAnimation")) {
            handle->setPosition(0, 560);
            addChild(handle, 11);
            // The same move as the top piece, so both sink together from 560 to 410.
            handle->runAction(engine::MoveBy::create(1.0f, {0, -150}));
        }
        break;
    }
    case 5:
        // Clip and ice are made only when absent, so repeating this unit, or using it after
        // init(), changes nothing.
        if (!m_pIceClip) {
            m_pIceClip = engine::ClippingNode::create(_picture("ice3.png"));
            m_pIceClip->setAlphaThreshold(0.5f);
            m_pIceClip->setPosition(0, 90);
            addChild(m_pIceClip, 1);
        }
        if (!m_pBoxIce) {
            m_pBoxIce = _picture("ice3.png");
            // Mask and ice use the same picture: one height lower the ice is fully hidden, and at
            // kIceFullY it covers the mask exactly.
            m_pBoxIce->setPosition(0, -m_pBoxIce->getContentSize().height);
            m_pIceClip->addChild(m_pBoxIce);
        }
        break;
    default:
        break;
    }
}
