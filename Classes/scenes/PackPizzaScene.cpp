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
#include "scenes/GameUILayoutLayer.h"

namespace {
// The bar button is disabled now and enabled again after the pause.
void pauseButton(engine::Node* node, float pause)
{
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    if (!button) return;
    button->setEnabled(false);
    button->runAction(engine::Sequence::create(engine::DelayTime::create(pause),
                                               engine::CallFunc::create([button] { button->setEnabled(true); })));
}

// A hand-over picture of the storage directory, scaled and placed in the food node; skipped when missing.
void addStoredPicture(engine::Node* food, const std::string& name, const engine::Vec2& at)
{
    const std::string path = KOBFileUtility::getStoragePath() + "/" + name;
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return;
    engine::Sprite* picture = engine::Sprite::create(path);
    if (!picture) return;
    picture->setScale(1.0f, 0.75f);
    picture->setPosition(at);
    food->addChild(picture);
}

void addPicture(engine::Node* parent, const std::string& picture, const engine::Vec2& at)
{
    engine::Sprite* sprite = AssetCheck::loadSpriteOrEmpty(picture);
    sprite->setPosition(at);
    parent->addChild(sprite);
}
} // namespace

void PackPizzaScene::_initData()
{
    setExPath("content/dec/");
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

    m_pTypeScrollView = DecTypeScrollView::createWithSize({220, 480});
    if (m_pTypeScrollView) {
        m_pUILayer->addChild(m_pTypeScrollView, 1);
        PKVisibleRect::setPositionAdapted(m_pTypeScrollView, -10 - visibleSize.width / 2,
                                          (640 - m_pTypeScrollView->getContentSize().height) / 2 - 50 + 30,
                                          kBorderLeft, kBorderDesign);
        m_pTypeScrollView->m_typeSelectedCallback = [this](int index, DecorateTypeConfigData type, bool selected) {
            onTypeCallback(index, type, selected);
        };
        m_pTypeScrollView->m_sPath = "content/category/icon/";
        m_pTypeScrollView->setDirection(DecTypeScrollView::VERTICAL);
        m_pTypeScrollView->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::EaseBackIn::create(engine::MoveBy::create(1.0f, {visibleSize.width / 2, 0})),
            engine::DelayTime::create(2.0f)));
        m_pTypeScrollView->setSingleAsset(false);
        m_pTypeScrollView->setMargin(-10);
        m_pTypeScrollView->m_sBgPath = "content/category/icon/box_1.png";
        m_pTypeScrollView->loadType(ConfigManager::getInstance()->getDecorateType(kTypeSet));
        m_pTypeScrollView->setScale(0.9f);
    }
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
    m_sDecType = record.typeName;
    const float half = visibleSize.width / 2;
    if (!selected) {
        m_sDecType = "";
        if (m_pItemScrollView) {
            m_pItemScrollView->runAction(
                engine::Sequence::create(engine::MoveBy::create(0.5f, {-half, 0}), engine::RemoveSelf::create()));
            m_pItemScrollView = nullptr;
        }
        return;
    }
    if (!m_pItemScrollView) {
        m_pItemScrollView = ItemScrollView::createWithSize({260, 425}, false);
        if (!m_pItemScrollView) return;
        m_pUILayer->addChild(m_pItemScrollView);
    }
    m_pItemScrollView->m_decorateData = record;
    m_pItemScrollView->m_itemSelectedCallback = [this](int item, int other, DecorateConfigData category) {
        onDecorationCallback(item, other, category);
    };
    m_pItemScrollView->setDirection(ItemScrollView::VERTICAL);
    m_pItemScrollView->stopAllActions();
    PKVisibleRect::setPositionAdapted(m_pItemScrollView, 120 - half - 20,
                                      (640 - m_pItemScrollView->getContentSize().height) / 2 - 50 + 30, kBorderLeft,
                                      kBorderDesign);
    m_pItemScrollView->runAction(engine::MoveBy::create(0.5f, {half, 0}));
    m_pItemScrollView->m_sIconPath = "content/category/" + m_sDecType + "_icon/";
    m_pItemScrollView->setScale(0.85f);
    m_pItemScrollView->m_sCellSelectedPath = "content/category/icon/c.png";
    m_pItemScrollView->m_sBgPath = "content/category/icon/box_2.png";
    m_pItemScrollView->setMargin(30);
    m_pItemScrollView->reloadData(true);
}

void PackPizzaScene::onButtonCallback(engine::Node* button)
{
    if (!button) return;
    switch (button->getTag()) {
    case GameUILayoutLayer::kTagNext:
        pauseButton(button, kButtonPause);
        _saveBox();
        ExtensionScene::onButtonCallback(button);
        break;
    case GameUILayoutLayer::kTagReset:
        ExtensionScene::onButtonCallback(button);
        pauseButton(button, kButtonPause);
        _reset();
        break;
    default: ExtensionScene::onButtonCallback(button); break;
    }
}

void PackPizzaScene::_reset()
{
    AudioHelp::getInstance()->playResetEffect();
    DecorateManager::getInstance()->reset();
    pauseButton(m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext), kButtonPause);
    if (m_pItemScrollView) {
        m_pItemScrollView->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveBy::create(0.5f, {-80, 0}), engine::ScaleTo::create(0.5f, 0)),
            engine::RemoveSelf::create()));
        m_pItemScrollView = nullptr;
    }
}

void PackPizzaScene::onDecorateOK()
{
    if (m_pItemScrollView)
        m_pItemScrollView->runAction(engine::EaseBackIn::create(engine::MoveBy::create(1.0f, {0, 450})));
    if (!m_pTypeScrollView) return;
    m_pTypeScrollView->stopAllActions();
    PKVisibleRect::setPositionAdapted(m_pTypeScrollView, 5 - visibleSize.width, 80, kBorderLeft, kBorderDesign);
    m_pTypeScrollView->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::EaseBackOut::create(engine::MoveBy::create(1.0f, {visibleSize.width, 0}))));
}
