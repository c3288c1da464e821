#include "scenes/MakeNormalPizzaScene.h"

#include "Depends/Extension/AssetCheck.h"
#include "Unit/GuideLayer.h"
#include "VisibleSize.h"
#include "engine/2d/Sprite.h"
#include "framework/Analytics.h"
#include "managers/AudioHelp.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/SceneWrapper.h"

engine::Scene* MakeNormalPizzaScene::scene() { return wrapInScene<MakeNormalPizzaScene>(); }

MakeNormalPizzaScene* MakeNormalPizzaScene::create() { return engine::createWithInit<MakeNormalPizzaScene>(); }

void MakeNormalPizzaScene::_initData() { setExPath("content/make/normal/"); }

bool MakeNormalPizzaScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    if (engine::Sprite* background = AssetCheck::loadSprite(localPath("make/make_bg.jpg"))) {
        background->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
        m_pBGLayer->addChild(background);
    }
    m_pGuideLayer = GuideLayer::create();
    if (m_pGuideLayer) m_pUILayer->addChild(m_pGuideLayer, kGuideZOrder);
    if (m_pGameUILayer) m_pGameUILayer->showNormalLayout(true);
    AudioHelp::getInstance()->playBackGroundMusic("make_bg.mp3");
    return true;
}

void MakeNormalPizzaScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::getInstance()->setUserProperty("level", kLevel);
}

void MakeNormalPizzaScene::onExit() { ExtensionScene::onExit(); }
