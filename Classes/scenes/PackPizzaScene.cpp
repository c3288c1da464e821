/*
 * Sets up the packing screen and routes its input. init builds the background, the category strip
 * and the food node, which starts below its place and rises into view. A tap on the strip reaches
 * onTypeCallback, which keeps the category in m_sDecType and opens the item strip; a tap on an
 * item goes on to onDecorationCallback, and the category kept here decides what is drawn. Next
 * saves the box picture before the base class handles the button, while reset clears the
 * DecorateManager and takes the item strip away.
 */
#include "scenes/PackPizzaScene.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/DecTypeScrollView.h"
#include "Unit/GuideLayer.h"
#include "Unit/ItemScrollView.h"
#include "Unit/TipLayer.h"
#include "VisibleSize.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "framework/KOBFileUtility.h"
#include "managers/AudioHelp.h"
#include "managers/ConfigManager.h"
#include "managers/DecorateManager.h"
#include "managers/GameDataManager.h"
#include "managers/GameUIEvent.h"
#include "scenes/BoxSceneSteps.h"
#include "scenes/GameUILayoutLayer.h"

namespace {
// A hand-over picture of the storage directory, scaled and placed in the food node; skipped when missing.
void addStoredPicture(engine::Node* food, const std::string& name, const engine::Vec2& at)
{
    const std::string path = KOBFileUtility::getStoragePath() + "/" + name;
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return;
    engine::Sprite* picture = engine::Sprite::create(path);
    if (!picture) return;
    // Squeezed to three quarters of its height, so a round picture lies on the plate as a flat
    // ellipse: 400 by 400 pixels become 400 by 300.
    picture->setScale(1.0f, 0.75f);
    picture->setPosition(at);
    food->addChild(picture);
}

void addPicture(engine::Node* parent, const std::string& picture, const engine::Vec2& at)
{
    // The result is used without a null check, unlike Sprite::create above, so this relies on
    // getting a sprite even when the picture is missing.
    engine::Sprite* sprite = AssetCheck::loadSpriteOrEmpty(picture);
    sprite->setPosition(at);
    parent->addChild(sprite);
}
} // namespace

void PackPizzaScene::_initData()
{
    setExPath("content/dec/");
    // The step is kept twice, in the scene and in the GameUIEvent singleton, and both have to hold
    // the same number.
    m_nNextStep = 2;
    GameUIEvent::getInstance()->m_nNextStep = 2;
}

bool PackPizzaScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    const bool normal = GameDataManager::getInstance()->m_nPizzaKind == 0;
    m_pBgSprite = AssetCheck::loadSpriteOrEmpty(localPath(normal ? "dec_bg.jpg" : "bg.png"));
    m_pBgSprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    m_pBGLayer->addChild(m_pBgSprite);

    m_pTypeScrollView = BoxSceneSteps::createTypeStrip(
        m_pUILayer, {220.0f, 480.0f}, 0.9f, kTypeSet,
        [this](int index, DecorateTypeConfigData type, bool selected) { onTypeCallback(index, type, selected); });
    _initDefaultDecorate();
    m_pGameUILayer->showNextLayout(true);
    m_pGameUILayer->showResetLayout(true);
    m_pGuideLayer = GuideLayer::create();
    m_pUILayer->addChild(m_pGuideLayer, 20);
    m_pTipLayer = TipLayer::create();
    m_pUILayer->addChild(m_pTipLayer);
    m_pTipLayer->showTip("content/common/tip/dysc.png",
                         PKVisibleRect::getPosition(visibleSize.width + 320, 650, kBorderDesign, kBorderDesign));
    return true;
}

void PackPizzaScene::_initDefaultDecorate()
{
    m_pFoodNode = engine::Node::create();
    m_pContentLayer->addChild(m_pFoodNode, 10);
    // Starts one visible height below its resting place at y 235, and the MoveBy at the end raises
    // it by that same height: with 640 visible, from -405 back to 235. Changing one of the two
    // alone leaves the pizza off its place.
    PKVisibleRect::setPositionAdapted(m_pFoodNode, 530, 235 - visibleSize.height, kBorderDesign, kBorderDesign);
    if (GameDataManager::getInstance()->m_nPizzaKind == 0) {
        addPicture(m_pFoodNode, localPath("bottom.png"), engine::Vec2::ZERO);
        addPicture(m_pFoodNode, localPath("pizza.png"), {0, 15});
        addStoredPicture(m_pFoodNode, "normal_decripe.png", {0, 5});
    } else {
        addPicture(m_pFoodNode, localPath("palte.png"), engine::Vec2::ZERO);
        addStoredPicture(m_pFoodNode, "gummypiece.png", {0, 15});
    }
    m_pFoodNode->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                    engine::MoveBy::create(1.0f, {0, visibleSize.height})));
}

void PackPizzaScene::onTypeCallback(int, DecorateTypeConfigData type, bool selected)
{
    m_sTypeName = type.decTypeName;
    AudioHelp::getInstance()->playSelectedEffect();
    const DecorateConfigData record = ConfigManager::getInstance()->getDecorateFile(m_sTypeName);
    // Deselecting a category empties this, so _addDecoration then matches none of its branches and
    // puts no picture on the box.
    m_sDecType = selected ? record.typeName : "";
    m_pItemScrollView = BoxSceneSteps::pickCategory(
        m_pItemScrollView, m_pUILayer, {260.0f, 425.0f}, record, selected,
        [this](int item, int other, DecorateConfigData category) { onDecorationCallback(item, other, category); });
}

void PackPizzaScene::onButtonCallback(engine::Node* button)
{
    if (!button) return;
    switch (button->getTag()) {
    case GameUILayoutLayer::kTagNext:
        // Paused first, so a quick second tap does not save another picture; the save then has to
        // come before the base handler, which moves on to the next scene.
        BoxSceneSteps::pauseButton(button, kButtonPause);
        _saveBox();
        ExtensionScene::onButtonCallback(button);
        break;
    case GameUILayoutLayer::kTagReset:
        ExtensionScene::onButtonCallback(button);
        BoxSceneSteps::pauseButton(button, kButtonPause);
        _reset();
        break;
    default: ExtensionScene::onButtonCallback(button); break;
    }
}

void PackPizzaScene::_reset()
{
    AudioHelp::getInstance()->playResetEffect();
    DecorateManager::getInstance()->reset();
    BoxSceneSteps::pauseButton(m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext), kButtonPause);
    BoxSceneSteps::shrinkItemStripAway(m_pItemScrollView);
    // Dropped as soon as the strip starts to shrink, so that later calls pass null instead of a
    // strip on its way out.
    m_pItemScrollView = nullptr;
}

void PackPizzaScene::onDecorateOK() { BoxSceneSteps::bringStripsBack(m_pItemScrollView, m_pTypeScrollView); }
