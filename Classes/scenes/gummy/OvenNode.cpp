/*
 * Runs an oven whose door folds between two pictures and whose switch times a bake. init puts the
 * parts in the layout's places; after that, door moves and bakes run as timed actions and report
 * through the two callbacks. Each door move turns door taps off, and pressing the switch turns off
 * both the taps and the switch. No step here turns them back on, so the owner must do it before
 * the next tap or press.
 */
#include "scenes/gummy/OvenNode.h"

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Button.h"
#include "managers/AudioHelp.h"
#include "scenes/SceneFiles.h"
#include "scenes/gummy/ApplianceParts.h"

namespace {
constexpr int kDoorZOrder = 1;
constexpr float kFold = 80.0f;
constexpr float kSwitchTurn = 90.0f;

} // namespace

OvenNode* OvenNode::create() { return engine::createWithInit<OvenNode>(); }

bool OvenNode::init()
{
    if (!Node::init()) return false;
    engine::Node* layout = SceneFiles::loadLayout(kLayout);

    m_pOvenBody = AssetCheck::loadSpriteOrEmpty(kBodyPicture);
    m_pDoorClosed = AssetCheck::loadSpriteOrEmpty(kDoorClosedPicture);
    m_pDoorOpen = AssetCheck::loadSpriteOrEmpty(kDoorOpenPicture);
    AssetCheck::exists(kSwitchPicture);
    m_pSwitch = engine::ui::Button::create(kSwitchPicture, kSwitchPicture, "");
    if (!m_pOvenBody || !m_pDoorClosed || !m_pDoorOpen || !m_pSwitch) return false;

    ApplianceParts::placeLike(layout, "oven_1", m_pOvenBody, false);
    addChild(m_pOvenBody);
    ApplianceParts::placeLike(layout, "oven_2", m_pDoorClosed, true);
    addChild(m_pDoorClosed, kDoorZOrder);
    ApplianceParts::placeLike(layout, "oven_4", m_pDoorOpen, true);
    addChild(m_pDoorOpen, kDoorZOrder);
    ApplianceParts::placeLike(layout, "oven_button1", m_pSwitch, true);
    m_pSwitch->setTouchEnabled(false);
    m_pSwitch->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { _onButtonCallbak(sender, type); });
    addChild(m_pSwitch);

    m_bIsOpen = false;
    m_bTouchEnable = false;
    m_pDoorOpen->setVisible(false);
    // The state is handed over as functions rather than values, because the open flag, the touch
    // flag and the node's place can change after init and must be read when a tap comes.
    ApplianceParts::listenForDoorTaps(this, {[this] { return m_bTouchEnable; }, [this] { return getDoorTouchWorldRect(); },
                                             [this] { return m_bIsOpen; }, [this] { openDoor(); },
                                             [this] { closeDoor(); }, kTapCallbackDelay, [this] { _fireDoorCallback(); }});
    return true;
}

engine::Rect OvenNode::getDoorWorldRect() const { return ApplianceParts::bodyRectInWorld(m_pOvenBody, kDoorRect); }

engine::Rect OvenNode::getDoorTouchWorldRect() const
{
    // The tap area follows the door: body point (100, 300) lies in the closed door's rectangle but
    // not in the open one, while (100, 50) is the reverse.
    return ApplianceParts::bodyRectInWorld(m_pOvenBody, m_bIsOpen ? kOpenTapRect : kDoorRect);
}

// The switch is a direct child of this node, so its position is already in this node's space and
// needs no step through the body.
engine::Vec2 OvenNode::getSwitchWorldPos() const { return convertToWorldSpace(m_pSwitch->getPosition()); }

void OvenNode::setSwitchEnable(bool enable)
{
    // Only enabling is refused during a bake; disabling must go through, since the press handler
    // relies on it.
    if (enable && m_bBaking) return;
    m_pSwitch->setTouchEnabled(enable);
}

void OvenNode::_fireDoorCallback()
{
    if (m_doorCallback) m_doorCallback(this);
}

void OvenNode::openDoor()
{
    m_bTouchEnable = false;
    AudioHelp::getInstance()->playEffect("fridge_on.mp3");
    m_bIsOpen = true;
    // Sets the closed door flat before it folds away, so that a turn left from an earlier move
    // does not shift the start.
    m_pDoorClosed->setRotation3D(engine::Vec3());
    const engine::Vec3 unfoldFrom(kFold, 0.0f, 0.0f);
    // unfoldFrom is a local passed by address, so the pointer is valid only during this call.
    ApplianceParts::foldDoor(m_pDoorClosed, m_pDoorOpen, engine::Vec3(-kFold, 0.0f, 0.0f), &unfoldFrom, nullptr);
    ApplianceParts::callAfter(this, kDoorCallbackDelay, [this] { _fireDoorCallback(); });
}

void OvenNode::closeDoor()
{
    m_bTouchEnable = false;
    AudioHelp::getInstance()->playEffect("fridge_off.mp3");
    m_bIsOpen = false;
    ApplianceParts::foldDoor(m_pDoorOpen, m_pDoorClosed, engine::Vec3(kFold, 0.0f, 0.0f), nullptr, nullptr);
    ApplianceParts::callAfter(this, kDoorCallbackDelay, [this] { _fireDoorCallback(); });
}

void OvenNode::_onButtonCallbak(engine::Ref*, engine::ui::Widget::TouchEventType type)
{
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    m_pSwitch->setRotation(kSwitchTurn);
    setSwitchEnable(false);
    setTouchEnable(false);
    doBake();
    // Set after doBake, so during the start callback isBaking() still reads false.
    m_bBaking = true;
    // The switch jumps to 90 degrees and turns back by 90 in 5 s, 18 degrees a second, ending at 0
    // as stopBake runs.
    m_pSwitch->runAction(engine::Sequence::create(engine::RotateBy::create(kBakeDuration, -kSwitchTurn),
                                                  engine::CallFunc::create([this] { stopBake(); })));
}

void OvenNode::doBake()
{
    runAction(ApplianceParts::createShake());
    ApplianceParts::showPicture(m_pDoorClosed, kDoorBakingPicture);
    if (m_bakeCallback) m_bakeCallback(this, 0);
}

void OvenNode::stopBake()
{
    // Ends the shake started on this node; the switch's own sequence runs on the switch and is not
    // touched.
    stopAllActions();
    ApplianceParts::showPicture(m_pDoorClosed, kDoorClosedPicture);
    m_bBaked = true;
    // Both flags change before the callback, so its receiver sees a finished bake and can enable
    // the switch at once.
    m_bBaking = false;
    if (m_bakeCallback) m_bakeCallback(this, 1);
}

void OvenNode::reset()
{
    m_bIsOpen = false;
    m_bTouchEnable = false;
    m_bBaking = false;
    m_pDoorOpen->setVisible(false);
    m_bBaked = false;
    m_pSwitch->setTouchEnabled(false);
}
