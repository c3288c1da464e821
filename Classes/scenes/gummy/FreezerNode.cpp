/*
 * Runs a refrigerator with two door pictures, one shown at a time, over a body. A tap reaches
 * openDoor or closeDoor through the shared door listener; they change m_bIsOpen at once, switch
 * touches off and fold one picture into the other. doFreeze and stopFreeze shake the node and
 * record the result in m_bFreezed. Of the methods here only init switches touches on, so after a
 * door move they stay off until the flag is set from outside.
 */
#include "scenes/gummy/FreezerNode.h"

#include "Depends/Extension/AnimationHelp.h"
#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Animate.h"
#include "managers/AudioHelp.h"
#include "scenes/SceneFiles.h"
#include "scenes/gummy/ApplianceParts.h"

namespace {
constexpr int kDoorZOrder = 1;
// Degrees of one half of the fold. Opening takes the closed door from 0 to -80 and the open one
// from 80 to 0; closing runs the same angles back.
constexpr float kFold = 80.0f;

} // namespace

FreezerNode* FreezerNode::create() { return engine::createWithInit<FreezerNode>(); }

bool FreezerNode::init()
{
    if (!Node::init()) return false;
    engine::Node* layout = SceneFiles::loadLayout(kLayout);
    m_pFreezerBody = AssetCheck::loadSpriteOrEmpty(kBodyPicture);
    m_pDoorClosed = AssetCheck::loadSpriteOrEmpty(kDoorClosedPicture);
    m_pDoorOpen = AssetCheck::loadSpriteOrEmpty(kDoorOpenPicture);
    if (!m_pFreezerBody || !m_pDoorClosed || !m_pDoorOpen) return false;

    addChild(m_pFreezerBody);
    // The anchor is copied too, because a node turns about its anchor and that is where the door
    // folds.
    ApplianceParts::placeLike(layout, "refrigerator_closed", m_pDoorClosed, true);
    addChild(m_pDoorClosed, kDoorZOrder);
    ApplianceParts::placeLike(layout, "refrigerator_open", m_pDoorOpen, true);
    addChild(m_pDoorOpen, kDoorZOrder);

    m_bIsOpen = false;
    m_bTouchEnable = true;
    m_pDoorOpen->setVisible(false);
    ApplianceParts::listenForDoorTaps(this, {[this] { return m_bTouchEnable; }, [this] { return getDoorTouchWorldRect(); },
                                             [this] { return m_bIsOpen; }, [this] { openDoor(); },
                                             [this] { closeDoor(); }, kTapCallbackDelay, [this] { _fireDoorCallback(); }});
    return true;
}

engine::Rect FreezerNode::getDoorWorldRect() const
{
    return ApplianceParts::bodyRectInWorld(m_pFreezerBody, kDoorRect);
}

engine::Rect FreezerNode::getDoorTouchWorldRect() const
{
    // The area follows m_bIsOpen, which changes as the fold starts and not when it ends.
    return ApplianceParts::bodyRectInWorld(m_pFreezerBody, m_bIsOpen ? kOpenTapRect : kDoorRect);
}

// Called at the swap and again by the delayed tap report, so one tap that moves the door can call
// m_doorCallback twice, while a tap beside it calls it once.
void FreezerNode::_fireDoorCallback()
{
    if (m_doorCallback) m_doorCallback(this);
}

void FreezerNode::openDoor()
{
    AudioHelp::getInstance()->playEffect("fridge_on.mp3");
    m_bIsOpen = true;
    m_bTouchEnable = false;
    // Starting from 0 leaves the closed door at -80 when it is hidden, the angle closeDoor relies
    // on.
    m_pDoorClosed->setRotation3D(engine::Vec3());
    const engine::Vec3 unfoldFrom(0.0f, kFold, 0.0f);
    ApplianceParts::foldDoor(m_pDoorClosed, m_pDoorOpen, engine::Vec3(0.0f, -kFold, 0.0f), &unfoldFrom,
                             [this] { _fireDoorCallback(); });
}

void FreezerNode::closeDoor()
{
    AudioHelp::getInstance()->playEffect("fridge_off.mp3");
    m_bIsOpen = false;
    m_bTouchEnable = false;
    // No start angle is passed: the closed door still stands at -80 from openDoor, and +80 brings
    // it to 0.
    ApplianceParts::foldDoor(m_pDoorOpen, m_pDoorClosed, engine::Vec3(0.0f, kFold, 0.0f), nullptr,
                             [this] { _fireDoorCallback(); });
}

void FreezerNode::doFreeze()
{
    m_bFreezed = false;
    // The shake runs on the whole node and the frost on the closed door alone; if the frost frames
    // cannot be made, the shake still runs.
    runAction(ApplianceParts::createShake());
    if (engine::Animate* frost =
            AnimationHelp::createAnimate(kFrostPrefix, 0, 1, false, true, kFrostFrameDuration, 1))
        m_pDoorClosed->runAction(frost);
}

void FreezerNode::stopFreeze()
{
    m_bFreezed = true;
    // Stops this node's own actions; a frost animation on the door is not among them and plays to
    // its end.
    stopAllActions();
}

void FreezerNode::reset()
{
    m_bIsOpen = false;
    // Unlike init, this leaves touches off.
    m_bTouchEnable = false;
    m_pDoorOpen->setVisible(false);
    m_bFreezed = false;
}
