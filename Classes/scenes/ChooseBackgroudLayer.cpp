/*
 * Builds a modal layer and wires its pieces with lambdas: a door reports its index to
 * _onDoorCallback, which stores it in m_nSelected and reveals the confirm button, and the button's
 * release hands that index on and starts _dismiss. The doors are children of the wall, so its
 * entry, its slow change of scale and its exit carry them along, while the button belongs to the
 * layer and stays put. The button is hidden and disabled until a door reports, so the initial
 * index 0 is not taken for a choice.
 */
#include "scenes/ChooseBackgroudLayer.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Depends/Utils/ModalTouch.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Button.h"
#include "scenes/Door.h"

namespace {
constexpr float kWallFlight = 1000.0f;
constexpr float kMargin = 10.0f;
} // namespace

ChooseBackgroudLayer* ChooseBackgroudLayer::create() { return engine::createWithInit<ChooseBackgroudLayer>(); }

bool ChooseBackgroudLayer::init()
{
    if (!Layer::init()) return false;
    addChild(engine::LayerColor::create(engine::Color4B(160, 160, 160, 160)));

    m_pWall = AssetCheck::loadSpriteOrEmpty(kWallPicture);
    addChild(m_pWall);
    PKVisibleRect::setPosition(m_pWall, 480, 320, kBorderDesign, kBorderDesign);
    for (int i = 0; i < kDoorCount; ++i) {
        Door* door = Door::create(i);
        m_pWall->addChild(door, 1);
        door->setScale(0.1f);
        door->setVisible(false);
        // The doors pop up in turn: door 0 shows after 0.5 s, door 1 after 0.6 s and door 2 after
        // 0.7 s, each growing from a tenth to full size in 0.3 s.
        door->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f + 0.1f * float(i)),
                                                 engine::Show::create(), engine::ScaleTo::create(0.3f, 1.0f)));
        door->setPosition(180.0f + 250.0f * float(i), 90.0f);
        door->m_doorOpenCallback = [this](int index) { _onDoorCallback(index); };
        door->setTag(i);
        m_doors.pushBack(door);
    }

    AssetCheck::exists(kConfirmPicture);
    m_pConfirm = engine::ui::Button::create(kConfirmPicture, "", "");
    addChild(m_pConfirm);
    m_pConfirm->setVisible(false);
    m_pConfirm->setEnabled(false);
    m_pConfirm->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButtonCallback(sender, type); });
    PKVisibleRect::setPosition(m_pConfirm, kMargin, kMargin, kBorderRight, kBorderTop);

    // Lifted by the same distance the move below brings it down, so the wall lands exactly where
    // it was placed above.
    m_pWall->setPositionY(m_pWall->getPositionY() + kWallFlight);
    m_pWall->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseBackOut::create(engine::MoveBy::create(1.0f, {0, -kWallFlight}))));
    // Runs beside the flight without conflict, because one action changes the scale and the other
    // the position.
    m_pWall->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(1.5f, 1.0f, 0.98f), engine::ScaleTo::create(2.0f, 0.98f, 1.0f),
        engine::ScaleTo::create(2.0f, 1.0f), engine::DelayTime::create(1.0f))));
    ModalTouch::swallowAll(this);
    return true;
}

void ChooseBackgroudLayer::_onDoorCallback(int index)
{
    m_nSelected = index;
    for (Door* door : m_doors) {
        if (door->getTag() == index) {
            door->setDoorTouchEnable(false);
        } else {
            // The other doors take touches again, so the player can change the choice until
            // confirming; the last door reported wins.
            door->setDoorTouchEnable(true);
            door->closeDoor();
        }
    }
    m_pConfirm->setVisible(true);
    m_pConfirm->setEnabled(true);
}

void ChooseBackgroudLayer::onButtonCallback(engine::Ref*, engine::ui::Widget::TouchEventType type)
{
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    if (m_chooseCallback) m_chooseCallback(m_nSelected);
    m_pConfirm->setVisible(false);
    m_pConfirm->setEnabled(false);
    _dismiss();
}

void ChooseBackgroudLayer::_dismiss()
{
    // Removal is the last step because the wall is a child of this layer and would vanish with it
    // before the flight ended.
    m_pWall->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::MoveBy::create(1.0f, {0, kWallFlight})),
        engine::CallFunc::create([this] { removeFromParent(); })));
}
