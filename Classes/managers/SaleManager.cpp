/*
 * Drives one customer at a time through a sale. produceGuest creates the character and stores it
 * in m_pRole, and the other methods play movements on it or swap what its bones display. The usual
 * guard is a null check on m_pRole or on the bone found by _bone, so calls without a customer have
 * no effect on the scene. The pointers are plain and not cleared when the nodes go away.
 */
#include "managers/SaleManager.h"

#include "Depends/Extension/ArmatureHelper.h"
#include "Depends/Extension/AssetCheck.h"
#include "Unit/RoleModel.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

namespace {
// Which character came last; advanced before use, so the process starts with guest1.
int s_nLastGuest = 0;

constexpr int kSheetsOfGuest0 = 5;
constexpr int kSheetsOfGuest1 = 4;
constexpr int kStandbyFrame = 40;
constexpr int kWaitingFrame = 200;
constexpr int kPizzaInFrontZOrder = 11;
constexpr int kCoinZOrder = 15;
const engine::Vec2 kDialogPosition{300.0f, 500.0f};
constexpr float kDialogScale = 1.2f;
const engine::Vec2 kDialogContentPosition{120.0f, 100.0f};

void logCall(const char* signature) { engine::log("----SaleManager-----%s", signature); }
} // namespace

void SaleManager::resetInstance()
{
    // The turn counter lives outside the object, so replacing the instance alone would not restart
    // the order.
    s_nLastGuest = 0;
    *getInstance() = SaleManager();
}

engine::Bone* SaleManager::_bone(const char* name) const
{
    engine::Armature* armature = m_pRole ? m_pRole->getArmature() : nullptr;
    engine::Bone* bone = armature ? armature->getBone(name) : nullptr;
    if (!bone) engine::logLevel(engine::LogLevel::Warning, "SaleManager: the customer has no bone \"%s\"", name);
    return bone;
}

void SaleManager::_play(const char* movement, bool loop)
{
    if (m_pRole) m_pRole->playArmation(movement, loop);
}

RoleModel* SaleManager::produceGuest()
{
    logCall(__PRETTY_FUNCTION__);
    // Flips between 1 and 0: starting from 0, the first call gives 1, the second 0, the third 1.
    s_nLastGuest = (s_nLastGuest + 1) % 2;
    const int kind = s_nLastGuest;
    RoleModel* role = RoleModel::create();
    if (role) {
        const std::string name = "guest" + std::to_string(kind);
        role->setRole("res/" + name + "/", name, kind == 0 ? kSheetsOfGuest0 : kSheetsOfGuest1);
    }
    // Stored even when creation failed, so that later calls see null and don't act on the previous
    // customer.
    m_pRole = role;
    m_nGuestKind = kind;
    return role;
}

void SaleManager::guestCome()
{
    logCall(__PRETTY_FUNCTION__);
    _play("walk", true);
}

void SaleManager::guestStandby()
{
    logCall(__PRETTY_FUNCTION__);
    if (m_pRole) m_pRole->gotoAndPause(kStandbyFrame);
}

void SaleManager::guestStandby2()
{
    logCall(__PRETTY_FUNCTION__);
    if (m_pRole) m_pRole->gotoAndPause(kWaitingFrame);
}

void SaleManager::guestBack()
{
    logCall(__PRETTY_FUNCTION__);
    _play("go", true);
    // guest0 keeps the bone's own z order; only guest1 needs the pizza raised.
    if (m_nGuestKind != 1) return;
    if (engine::Bone* pizza = _bone("pizza")) pizza->setLocalZOrder(kPizzaInFrontZOrder);
}

void SaleManager::guestGetPizza(engine::Node* pizza, float scale)
{
    logCall(__PRETTY_FUNCTION__);
    // The movement plays even when there is no pizza or no bone to show it on.
    _play("buy", false);
    engine::Bone* bone = _bone("pizza");
    if (!bone || !pizza) return;
    bone->addDisplay(pizza, 0);
    bone->setIgnoreMovementBoneData(true);
    bone->setScale(scale);
    bone->changeDisplayWithIndex(0, true);
    bone->addChild(pizza);
}

void SaleManager::guestGetCoint(engine::Node* coins)
{
    logCall(__PRETTY_FUNCTION__);
    engine::Bone* bone = _bone("coin");
    if (!bone || !coins) return;
    bone->setLocalZOrder(kCoinZOrder);
    bone->addDisplay(coins, 0);
    bone->changeDisplayWithIndex(0, true);
}

void SaleManager::guestPay(engine::Node* coin)
{
    logCall(__PRETTY_FUNCTION__);
    engine::Bone* bone = _bone("coin");
    if (!bone) return;
    // An empty node takes over display 0, the slot guestGetCoint filled, so the coins are no
    // longer what the bone shows.
    bone->addDisplay(engine::Node::create(), 0);
    bone->changeDisplayWithIndex(0, true);
    bone->setVisible(false);
    // m_pRole needs no check here, because _bone returns a bone only when there is a customer with
    // an armature.
    if (coin) coin->setPosition(ArmatureHelper::getBoneWorlPoint(m_pRole->getArmature(), "coin"));
}

void SaleManager::showDialog(engine::Node* content)
{
    logCall(__PRETTY_FUNCTION__);
    if (!m_pRole) return;
    m_pDialog = AssetCheck::loadSpriteOrEmpty(kDialogPicture);
    if (!m_pDialog) return;
    m_pDialog->setPosition(kDialogPosition);
    m_pDialog->setScale(kDialogScale);
    // As a child of the character, the bubble follows it when it moves.
    m_pRole->addChild(m_pDialog);
    if (content) {
        // The position is in the bubble's own space, so the bubble's scale applies to it: the
        // offset 120, 100 spans 144, 120 in the customer's space, and the content is drawn 1.2
        // times as large too.
        content->setPosition(kDialogContentPosition);
        m_pDialog->addChild(content);
    }
}

void SaleManager::removeDialog()
{
    logCall(__PRETTY_FUNCTION__);
    if (!m_pDialog) return;
    m_pDialog->removeFromParent();
    // Cleared so that a second call returns early and doesn't touch a bubble already removed.
    m_pDialog = nullptr;
}

void SaleManager::guestSad()
{
    logCall(__PRETTY_FUNCTION__);
    _play("sad", false);
}
