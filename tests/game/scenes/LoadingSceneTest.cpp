/*
 * Checks that the loading scene leaves for the home scene exactly once, after both the preload and
 * its animation are done. The scene counts these two steps, and a missing animation counts as
 * finished. Tests that write the armature must do so before the scene starts.
 * framesUntilTransition then has to run before throughTheSwitch, which takes it for granted that a
 * transition is already showing.
 */
#include <vector>

#include "GameApp.h"
#include "SceneFixture.h"
#include "engine/2d/TransitionFade.h"
#include "engine/armature/Armature.h"
#include "engine/platform/FileUtils.h"
#include "scenes/HomeScene.h"
#include "scenes/KeypadDispatchCenter.h"
#include "scenes/LoadingScene.h"

namespace scenes_test {
namespace {

constexpr int kAnimationFrames = 30;

class Loading : public SceneTest {
protected:
    Loading()
    {
        writePicture(LoadingScene::kBackgroundPicture, 1136, 640);
        writeSound(LoadingScene::kSound);
        // Lies under res/ but is looked up as "probe.txt", so finding it proves that the preload
        // made that folder searchable.
        writeText("res/probe.txt", "found");
    }

    // Frames until the running scene is a transition (at most 5 s); -1 when none came.
    int framesUntilTransition()
    {
        // Counts from 1, so a transition that shows after the very next frame gives 1.
        for (int frame = 1; frame <= 300; ++frame) {
            step();
            if (dynamic_cast<engine::TransitionScene*>(harness->director()->getRunningScene())) return frame;
        }
        return -1;
    }
    // Steps through the transition, counting the transitions and scenes shown, to 2 s after it.
    void throughTheSwitch(int* transitions, int* homes)
    {
        engine::Scene* last = harness->director()->getRunningScene();
        *transitions = 1;
        *homes = 0;
        // Counts changes of the running scene, not frames: one that stays for 100 frames is
        // counted once. A second switch to home would raise the totals above 1.
        for (int frame = 0; frame < 180; ++frame) {
            step();
            engine::Scene* running = harness->director()->getRunningScene();
            if (running == last) continue;
            last = running;
            *transitions += dynamic_cast<engine::TransitionScene*>(running) != nullptr;
            *homes += shown<HomeScene>() != nullptr;
        }
    }
};

TEST_F(Loading, SwitchesToHomeOnceBothThePreloadAndTheAnimationAreDone)
{
    writeArmature("loading/", LoadingScene::kArmatureName, 2, kAnimationFrames);
    LoadingScene* loading = start<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->getArmature(), nullptr);
    EXPECT_EQ(loading->getArmature()->getPosition(), engine::Vec2(568, 120));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/loading.mp3"});

    EXPECT_EQ(loading->getStepCount(), 1); // the preload ran in the first frame; the animation has not ended
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist("probe.txt"));

    const int frames = framesUntilTransition();
    // The frames run by start have already used up part of the animation, and the switch may show
    // a frame late, so 28 to 31 are accepted for 30 animation frames.
    EXPECT_GE(frames, kAnimationFrames - 2);
    EXPECT_LE(frames, kAnimationFrames + 1);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(harness->director()->getRunningScene()), nullptr);
    int transitions = 0, homes = 0;
    throughTheSwitch(&transitions, &homes);
    EXPECT_EQ(transitions, 1);
    EXPECT_EQ(homes, 1);
    EXPECT_NE(shown<HomeScene>(), nullptr);
}

TEST_F(Loading, WithoutItsAnimationTheScenesStillLeavesAfterThePreload)
{
    // No armature is written in this test, so the scene finds no animation to wait for.
    LoadingScene* loading = start<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getArmature(), nullptr);
    EXPECT_EQ(loading->getStepCount(), 2); // the preload ran in the first frame and asked for the switch
    EXPECT_EQ(framesUntilTransition(), 1);
    int transitions = 0, homes = 0;
    throughTheSwitch(&transitions, &homes);
    EXPECT_EQ(transitions, 1);
    EXPECT_EQ(homes, 1);
    EXPECT_TRUE(harness->hasLogLine("missing asset: loading/loading.ExportJson"));
}

TEST_F(Loading, TheBackKeyDoesNothing)
{
    writeArmature("loading/", LoadingScene::kArmatureName, 2, kAnimationFrames);
    start<LoadingScene>();
    harness->key(engine::EventKeyboard::KeyCode::KEY_BACK);
    // 9999 is the tag under which the home scene's tests find the quit dialog. Neither a dialog
    // nor a registered key delegate may appear here.
    EXPECT_EQ(harness->director()->getRunningScene()->getChildByTag(9999), nullptr);
    EXPECT_NE(shown<LoadingScene>(), nullptr);
    EXPECT_TRUE(KeypadDispatchCenter::getInstance()->getDelegates().empty());
}

TEST_F(Loading, TheLaunchRunsItAsTheFirstScene)
{
    writeArmature("loading/", LoadingScene::kArmatureName, 2, kAnimationFrames);
    // Built before launch() and alive until the test ends, although no later line names it.
    GameApp app;
    ASSERT_TRUE(harness->launch());
    step();
    EXPECT_NE(shown<LoadingScene>(), nullptr);
}

} // namespace
} // namespace scenes_test
