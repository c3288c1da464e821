/*
 * Checks what the back key does, from the raw key event through KeypadDispatchCenter to the scene
 * on stage. Scenes register with the centre as delegates, and it passes the key's release to the
 * newest one that can take it. A scene first closes a child tagged 9999 and otherwise opens the
 * leave question, whose yes leads to the home scene. The last test talks to the centre directly,
 * with delegates that are not scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellFixture.h"
#include "Unit/Dialog.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "managers/AudioHelp.h"
#include "managers/SceneManager.h"
#include "scenes/KeypadDelegate.h"
#include "scenes/KeypadDispatchCenter.h"

namespace shell_test {
namespace {

using engine::EventKeyboard;

class BackKey : public ShellTest {
protected:
    void back() { harness->key(EventKeyboard::KeyCode::KEY_BACK); }
    engine::Scene* running() const { return harness->director()->getRunningScene(); }
};

TEST_F(BackKey, AChildTaggedAsTheDialogClosesFirstAndNothingElseHappens)
{
    auto* scene = start<FirstScene>();
    engine::Node* open = engine::Node::create();
    // The tag alone makes this a dialog to the scene; a plain node is enough.
    running()->addChild(open, 9999, 9999);
    back();
    // The key did reach the scene, which chose to close the child.
    EXPECT_EQ(scene->backKeys, 1);
    EXPECT_EQ(running()->getChildByTag(9999), nullptr) << "closed, and no leave dialog opened";
    EXPECT_TRUE(harness->audio()->getCalls().empty());
    EXPECT_NE(shown<FirstScene>(), nullptr);
}

TEST_F(BackKey, WithNoDialogItAsksToLeaveAndASecondPressClosesTheQuestion)
{
    start<FirstScene>();
    back();
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> texts = textsUnder(dialog);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Are you sure you want to leave this page?"), texts.end());
    EXPECT_EQ(dialog->getLocalZOrder(), 9999);
    EXPECT_EQ(dialog->getPosition(), harness->director()->getVisibleOrigin());

    back();
    EXPECT_EQ(running()->getChildByTag(9999), nullptr);
    back();
    EXPECT_NE(openDialog(), nullptr) << "asked again";

    // Declining is the counterpart of onBack(), which the next test uses for yes.
    openDialog()->dismiss(); // no: only closes
    harness->step();
    EXPECT_EQ(running()->getChildByTag(9999), nullptr);
    EXPECT_NE(shown<FirstScene>(), nullptr);
    EXPECT_EQ(harness->director()->getSceneStackDepth(), 1u);
}

TEST_F(BackKey, LeavingAPushedSceneStopsTheLoopPopsToTheRootAndShowsHomeAlone)
{
    start<DecorateStandIn>();
    SceneManager::pushTheScene<ShareStandIn>(0);
    settle();
    provideSound("loop.mp3");
    AudioHelp::getInstance()->playLoopEffect("loop.mp3");
    // The id identifies this one playback, so the check below cannot be satisfied by another
    // effect.
    const unsigned loop = harness->audio()->getCalls(engine::AudioOp::PlayEffect).back().id;

    back();
    ASSERT_NE(openDialog(), nullptr);
    openDialog()->onBack(); // yes
    // Silent as soon as yes is chosen, before the scene change has run.
    EXPECT_FALSE(harness->audio()->isEffectPlaying(loop));
    settle();
    EXPECT_NE(shown<HomeStandIn>(), nullptr);
    // Two scenes were on the stack; home must replace both and not lie on top of the first.
    EXPECT_EQ(harness->director()->getSceneStackDepth(), 1u);
}

TEST_F(BackKey, OnlyTheSceneOnTopHearsIt)
{
    auto* below = start<DecorateStandIn>();
    SceneManager::pushTheScene<ShareStandIn>(0);
    settle();
    auto* top = shown<ShareStandIn>();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(KeypadDispatchCenter::getInstance()->getDelegates().size(), 1u) << "the covered scene left the stage";

    back();
    EXPECT_EQ(top->backKeys, 1);
    EXPECT_EQ(below->backKeys, 0);

    // The question opened by the press is removed, so that it plays no part in the pop.
    running()->removeChildByTag(9999);
    SceneManager::popScene();
    harness->step();
    back();
    EXPECT_EQ(below->backKeys, 1);
}

TEST_F(BackKey, WithNoSceneOnStageNothingHappens)
{
    // Called only so that the centre exists and listens; without it no one would log the key.
    KeypadDispatchCenter::getInstance();
    back();
    EXPECT_TRUE(harness->hasLogLine("keyBackClicked size:0"));
}

TEST_F(BackKey, TheCentreLogsKeysAndActsOnlyOnTheBackKeysRelease)
{
    auto* scene = start<FirstScene>();
    EXPECT_TRUE(harness->hasLogLine("KeypadDispatchCenter"));
    EXPECT_TRUE(harness->hasLogLine("添加返回键监听事件"));

    harness->keyDown(EventKeyboard::KeyCode::KEY_BACK);
    harness->step();
    // The log prints the numeric key code: 6 for the back key here, and 1 for the menu key below.
    EXPECT_TRUE(harness->hasLogLine("onKeyPressed 6 onKeyPressed"));
    EXPECT_EQ(scene->backKeys, 0) << "not on the press";
    harness->keyUp(EventKeyboard::KeyCode::KEY_BACK);
    harness->step();
    EXPECT_TRUE(harness->hasLogLine("onKeyReleased 6 onKeyReleased"));
    EXPECT_TRUE(harness->hasLogLine("keyBackClicked size:1"));
    EXPECT_EQ(scene->backKeys, 1);

    harness->key(EventKeyboard::KeyCode::KEY_MENU);
    // Other keys are logged on release as well, but do not reach the scene.
    EXPECT_TRUE(harness->hasLogLine("onKeyReleased 1 onKeyReleased"));
    EXPECT_EQ(scene->backKeys, 1);
}

// A delegate that is not a scene, to see which one the centre picks.
class Listener : public engine::Ref, public KeypadDelegate {
public:
    void onKeyBackClicked() override { ++calls; }
    int calls = 0;
};

TEST_F(BackKey, TheNewestKeypadDelegateIsTheOneCalled)
{
    KeypadDispatchCenter* centre = KeypadDispatchCenter::getInstance();
    engine::RefPtr<Listener> older(new Listener), newer(new Listener);
    // A new Ref starts with a count of 1 and RefPtr adds its own, so the first is given up here.
    // That leaves 1, which makes the counts below readable: 2 while the centre holds the object, 1
    // after.
    older->release();
    newer->release();
    engine::RefPtr<engine::Node> notADelegate = engine::Node::create();

    centre->addDelegate(older.get());
    centre->addDelegate(newer.get());
    // Added last, yet passed over: the centre looks for the newest entry that is a KeypadDelegate,
    // not simply the newest.
    centre->addDelegate(notADelegate.get());
    EXPECT_EQ(newer->getReferenceCount(), 2u) << "held";
    centre->keyBackClicked();
    EXPECT_EQ(newer->calls, 1);
    EXPECT_EQ(older->calls, 0);

    centre->removeDelegate(newer.get());
    EXPECT_EQ(newer->getReferenceCount(), 1u) << "released";
    centre->removeDelegate(newer.get()); // not held: ignored
    back();
    EXPECT_EQ(older->calls, 1);
    EXPECT_EQ(harness->countLogLines("释放监听"), 2u);
    // The centre outlives this test's body, so it must not go on holding the listeners.
    centre->removeDelegate(older.get());
    centre->removeDelegate(notADelegate.get());
}

} // namespace
} // namespace shell_test
