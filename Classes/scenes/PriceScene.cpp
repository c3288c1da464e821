#include "scenes/PriceScene.h"

#include "framework/Analytics.h"
#include "managers/GameUIEvent.h"
#include "scenes/SceneWrapper.h"

engine::Scene* PriceScene::scene() { return wrapInScene<PriceScene>(); }

PriceScene* PriceScene::create() { return engine::createWithInit<PriceScene>(); }

void PriceScene::_initData()
{
    setExPath("content/showcase/");
    setExStudioPath("res/");
    m_nNextStep = 0;
    GameUIEvent::getInstance()->m_nNextStep = 0;
}

bool PriceScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    return true;
}

void PriceScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::getInstance()->setUserProperty("level", kLevel);
}

void PriceScene::onExit() { ExtensionScene::onExit(); }
