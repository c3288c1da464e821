/*
 * Packs the pizza into the box and decorates it, driven by taps on items. The first tap locks
 * further taps, lets _showBox drop the open box, starts _pack once it has landed and applies the
 * tapped item after the packing; later taps go straight to _addDecoration. The closed box is not
 * the animated sprite but a set of named pictures under m_pBoxNode, and _saveBox renders that node
 * alone.
 */
#include <string>

#include "Depends/Extension/AnimationHelp.h"
#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DecorationUtil.h"
#include "VisibleSize.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "managers/AudioHelp.h"
#include "scenes/BoxSceneSteps.h"
#include "scenes/DecorateScene.h"
#include "scenes/PackPizzaScene.h"
#include "scenes/SceneFiles.h"


void PackPizzaScene::onDecorationCallback(int itemNumber, int, DecorateConfigData record)
{
    if (!m_bDecorateEnable) return;
    if (m_bBoxShown) {
        _addDecoration(itemNumber, record);
        return;
    }
    // Both flags change before any animation starts: m_bBoxShown keeps _showBox from running a
    // second time, and m_bDecorateEnable drops taps until the closed box can take decorations.
    m_bBoxShown = true;
    m_bDecorateEnable = false;
    _showBox();
    runAction(engine::Sequence::create(engine::DelayTime::create(kBoxFall), engine::CallFunc::create([this] { _pack(); }),
                                       engine::DelayTime::create(kPackTime),
                                       engine::CallFunc::create([this, itemNumber, record] {
                                           _addDecoration(itemNumber, DecorateConfigData::copy(record));
                                           m_bDecorateEnable = true;
                                       })));
}

void PackPizzaScene::_showBox()
{
    const float height = visibleSize.height;
    m_pBox = AssetCheck::loadSpriteOrEmpty(localPath("box2.png"));
    m_pContentLayer->addChild(m_pBox);
    // Starts at height + 600 and falls by height, so it rests at 600, above the pizza; _pack later
    // lowers it by another 240 to 360.
    PKVisibleRect::setPositionAdapted(m_pBox, 500, height + 600, kBorderDesign, kBorderDesign);
    m_pBoxLid = AssetCheck::loadSpriteOrEmpty(localPath("box2_2.png"));
    m_pContentLayer->addChild(m_pBoxLid, 5);
    m_pBoxLid->setPosition(m_pBox->getPosition());
    auto* fall = engine::MoveBy::create(kBoxFall, {0, -height});
    m_pBox->runAction(fall);
    // A running action belongs to one node, so the lid gets its own clone and stays aligned with
    // the box.
    m_pBoxLid->runAction(fall->clone());
    m_pBoxNode = engine::Node::create();
    m_pContentLayer->addChild(m_pBoxNode, 10);
    // Shares the food's position, so the closed box appears where the pizza stood.
    m_pBoxNode->setPosition(m_pFoodNode->getPosition());
}

void PackPizzaScene::_pack()
{
    // The jump ends where it began and lasts 0.8 s, while box and lid need 0.4 s to slide down;
    // the box is therefore in place before the pizza lands and hides.
    m_pFoodNode->runAction(engine::Sequence::create(engine::JumpBy::create(0.8f, engine::Vec2::ZERO, 150, 1),
                                                    engine::Hide::create()));
    m_pBoxLid->runAction(engine::MoveBy::create(0.4f, {0, -240}));
    engine::Node* boxNode = m_pBoxNode;
    m_pBox->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.4f, {0, -240}), BoxSceneSteps::closingFrames(localPath("box")), engine::CallFunc::create([this, boxNode] {
            // The animated sprites are hidden rather than removed, because _unpack shows them
            // again. They are tested for null since _moveBox hands over the addresses of both
            // members, through which they can be cleared.
            if (m_pBoxLid) m_pBoxLid->setVisible(false);
            if (m_pBox) m_pBox->setVisible(false);
            BoxSceneSteps::addBoxPicture(boxNode, DecorateScene::kBoxShadowPicture, "shadow", 0);
            BoxSceneSteps::addBoxPicture(boxNode, DecorateScene::kBoxPicture, "box", 1);
        })));
}

void PackPizzaScene::_unpack()
{
    // Without an earlier _showBox there is nothing to open.
    if (!m_pBoxNode || !m_pBox || !m_pBoxLid) return;
    m_pBoxNode->removeAllChildren();
    m_pBox->setVisible(true);
    m_pBoxLid->setVisible(true);
    m_pFoodNode->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::Show::create(),
                                                    engine::DelayTime::create(0.4f),
                                                    engine::JumpBy::create(1.0f, engine::Vec2::ZERO, 150, 1)));
    m_pBox->runAction(engine::Sequence::create(BoxSceneSteps::closingFrames(localPath("box")), engine::CallFunc::create([this] {
                                                   if (!m_pBox || !m_pBoxLid) return;
                                                   m_pBoxLid->setLocalZOrder(0);
                                                   m_pBoxLid->runAction(engine::MoveBy::create(0.4f, {0, 100}));
                                               }),
                                               engine::MoveBy::create(0.4f, {0, 100}),
                                               engine::CallFunc::create([this] { _moveBox(); })));
}

void PackPizzaScene::_moveBox() { BoxSceneSteps::sendAway(&m_pBox, &m_pBoxLid, {0.0f, visibleSize.height}); }

void PackPizzaScene::_addDecoration(int itemNumber, DecorateConfigData)
{
    AudioHelp::getInstance()->playSelectedEffect();
    // The folder comes from m_sDecType, not from the record: item 3 of "stickers" gives
    // "content/category/stickers/3.png".
    const std::string picture = "content/category/" + m_sDecType + "/" + std::to_string(itemNumber) + ".png";
    // A colour goes under the same name "box" and order 1 as the plain box of _pack; stickers lie
    // above it at 2 and ribbons above both at 3. With another or an empty category no picture is
    // added, but the sound and particles still play.
    if (m_sDecType == "color") BoxSceneSteps::putOnBox(m_pBoxNode, picture, "box", 1, engine::Vec2::ZERO);
    else if (m_sDecType == "stickers") BoxSceneSteps::putOnBox(m_pBoxNode, picture, "stickers", 2, {0, 15});
    else if (m_sDecType == "bowknot") BoxSceneSteps::addRibbon(m_pBoxNode, picture, 3);
    AudioHelp::getInstance()->playEffect("decoration_texture.mp3");
    if (m_pBoxNode) SceneFiles::addParticle(m_pUILayer, DecorateScene::kDecParticle, m_pBoxNode->getPosition());
}

void PackPizzaScene::_saveBox()
{
    BoxSceneSteps::saveBoxPicture(m_boxSize, "PackPizzaScene", [this](engine::RenderTexture* texture,
                                                                      const engine::Size& size) {
        if (m_pBoxNode)
            BoxSceneSteps::captureAt(texture, m_pBoxNode, {float(int(size.width) / 2), float(int(size.height) / 2)});
        else
            texture->clear(0, 0, 0, 0); // no box yet: a transparent picture
    });
}

engine::RenderTexture* PackPizzaScene::getResultRender() { return BoxSceneSteps::captureContent(m_pContentLayer); }
