#include "scenes/ShareScene.h"

#include "framework/Analytics.h"
#include "managers/GameUIEvent.h"
#include "scenes/SceneWrapper.h"

engine::Scene* ShareScene::scene() { return wrapInScene<ShareScene>(); }

ShareScene* ShareScene::create() { return engine::createWithInit<ShareScene>(); }

void ShareScene::_initData()
{
    setExPath("content/dec/");
    m_nNextStep = 0;
    GameUIEvent::getInstance()->m_nNextStep = 0;
}

bool ShareScene::init()
{
    if (!ExtensionScene::init()) return false;
    _initData();
    return true;
}

void ShareScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::getInstance()->setUserProperty("level", kLevel);
}

void ShareScene::onExit() { ExtensionScene::onExit(); }
