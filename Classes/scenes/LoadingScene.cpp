/*
 * Shows the loading picture and animation while the start-up data is read, then moves on to the
 * home scene. Two steps report through onCallBack(), the preload sequence and the animation's
 * COMPLETE event, and m_nStepCount tells when both are in. They may finish in either order. If
 * there is no animation to play, init() counts that step itself, so the preload alone completes
 * the pair.
 */
#include "scenes/LoadingScene.h"

#include <string>

#include "Depends/Extension/AssetCheck.h"
#include "VisibleSize.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "managers/AudioHelp.h"
#include "managers/ConfigManager.h"
#include "managers/GameDataManager.h"
#include "managers/SceneManager.h"
#include "scenes/HomeScene.h"
#include "scenes/SceneWrapper.h"

namespace {
constexpr int kSheetCount = 2;
constexpr float kArmatureDrop = 200.0f;
constexpr const char* kConfigFile = "config/config.plist";
} // namespace

engine::Scene* LoadingScene::scene() { return wrapInScene<LoadingScene>(); }

LoadingScene* LoadingScene::create() { return engine::createWithInit<LoadingScene>(); }

bool LoadingScene::init()
{
    if (!LayerColor::init()) return false;
    m_nStepCount = 0;

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* background = AssetCheck::loadSprite(kBackgroundPicture)) {
        background->setPosition(visible.width / 2.0f, visible.height / 2.0f);
        addChild(background);
    }

    AssetCheck::exists(kArmatureFile);
    for (int i = 0; i < kSheetCount; ++i) {
        // Both sheets, loading/loading0 and loading/loading1, are registered with the same
        // armature file, and this has to happen before the armature is created by name.
        const std::string sheet = std::string("loading/loading") + std::to_string(i);
        AssetCheck::exists(sheet + ".png");
        AssetCheck::exists(sheet + ".plist");
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(sheet + ".png", sheet + ".plist",
                                                                        kArmatureFile);
    }
    m_pArmature = engine::Armature::create(kArmatureName);
    if (m_pArmature) {
        m_pArmature->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f - kArmatureDrop);
        addChild(m_pArmature);
    }
    if (m_pArmature && m_pArmature->getAnimation()->getMovementCount() > 0) {
        // Played without looping, since the step is counted on COMPLETE, the event for an
        // animation that has come to its end.
        m_pArmature->getAnimation()->playWithIndex(0, -1, 0);
        m_pArmature->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature*, engine::MovementEventType type, const std::string&) {
                if (type == engine::MovementEventType::COMPLETE) onCallBack();
            });
    } else {
        // Without its animation the scene would wait for ever: the animation's step counts as done.
        engine::logLevel(engine::LogLevel::Warning, "LoadingScene: no animation \"%s\" to play", kArmatureName);
        ++m_nStepCount;
    }

    // Run as actions, not called here, so init() returns before the loading work starts. The
    // sequence keeps the order: the step is counted only after preLoad() has returned.
    runAction(engine::Sequence::create(engine::CallFunc::create([this] { preLoad(); }),
                                       engine::CallFunc::create([this] { onCallBack(); })));
    AudioHelp::getInstance()->playEffect(kSound);
    return true;
}

void LoadingScene::preLoad()
{
    // The path comes first so that the file lookups of the next two calls can already use it.
    engine::FileUtils::getInstance()->addSearchPath(kStudioSearchPath);
    ConfigManager::getInstance()->loadFile(kConfigFile);
    GameDataManager::getInstance()->setup();
}

void LoadingScene::onCallBack()
{
    ++m_nStepCount;
    // Tests for equality, so a third or later call raises the count but does not start another
    // scene change.
    if (m_nStepCount == 2) SceneManager::replaceTheScene<HomeScene>(true, 0);
}
