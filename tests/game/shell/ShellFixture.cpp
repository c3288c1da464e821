#include "ShellFixture.h"

#include <filesystem>
#include <fstream>

#include "Unit/Dialog.h"
#include "engine/2d/Label.h"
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
    // The sound manager lives for the process: forget what earlier tests left playing.
    AudioHelp::getInstance()->stopLoopEffect();
    AudioHelp::getInstance()->stopFryEffect();
    // Comes after the two stops, so that calls they may record are not counted in a test.
    harness->audio()->clearCalls();
}

ShellTest::~ShellTest()
{
    harness.reset();
    KeypadDispatchCenter::destroyInstance();
    for (const auto& [which, factory] : _savedScenes) GameScenes::set(which, factory);
}

void ShellTest::provideSound(const std::string& name)
{
    const std::string root = harness->writableDirectory() + "assets/";
    std::filesystem::create_directories(root + "sound");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // path is added.
    std::ofstream(root + "sound/" + name) << "sound";
    engine::FileUtils::getInstance()->addSearchPath(root);
}

// The limit of 600 frames ends the loop even if a transition never finishes. With no transition
// running it breaks after the first frame, so two frames pass in all.
void ShellTest::settle()
{
    for (int frames = 0; frames < 600; ++frames) {
        harness->step();
        if (!dynamic_cast<engine::TransitionScene*>(harness->director()->getRunningScene())) break;
    }
    harness->step();
}

Dialog* openDialog()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<Dialog*>(scene->getChildByTag(9999)) : nullptr;
}

// A label's own text comes before the texts of its children, and siblings keep the order of
// getChildren(). The text of the node passed in is not included.
std::vector<std::string> textsUnder(engine::Node* node)
{
    std::vector<std::string> texts;
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        for (const std::string& text : textsUnder(child)) texts.push_back(text);
    }
    return texts;
}

} // namespace shell_test
