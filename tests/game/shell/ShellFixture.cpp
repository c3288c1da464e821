#include "ShellFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/2d/TransitionScene.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "managers/AudioHelp.h"
#include "scenes/KeypadDispatchCenter.h"

namespace shell_test {

ShellTest::ShellTest(engine::testing::HarnessOptions options)
{
    KeypadDispatchCenter::destroyInstance();
    harness = std::make_unique<engine::testing::Harness>(std::move(options));
    const std::pair<GameScene, GameScenes::Factory> standIns[] = {
        {GameScene::Loading, &FirstScene::scene},       {GameScene::Home, &HomeStandIn::scene},
        {GameScene::ChoosePackage, &ChooseStandIn::scene}, {GameScene::Decorate, &DecorateStandIn::scene},
        {GameScene::Share, &ShareStandIn::scene},
    };
    for (const auto& [which, factory] : standIns) _savedScenes.emplace_back(which, GameScenes::set(which, factory));
    _savedDialog = ConfirmDialog::setFactory(&askDialog);
    dialogs().clear();
    // The sound manager lives for the process: forget what earlier tests left playing.
    AudioHelp::getInstance()->stopLoopEffect();
    AudioHelp::getInstance()->stopFryEffect();
    harness->audio()->clearCalls();
}

ShellTest::~ShellTest()
{
    harness.reset();
    KeypadDispatchCenter::destroyInstance();
    for (const auto& [which, factory] : _savedScenes) GameScenes::set(which, factory);
    ConfirmDialog::setFactory(_savedDialog);
    dialogs().clear();
}

void ShellTest::provideSound(const std::string& name)
{
    const std::string root = harness->writableDirectory() + "assets/";
    std::filesystem::create_directories(root + "sound");
    std::ofstream(root + "sound/" + name) << "sound";
    engine::FileUtils::getInstance()->addSearchPath(root);
}

void ShellTest::settle()
{
    for (int frames = 0; frames < 600; ++frames) {
        harness->step();
        if (!dynamic_cast<engine::TransitionScene*>(harness->director()->getRunningScene())) break;
    }
    harness->step();
}

std::vector<AskedDialog>& ShellTest::dialogs()
{
    static std::vector<AskedDialog> asked;
    return asked;
}

engine::Node* ShellTest::askDialog(const std::string& message, std::function<void()> confirm)
{
    engine::Node* node = engine::Node::create();
    dialogs().push_back({message, std::move(confirm), node});
    return node;
}

} // namespace shell_test
