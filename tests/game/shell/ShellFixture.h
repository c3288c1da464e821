#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/Harness.h"
#include "scenes/ExtensionScene.h"
#include "scenes/GameScenes.h"

class Dialog;

namespace shell_test {

// A scene class of the game as the shell sees it: an ExtensionScene wrapped by its static scene(). Counts the
// back-key reactions that reach it (and then reacts as the base does).
template <int Kind>
class StandIn : public ExtensionScene {
public:
    static engine::Scene* scene()
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::createWithInit<StandIn>());
        return scene;
    }
    void onKeyBackClicked() override
    {
        ++backKeys;
        ExtensionScene::onKeyBackClicked();
    }
    int backKeys = 0;

protected:
    StandIn() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);
};

using FirstScene = StandIn<0>;
using HomeStandIn = StandIn<1>;
using ChooseStandIn = StandIn<2>;
using DecorateStandIn = StandIn<3>;
using ShareStandIn = StandIn<4>;
using OtherScene = StandIn<5>;

// The dialog open on the running scene (its child tagged 9999), when it is a Dialog.
Dialog* openDialog();
// The texts of the labels under a node, depth first.
std::vector<std::string> textsUnder(engine::Node* node);

// The scene class shown by the running scene (its wrapped layer), when it is a T.
template <typename T>
T* shown()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().at(0));
}

// A fresh headless engine with stand-ins for the scenes the shell leads to; the back-key
// centre starts anew on the harness's director.
class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(engine::testing::HarnessOptions options = {});
    ~ShellTest() override;

    // Runs the scene class as the first scene and lets it settle on stage.
    template <typename T>
    T* start()
    {
        engine::Director::getInstance()->runWithScene(T::scene());
        harness->step();
        return shown<T>();
    }
    // A sound file the player finds: "sound/" + name (effects of missing files never play).
    void provideSound(const std::string& name);
    // Steps through a running transition and one frame more, so that its incoming scene is on stage.
    void settle();

    std::unique_ptr<engine::testing::Harness> harness;

private:
    std::vector<std::pair<GameScene, GameScenes::Factory>> _savedScenes;
};

} // namespace shell_test
