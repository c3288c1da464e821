#include <gtest/gtest.h>

#include <algorithm>

#include "ShellFixture.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/TransitionFade.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "Unit/Dialog.h"
#include "managers/AudioHelp.h"
#include "managers/GameUIEvent.h"

namespace shell_test {
namespace {

using engine::AudioOp;

class ButtonRouter : public ShellTest {
protected:
    // The bar's button of the tag, released on the running scene.
    void release(int tag, int nextStep)
    {
        // A failed assertion here leaves only this helper; the test that called it carries on.
        ExtensionScene* scene = shown<ExtensionScene>();
        ASSERT_NE(scene, nullptr);
        scene->m_nNextStep = nextStep;
        // The callback goes by the tag, so a bare node serves as the button and need not be in the
        // scene.
        engine::Node* button = engine::Node::create();
        button->setTag(tag);
        scene->onButtonCallback(button);
    }
    std::vector<std::string> effectsPlayed() const
    {
        // Lists what was recorded since the last clearCalls(), so a test clears first when the way
        // there made sounds.
        std::vector<std::string> paths;
        for (const engine::AudioCall& call : harness->audio()->getCalls(AudioOp::PlayEffect))
            paths.push_back(call.path);
        return paths;
    }
    engine::Scene* running() const { return harness->director()->getRunningScene(); }
};

class NextStep : public ButtonRouter, public ::testing::WithParamInterface<int> {};

TEST_P(NextStep, SwitchesByTheScenesNextStep)
{
    const int step = GetParam();
    start<FirstScene>();
    // Only requests the change; the running scene becomes the fade with the harness step below.
    release(GameUIEvent::kTagNext, step);
    EXPECT_EQ(GameUIEvent::getInstance()->m_nNextStep, step);
    harness->step();
    auto* fade = dynamic_cast<engine::TransitionFade*>(running());
    // The steps 0 to 2 lead somewhere. With 3 or -1 the scene stays, and the test ends here.
    if (step < 0 || step > 2) {
        EXPECT_EQ(fade, nullptr);
        EXPECT_NE(shown<FirstScene>(), nullptr) << "no switch";
        return;
    }
    ASSERT_NE(fade, nullptr);
    // Red tells white from a black fade, where it would be 0.
    EXPECT_EQ(fade->getColorLayer()->getColor().r, 255) << "through white";
    settle();
    switch (step) {
    case 0: EXPECT_NE(shown<ChooseStandIn>(), nullptr); break;
    case 1: EXPECT_NE(shown<DecorateStandIn>(), nullptr); break;
    case 2: EXPECT_NE(shown<ShareStandIn>(), nullptr); break;
    }
    // Steps 0 and 1 replace the scene and leave a depth of 1; step 2 keeps the old scene beneath,
    // so Back can return to it.
    EXPECT_EQ(harness->director()->getSceneStackDepth(), step == 2 ? 2u : 1u) << "only the sharing scene is pushed";
}

// Each valid step, plus one value beyond either end of the range.
INSTANTIATE_TEST_SUITE_P(Steps, NextStep, ::testing::Values(0, 1, 2, 3, -1));

TEST_F(ButtonRouter, NextStopsTheLoopAndFryingSoundsPlaysNextOnceAndPurgesBeforeBuilding)
{
    start<FirstScene>();
    provideSound("loop.mp3");
    provideSound("fry.mp3");
    AudioHelp* audio = AudioHelp::getInstance();
    audio->playLoopEffect("loop.mp3");
    audio->playFryEffect();
    // Calls are recorded in order: the loop was started first, at index 0, and the frying sound
    // second.
    const unsigned loop = harness->audio()->getCalls(AudioOp::PlayEffect).at(0).id;
    const unsigned fry = harness->audio()->getCalls(AudioOp::PlayEffect).at(1).id;
    ASSERT_TRUE(harness->audio()->isEffectPlaying(loop));
    ASSERT_TRUE(harness->audio()->isEffectPlaying(fry));

    // An unused texture in the cache, and a target scene that looks for it when it is built.
    const std::uint8_t pixel[4] = {255, 0, 0, 255};
    engine::RefPtr<engine::Image> image(engine::Image::createWithRawData(pixel, 4, 1, 1, false));
    engine::TextureCache* cache = harness->director()->getTextureCache();
    ASSERT_NE(cache->addImage(image.get(), "unused"), nullptr);
    harness->step(); // only the cache holds it now
    // Static because the factory lambda captures nothing and could not reach an ordinary local.
    static bool cachedWhenBuilt;
    // Starts as true, so the final check also fails if the factory is never called.
    cachedWhenBuilt = true;
    const GameScenes::Factory previous = GameScenes::set(GameScene::Decorate, [] {
        cachedWhenBuilt = engine::Director::getInstance()->getTextureCache()->getTextureForKey("unused") != nullptr;
        return DecorateStandIn::scene();
    });

    release(GameUIEvent::kTagNext, 1);
    // Can be restored straight away, as the target scene is built inside release(). Left in place,
    // the factory would affect later tests.
    GameScenes::set(GameScene::Decorate, previous);

    EXPECT_FALSE(harness->audio()->isEffectPlaying(loop));
    EXPECT_FALSE(harness->audio()->isEffectPlaying(fry));
    const std::vector<std::string> played = effectsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sound/basic/next.mp3"), 1);
    EXPECT_FALSE(cachedWhenBuilt);
}

TEST_F(ButtonRouter, NextThatLeadsNowhereStillSoundsAndPurges)
{
    start<FirstScene>();
    release(GameUIEvent::kTagNext, 5);
    // Compares the whole list, so any further sound would fail too.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/basic/next.mp3"});
    settle();
    EXPECT_NE(shown<FirstScene>(), nullptr);
}

TEST_F(ButtonRouter, BackPlaysTheBackSoundAndPopsToTheSceneBelowWithoutATransition)
{
    start<DecorateStandIn>();
    release(GameUIEvent::kTagNext, 2);
    settle();
    ASSERT_NE(shown<ShareStandIn>(), nullptr);
    // Forgets the Next sound played on the way here, leaving only what Back plays.
    harness->audio()->clearCalls();

    release(GameUIEvent::kTagBack, 0);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/basic/previous.mp3"});
    // A single frame is enough, as a pop without a transition has nothing to wait for.
    harness->step();
    EXPECT_NE(shown<DecorateStandIn>(), nullptr);
    EXPECT_EQ(harness->director()->getSceneStackDepth(), 1u);
}

TEST_F(ButtonRouter, HomeAsksToStartOverAndYesGoesHomeAloneWithTheLoopStopped)
{
    start<DecorateStandIn>();
    release(GameUIEvent::kTagNext, 2);
    settle();
    provideSound("loop.mp3");
    AudioHelp::getInstance()->playLoopEffect("loop.mp3");
    const unsigned loop = harness->audio()->getCalls(AudioOp::PlayEffect).back().id;

    release(GameUIEvent::kTagHome, 2);
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> texts = textsUnder(dialog);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Do you want to start over with a new food?"), texts.end());
    EXPECT_EQ(dialog->getLocalZOrder(), 9999);
    EXPECT_EQ(dialog->getPosition(), harness->director()->getVisibleOrigin());
    // Opening the question must not stop the loop yet; that waits for the yes below.
    EXPECT_TRUE(harness->audio()->isEffectPlaying(loop)) << "asking changes nothing";

    dialog->onBack(); // yes
    EXPECT_FALSE(harness->audio()->isEffectPlaying(loop));
    harness->step();
    auto* fade = dynamic_cast<engine::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getColorLayer()->getColor().r, 255);
    settle();
    EXPECT_NE(shown<HomeStandIn>(), nullptr);
    // The sharing scene had made the depth 2, so home has replaced the whole stack.
    EXPECT_EQ(harness->director()->getSceneStackDepth(), 1u);
}

TEST_F(ButtonRouter, OtherTagsDoNothing)
{
    start<FirstScene>();
    engine::Scene* scene = running();
    for (const int tag : {0, 8, 10, 11, 15, 16, 17, 19, 22, -1}) release(tag, 0);
    harness->step(2);
    // Two frames would have been enough for a fade to appear, so the same pointer means that no
    // change was requested.
    EXPECT_EQ(running(), scene);
    EXPECT_TRUE(harness->audio()->getCalls().empty());
    EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(ButtonRouter, ASceneThatNeverSetsItsNextStepSendsZero)
{
    start<FirstScene>();
    // A value left in the singleton by an earlier press. If the scene's own 0 did not overwrite
    // it, Next would lead to the sharing scene.
    GameUIEvent::getInstance()->m_nNextStep = 2;
    engine::Node* next = engine::Node::create();
    next->setTag(GameUIEvent::kTagNext);
    // Calls the callback directly, since release() would set the scene's next step and defeat the
    // test.
    shown<ExtensionScene>()->onButtonCallback(next);
    EXPECT_EQ(GameUIEvent::getInstance()->m_nNextStep, 0);
    settle();
    EXPECT_NE(shown<ChooseStandIn>(), nullptr);
}

} // namespace
} // namespace shell_test
