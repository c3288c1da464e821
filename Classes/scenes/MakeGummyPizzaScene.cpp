#include "scenes/MakeGummyPizzaScene.h"

#include "Depends/Extension/AssetCheck.h"
#include "Unit/GuideLayer.h"
#include "VisibleSize.h"
#include "engine/2d/Sprite.h"
#include "framework/Analytics.h"
#include "managers/AudioHelp.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/SceneWrapper.h"

namespace {
constexpr float kBackgroundY = -80.0f;
}

engine::Scene* MakeGummyPizzaScene::scene() { return wrapInScene<MakeGummyPizzaScene>(); }

MakeGummyPizzaScene* MakeGummyPizzaScene::create() { return engine::createWithInit<MakeGummyPizzaScene>(); }

void MakeGummyPizzaScene::_initData() { setExPath("content/make/gummy/"); }

bool MakeGummyPizzaScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    m_pBackground = AssetCheck::loadSprite(localPath("bg.png"));
    if (m_pBackground) {
        m_pBackground->setAnchorPoint({0.5f, 0.0f});
        m_pBackground->setPosition(visibleSize.width / 2.0f, kBackgroundY);
        m_pBGLayer->addChild(m_pBackground);
    }
    m_pGuideLayer = GuideLayer::create();
    if (m_pGuideLayer) m_pUILayer->addChild(m_pGuideLayer, kGuideZOrder);
    if (m_pGameUILayer) m_pGameUILayer->showNormalLayout(true);
    AudioHelp::getInstance()->playBackGroundMusic("make_bg.mp3");
    return true;
}

void MakeGummyPizzaScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::getInstance()->setUserProperty("level", kLevel);
}

void MakeGummyPizzaScene::onExit() { ExtensionScene::onExit(); }
