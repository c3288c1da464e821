#pragma once

#include "PackFixture.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "managers/ConfigManager.h"
#include "managers/DecorateManager.h"

// The game's scenes on the stand-in pack: the design screen, the pack's configuration and an empty
// decoration manager.
class ScenePackFixture : public PackFixture {
protected:
    void SetUp() override
    {
        PackFixture::SetUp();
        PKVisibleRect::setupVisibleRect(960.0f, 640.0f);
        visibleSize = harness->director()->getVisibleSize();
        *ConfigManager::getInstance() = ConfigManager();
        ConfigManager::getInstance()->loadFile("config/config.plist");
        DecorateManager::getInstance()->reset();
    }
    void TearDown() override
    {
        DecorateManager::getInstance()->reset();
        PackFixture::TearDown();
    }
    // The running scene's layer of that class, or null.
    template <typename T>
    T* running() const
    {
        engine::Scene* scene = harness->director()->getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren().at(0)) : nullptr;
    }
};
