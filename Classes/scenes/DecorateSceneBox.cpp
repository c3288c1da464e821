/*
 * Brings the open box in, packs the pizza into it and undoes both on a reset. _showBox drops box
 * and lid into the content layer and makes an empty box node in the decorate layer; _pack, run
 * after the fall, closes the box and fills that node with pictures. _reset goes the other way
 * through _unpack and _moveBox, then rebuilds the start state after a delay. The steps follow each
 * other by timed actions, so the callbacks in _pack test the members again when they run.
 */
#include "Depends/Extension/AnimationHelp.h"
#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/ItemScrollView.h"
#include "VisibleSize.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/Button.h"
#include "managers/AudioHelp.h"
#include "managers/DecorateManager.h"
#include "managers/GameDataManager.h"
#include "scenes/BoxSceneSteps.h"
#include "scenes/DecorateScene.h"
#include "scenes/GameUILayoutLayer.h"

namespace {
// Below 0 the box is drawn behind siblings of default order; at 5 it covers those of lower order,
// which hides the pizza's disappearance inside it.
constexpr int kBoxBehindZOrder = -1;
constexpr int kBoxInFrontZOrder = 5;
constexpr float kNextPauseAfterReset = 3.0f;

} // namespace

void DecorateScene::_showBox()
{
    GameDataManager::getInstance()->m_bBoxShown = true;
    const float height = visibleSize.height;
    m_pBox = AssetCheck::loadSpriteOrEmpty(localPath("box2.png"));
    m_pContentLayer->addChild(m_pBox, kBoxBehindZOrder);
    PKVisibleRect::setPositionAdapted(m_pBox, 550.0f, height + 600.0f, kBorderDesign, kBorderDesign);
    m_pBoxLid = AssetCheck::loadSpriteOrEmpty(localPath("box2_2.png"));
    m_pContentLayer->addChild(m_pBoxLid, kBoxBehindZOrder);
    m_pBoxLid->setPosition(m_pBox->getPosition());
    // Box and lid fall by one visible height in the same time. A running action belongs to one
    // node, so the lid gets a clone.
    auto* fall = engine::MoveBy::create(kBoxFallDuration, {0.0f, -height});
    m_pBox->runAction(fall);
    m_pBoxLid->runAction(fall->clone());

    // Whatever is put on the closed box hangs on this node, so _unpack can clear it all with one
    // removeAllChildren.
    m_pBoxNode = engine::Node::create();
    m_pDecorateLayer->addChild(m_pBoxNode, kBoxNodeZOrder);
    PKVisibleRect::setPosition(m_pBoxNode, 530.0f, 240.0f, kBorderDesign, kBorderDesign);
}

void DecorateScene::_pack()
{
    // The jump has no sideways distance: the pizza goes up 150 and lands where it was after 0.8 s.
    // Only then is it hidden and the box lifted in front.
    if (m_pPizza)
        m_pPizza->runAction(engine::Sequence::create(
            engine::JumpBy::create(0.8f, engine::Vec2::ZERO, 150.0f, 1), engine::CallFunc::create([this] {
                if (m_pPizza) m_pPizza->setVisible(false);
                if (m_pBox) m_pBox->setLocalZOrder(kBoxInFrontZOrder);
            })));
    if (m_pPlate)
        m_pPlate->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, {0.0f, -180.0f}),
                                                     engine::MoveBy::create(0.5f, {visibleSize.width, 0.0f})));
    // Same distance and time as the first step of the box below, so the two stay together.
    if (m_pBoxLid) m_pBoxLid->runAction(engine::MoveBy::create(0.4f, {0.0f, -240.0f}));
    if (!m_pBox) return;
    // Remembered so that the closing callback can tell whether m_pBoxNode is still the node this
    // packing began with.
    engine::Node* boxNode = m_pBoxNode;
    auto* closed = engine::CallFunc::create([this, boxNode] {
        if (m_pBoxLid) m_pBoxLid->setVisible(false);
        if (m_pBox) m_pBox->setVisible(false);
        if (boxNode != m_pBoxNode) return; // reset meanwhile
        // The orders leave room for decorations: shadow 0 and box 1 lie under stickers (2) and pen
        // lines (3), while the rope at 5 lies over those and under ribbons (6).
        BoxSceneSteps::addBoxPicture(m_pBoxNode, kBoxShadowPicture, "shadow", 0);
        BoxSceneSteps::addBoxPicture(m_pBoxNode, kBoxPicture, "box", 1);
        BoxSceneSteps::addBoxPicture(m_pBoxNode, localPath("rope.png"), "rop", 5, {-6.0f, 16.0f});
    });
    m_pBox->runAction(engine::Sequence::create(engine::MoveBy::create(0.4f, {0.0f, -240.0f}),
                                               BoxSceneSteps::closingFrames(localPath("box")), closed));
}

void DecorateScene::_unpack()
{
    if (m_pBoxNode) {
        m_pBoxNode->removeAllChildren();
        m_pPenCanvas = nullptr; // went with the box's children
        // The closing callback in _pack hid the sprite; it must be visible again for its way out
        // to be seen.
        if (m_pBox) {
            m_pBox->setVisible(true);
            _moveBox();
        }
    }
    if (m_pPizza) m_pPizza->setVisible(false);
}

void DecorateScene::_moveBox() { BoxSceneSteps::sendAway(&m_pBox, &m_pBoxLid, {0.0f, -visibleSize.height}); }

void DecorateScene::_reset()
{
    AudioHelp::getInstance()->playResetEffect();
    _unpack();
    // Item taps and touches are refused until the delayed callback has rebuilt the start state.
    // With m_bBoxShown false, the next accepted item brings a new box.
    m_bDecorateEnable = false;
    m_bBoxShown = false;
    // The flag is kept twice: _showBox sets the manager's and onDecorationCallback the scene's, so
    // both are cleared here.
    GameDataManager::getInstance()->m_bBoxShown = false;
    runAction(engine::Sequence::create(engine::DelayTime::create(kResetDelay), engine::CallFunc::create([this] {
        DecorateManager::getInstance()->reset();
        m_pPenCanvas = nullptr;
        _initDefaultDecorate();
        m_bDecorateEnable = true;
    })));
    // Next stays disabled for 3.0 s, which outlasts the 1.2 s reset by 1.8 s.
    if (auto* next = dynamic_cast<engine::ui::Button*>(m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext))) {
        next->setEnabled(false);
        runAction(engine::Sequence::create(engine::DelayTime::create(kNextPauseAfterReset),
                                           engine::CallFunc::create([next] { next->setEnabled(true); })));
    }
    BoxSceneSteps::shrinkItemStripAway(m_pItemScrollView);
    // The strip is on its way out; without this the next category tap would hand it to
    // pickCategory as the current one.
    m_pItemScrollView = nullptr;
}
