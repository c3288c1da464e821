// Director: the frame, the scene stack (run, replace, push, pop, pop to root), stopping and ending, action
// timing through frames, and input delivery.
#include <gtest/gtest.h>

#include "engine/2d/Recorder.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/InputQueue.h"

namespace {
using namespace engine;
using enginetest::CallLog;
using enginetest::CountingAction;
using enginetest::RecordingScene;

using DirectorTest = enginetest::SceneStackTest;

// runWithScene only queues the scene: there is no running scene until a frame makes the switch,
// and that same frame already draws it.
TEST_F(DirectorTest, TheFirstSceneEntersAtTheNextFrameAndIsDrawnEveryFrame)
{
    director()->runWithScene(scene("A"));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frame();
    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_EQ(log, (CallLog{"A:onEnter", "A:onEnterTransitionDidFinish", "A:draw"}));
    frame(2);
    // The three entries above plus one draw for each of the two further frames.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(director()->getTotalFrames(), 3u);
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextFrameAndReleasesTheReplacedScene)
{
    director()->runWithScene(scene("A"));
    frame();
    log.clear();
    // Requested inside a frame (from a timer): the rest of that frame still shows A.
    director()->getRunningScene()->scheduleOnce([&](float) { director()->replaceScene(scene("B")); }, 0.0f, "go");
    frame();
    EXPECT_EQ(log, (CallLog{"A:draw"}));
    log.clear();
    frame();
    // The old scene is taken off stage and cleaned up before the new one enters, so the two are
    // not on stage together.
    EXPECT_EQ(lifecycle(), (CallLog{"A:onExitTransitionDidStart", "A:onExit", "A:cleanup", "B:onEnter",
                                    "B:onEnterTransitionDidFinish"}));
    EXPECT_TRUE(destroyed["A"]);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(DirectorTest, PushCoversTheSceneAndPopUncoversIt)
{
    RecordingScene* a = scene("A");
    director()->runWithScene(a);
    frame();
    int aTicks = 0;
    // The timer shows whether A is live: it counts one tick for each frame in which A runs.
    a->schedule([&](float) { ++aTicks; }, "tick");
    frame();
    EXPECT_EQ(aTicks, 1);

    log.clear();
    director()->pushScene(scene("B"));
    // The covered scene will be returned to, so a push must not clean it up; cleanup would lose
    // the timer counted here.
    EXPECT_FALSE(director()->isSendCleanupToScene());
    frame();
    EXPECT_EQ(lifecycle(), (CallLog{"A:onExitTransitionDidStart", "A:onExit", "B:onEnter", "B:onEnterTransitionDidFinish"}));
    EXPECT_FALSE(destroyed["A"]);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    frame(3);
    EXPECT_EQ(aTicks, 1); // covered: paused, not cleaned up

    log.clear();
    director()->popScene();
    frame();
    EXPECT_EQ(lifecycle(), (CallLog{"B:onExitTransitionDidStart", "B:onExit", "B:cleanup", "A:onEnter",
                                    "A:onEnterTransitionDidFinish"}));
    EXPECT_TRUE(destroyed["B"]);
    EXPECT_EQ(director()->getRunningScene(), a);
    frame();
    // One tick from before the push, none while covered, then two. The switch comes before the
    // timers within a frame, so the frame that uncovers A ticks it already.
    EXPECT_EQ(aTicks, 3); // the switch frame and this one
}

// Two stack changes requested in one callback must add up to a single switch: the new scene
// replaces the root that the pop left, and the scene on stage exits only once.
TEST_F(DirectorTest, PopToRootThenReplaceInOneCallbackLeavesExactlyOneScene)
{
    director()->runWithScene(scene("root"));
    frame();
    director()->pushScene(scene("S1"));
    frame();
    RecordingScene* s2 = scene("S2");
    director()->pushScene(s2);
    frame();
    EXPECT_EQ(director()->getSceneStackDepth(), 3u);

    log.clear();
    s2->scheduleOnce(
        [&](float) {
            director()->popToRootScene();
            director()->replaceScene(scene("home"));
        },
        0.0f, "home");
    // The first frame fires the timer that makes the requests, the second carries out the switch.
    frame(2);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(destroyed["root"]);
    EXPECT_TRUE(destroyed["S1"]);
    EXPECT_TRUE(destroyed["S2"]);
    EXPECT_FALSE(destroyed["home"]);
    // The covered scenes were off stage already: they are only cleaned up.
    EXPECT_EQ(lifecycle(), (CallLog{"S1:cleanup", "root:cleanup", "S2:onExitTransitionDidStart", "S2:onExit",
                                    "S2:cleanup", "home:onEnter", "home:onEnterTransitionDidFinish"}));
}

TEST_F(DirectorTest, PushThenPopBeforeTheSwitchLeavesTheRunningSceneAlone)
{
    director()->runWithScene(scene("A"));
    frame();
    log.clear();
    director()->pushScene(scene("B"));
    director()->popScene();
    frame();
    // B was queued but did not get on stage, so there is nothing to exit or clean up, and A
    // notices nothing. B must still be released.
    EXPECT_EQ(lifecycle(), CallLog{});
    EXPECT_TRUE(destroyed["B"]);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(DirectorTest, PopToALevelCleansUpTheScenesAbove)
{
    director()->runWithScene(scene("A"));
    frame();
    director()->pushScene(scene("B"));
    frame();
    director()->pushScene(scene("C"));
    frame();
    // The level is the number of scenes to keep, counted from the bottom: level 2 keeps A and B
    // and drops C.
    director()->popToSceneStackLevel(2);
    frame();
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    EXPECT_TRUE(destroyed["C"]);
    EXPECT_FALSE(destroyed["B"]);
    EXPECT_TRUE(director()->getRunningScene()->isRunning());
    director()->popToSceneStackLevel(5); // deeper than the stack: nothing
    frame();
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
}

// With no scene left to show, the pop ends the director; the last scene still goes through its
// full exit and cleanup.
TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirector)
{
    director()->runWithScene(scene("A"));
    frame();
    log.clear();
    director()->popScene();
    frame();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_FALSE(director()->isAnimationRunning());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(lifecycle(), (CallLog{"A:onExitTransitionDidStart", "A:onExit", "A:cleanup"}));
    EXPECT_TRUE(destroyed["A"]);
}

// While stopped, a frame runs no timers, posted work, scene switch or drawing, and is not counted.
// The requests made meanwhile are kept and carried out after the restart.
TEST_F(DirectorTest, AStoppedDirectorRunsNothing)
{
    director()->runWithScene(scene("A"));
    frame();
    int ticks = 0, posted = 0;
    director()->getRunningScene()->schedule([&](float) { ++ticks; }, "tick");
    frame();
    director()->stopAnimation();
    MainThreadQueue::getInstance()->post([&] { ++posted; });
    director()->replaceScene(scene("B"));
    log.clear();
    Node::create(); // autoreleased: the pool is still drained
    // Taken after the node was created, so the count includes it. Draining the pool frees it,
    // which explains the live - 1 below.
    const long live = Ref::liveCount();
    frame(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(log, CallLog{});
    EXPECT_EQ(Ref::liveCount(), live - 1);
    // Two frames ran before the stop; the five stopped ones add nothing.
    EXPECT_EQ(director()->getTotalFrames(), 2u);

    director()->startAnimation();
    frame();
    EXPECT_EQ(posted, 1);
    // The replacement requested while stopped is carried out in the first frame after the restart.
    EXPECT_TRUE(destroyed["A"]);
}

// A one-second action lasts 60 frames. The frame that starts it does not step it, so steps 1 to 60
// fall in the frames after that.
TEST_F(DirectorTest, AnActionRunInAFrameIsFirstSteppedInTheNextAndEndsOnItsLastFrame)
{
    director()->runWithScene(scene("A"));
    frame();
    Scene* running = director()->getRunningScene();
    Node* node = Node::create();
    running->addChild(node);
    CountingAction* action = nullptr;
    running->scheduleOnce([&](float) { action = CountingAction::create(1.0f); node->runAction(action); }, 0.0f, "run");
    frame(); // the timer runs in this frame and starts the action there
    ASSERT_NE(action, nullptr);
    // The finished action is dropped by its node; this reference keeps it alive so that its step
    // count can still be read.
    RefPtr<CountingAction> keep(action);
    EXPECT_EQ(action->steps, 0);
    frame(59);
    EXPECT_EQ(action->steps, 59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame();
    EXPECT_EQ(action->steps, 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(DirectorTest, TheFrameRunsQueuedWorkThenTimersThenActions)
{
    director()->runWithScene(scene("A"));
    frame();
    std::vector<std::string> order;
    // Adds its own name to the shared list before each step, so the list shows where in the frame
    // the actions come.
    struct Logged : CountingAction {
        using CountingAction::CountingAction;
        std::vector<std::string>* order = nullptr;
        void step(float dt) override { order->push_back("action"); CountingAction::step(dt); }
    };
    // Made with new because the inherited create would not yield a Logged. The test therefore owns
    // one reference, which it releases once runAction has taken its own.
    auto* action = new Logged(10.0f);
    action->order = &order;
    director()->getRunningScene()->runAction(action);
    action->release();
    director()->getRunningScene()->schedule([&](float) { order.push_back("timer"); }, "t");
    // Posted last but expected first: the result follows the frame's fixed order, not the order of
    // registration.
    MainThreadQueue::getInstance()->post([&] { order.push_back("queued"); });
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "timer", "action"}));
}

TEST_F(DirectorTest, QueuedInputIsDeliveredInTheFrame)
{
    director()->runWithScene(scene("A"));
    frame();
    std::vector<int> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { keys.push_back(static_cast<int>(code)); };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // The false marks a release, matching the listener's onKeyReleased. The key only enters the
    // queue here, and the check below confirms that nothing is delivered before the frame.
    director()->getInputQueue()->pushKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_TRUE(keys.empty());
    frame();
    // 6 is the numeric value of KEY_BACK.
    EXPECT_EQ(keys, std::vector<int>{6});
}

TEST_F(DirectorTest, ResetTearsEverythingDown)
{
    // The director is created before the count is taken, so that its own services are part of the
    // baseline.
    Director::getInstance();
    const long live = Ref::liveCount();
    director()->runWithScene(scene("A"));
    frame();
    director()->pushScene(scene("B"));
    frame();
    director()->getRunningScene()->runAction(CountingAction::create(100.0f));
    director()->getRunningScene()->schedule([](float) {}, "forever");
    log.clear();
    Director::resetInstance();
    EXPECT_TRUE(destroyed["A"]);
    EXPECT_TRUE(destroyed["B"]);
    // B is on stage and exits in full. A is covered and has exited already, so it is only cleaned
    // up.
    EXPECT_EQ(lifecycle(), (CallLog{"B:onExitTransitionDidStart", "B:onExit", "B:cleanup", "A:cleanup"}));
    // Creating the director again brings its services back, which makes the count comparable with
    // the baseline; anything the two scenes had left behind would show as a surplus.
    Director::getInstance();
    EXPECT_EQ(Ref::liveCount(), live);
}

} // namespace
