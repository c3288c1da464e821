#include "scenes/DecorateScene.h"

#include "framework/Analytics.h"
#include "managers/GameUIEvent.h"
#include "scenes/SceneWrapper.h"

engine::Scene* DecorateScene::scene() { return wrapInScene<DecorateScene>(); }

DecorateScene* DecorateScene::create() { return engine::createWithInit<DecorateScene>(); }

void DecorateScene::_initData()
{
    setExPath("content/dec/");
    m_nNextStep = 2;
    GameUIEvent::getInstance()->m_nNextStep = 2;
}

bool DecorateScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    return true;
}

void DecorateScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::getInstance()->setUserProperty("level", kLevel);
}

void DecorateScene::onExit() { ExtensionScene::onExit(); }
