// Scheduler: timer intervals, repeats and delays, update priorities, changes from inside callbacks, pausing,
// and the node forwarding (off-stage pausing, cleanup, removal from inside a timer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Recorder.h"
#include "engine/2d/Scheduler.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"

namespace {
using namespace engine;
using enginetest::CountingAction;

// Drives schedulers by hand with fixed time steps and checks which callbacks run, in what order
// and with what elapsed time. The first group uses a scheduler of its own, keyed by the address of
// a plain int or by small local objects, and covers timing, priorities and changes made while
// callbacks run. The second group goes through nodes and the director's scheduler, where entering
// and leaving the stage resumes and pauses timers and actions. Callbacks write to local counters
// and logs captured by reference, so those locals must outlive the updates that fire them.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scheduler = new Scheduler();
        // Gives back the creation reference once the RefPtr has taken its own, leaving the RefPtr
        // as sole owner. Releasing before the assignment would destroy the object too early.
        scheduler->release();
    }
    RefPtr<Scheduler> scheduler;
    int target = 0; // any object can key timers
    enginetest::DirectorReset reset;
};

// One timer setup, the step fed to it and the updates in which it must fire. The repeat field
// counts the firings after the first, so 2 means three calls and 0 means one.
struct TimerCase {
    const char* what;
    float interval;
    unsigned repeat;
    float delay;
    float dt;
    int updates;
    std::vector<int> fires; // 1-based update numbers
};

// With interval 0.25 and steps of 0.1, the time reaches 0.3 at update 3 and leaves 0.05, reaches
// 0.25 exactly at update 5, then the pattern repeats at 8 and 10. With delay 0.5, interval 0.2 and
// one repeat, the timer fires at 5 and again at 7. The 1/60 cases also require that rounding in
// the summed steps does not push a firing one frame late.
TEST_F(SchedulerTest, TimersFireWhenTheirAccumulatedTimeIsDue)
{
    const TimerCase cases[] = {
        {"interval 0 is every frame", 0.0f, kRepeatForever, 0.0f, 1.0f / 60, 4, {1, 2, 3, 4}},
        {"whole frames at 1/60", 0.1f, kRepeatForever, 0.0f, 1.0f / 60, 20, {6, 12, 18}},
        {"one second at 1/60", 1.0f, kRepeatForever, 0.0f, 1.0f / 60, 120, {60, 120}},
        {"the remainder carries over", 0.25f, kRepeatForever, 0.0f, 0.1f, 10, {3, 5, 8, 10}},
        {"repeat n fires n + 1 times", 0.1f, 2, 0.0f, 0.1f, 6, {1, 2, 3}},
        {"delay, then the interval", 0.2f, 1, 0.5f, 0.1f, 10, {5, 7}},
        {"once after a delay", 0.0f, 0, 0.3f, 0.1f, 6, {3}},
        {"once without delay", 0.0f, 0, 0.0f, 0.1f, 3, {1}},
        {"an interval below the frame fires once per frame", 0.01f, kRepeatForever, 0.0f, 1.0f / 60, 3, {1, 2, 3}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own scheduler, because timers that repeat forever are still scheduled
        // when their case ends.
        RefPtr<Scheduler> s(new Scheduler());
        s->release();
        std::vector<int> fires;
        // Declared outside the loop because the callback captures it by reference and records the
        // number of the update that is running.
        int update = 0;
        s->schedule([&](float) { fires.push_back(update); }, &target, c.interval, c.repeat, c.delay, false, "t");
        for (update = 1; update <= c.updates; ++update) s->update(c.dt);
        EXPECT_EQ(fires, c.fires);
        // Every case with a finite repeat count gets enough updates to finish, so only the endless
        // timers may remain.
        EXPECT_EQ(s->isScheduled("t", &target), c.repeat == kRepeatForever);
    }
}

TEST_F(SchedulerTest, CallbacksReceiveTheTimeSinceTheirPreviousCall)
{
    std::vector<float> every, interval;
    scheduler->schedule([&](float dt) { every.push_back(dt); }, &target, 0.0f, false, "every");
    scheduler->schedule([&](float dt) { interval.push_back(dt); }, &target, 0.25f, false, "interval");
    for (int i = 0; i < 5; ++i) scheduler->update(0.1f);
    ASSERT_EQ(every.size(), 5u);
    EXPECT_FLOAT_EQ(every[4], 0.1f);
    ASSERT_EQ(interval.size(), 2u);
    // The callback gets the time that really passed, three steps of 0.1, and not the nominal
    // interval of 0.25.
    EXPECT_NEAR(interval[0], 0.3f, 1e-5f);
    EXPECT_NEAR(interval[1], 0.25f, 1e-5f); // 0.05 carried + 0.2
}

// Lower priorities run first, equal ones in the order added, and timers follow all the updates
// even when they were scheduled earlier, as timer1 is here.
TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersInTheOrderAdded)
{
    // Not derived from any engine class: scheduleUpdate accepts a target that just has an
    // update(float) method.
    struct Target {
        std::vector<std::string>* log;
        std::string name;
        void update(float) { log->push_back(name); }
    };
    std::vector<std::string> log;
    Target t5{&log, "+5"}, m3a{&log, "-3a"}, z0a{&log, "0a"}, m3b{&log, "-3b"}, z0b{&log, "0b"};
    scheduler->schedule([&](float) { log.push_back("timer1"); }, &target, 0.0f, false, "1");
    scheduler->scheduleUpdate(&t5, 5, false);
    scheduler->scheduleUpdate(&m3a, -3, false);
    scheduler->scheduleUpdate(&z0a, 0, false);
    scheduler->schedule([&](float) { log.push_back("timer2"); }, &target, 0.0f, false, "2");
    scheduler->scheduleUpdate(&m3b, -3, false);
    scheduler->scheduleUpdate(&z0b, 0, false);
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"-3a", "-3b", "0a", "0b", "+5", "timer1", "timer2"}));

    // Scheduling the same priority again keeps the place; another priority moves it.
    log.clear();
    // Removing and adding it again would put -3a behind -3b, which the expected order rules out.
    scheduler->scheduleUpdate(&m3a, -3, false);
    // Moves from priority 0 to 10, so it now runs after 0b although its name stays the same.
    scheduler->scheduleUpdate(&z0a, 10, false);
    scheduler->unscheduleUpdate(&t5);
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"-3a", "-3b", "0b", "0a", "timer1", "timer2"}));
}

TEST_F(SchedulerTest, WhatIsScheduledDuringAnUpdateStartsAtTheNextOne)
{
    std::vector<std::string> log;
    struct Target {
        std::vector<std::string>* log;
        void update(float) { log->push_back("update"); }
    } late{&log};
    // The repeat count of 0 makes this fire once, so the second update shows just the two entries
    // it added.
    scheduler->schedule(
        [&](float) {
            log.push_back("first");
            scheduler->schedule([&](float) { log.push_back("second"); }, &target, 0.0f, false, "second");
            // Even a priority ahead of everything else does not let it run in the update already
            // under way; it shows at the next one, before the timers.
            scheduler->scheduleUpdate(&late, -100, false);
        },
        &target, 0.0f, 0, 0.0f, false, "first");
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "update", "second"}));
}

TEST_F(SchedulerTest, FramesBegunByTheDirectorDeferWhatWasScheduledInThem)
{
    int fired = 0;
    // Marks the start of the frame, so a timer scheduled from here on counts as new until the next
    // beginFrame. Without this call a timer scheduled before an update fires in that same update,
    // as the other tests rely on.
    scheduler->beginFrame(); // frame N: scheduled before its update
    scheduler->schedule([&](float) { ++fired; }, &target, 0.0f, false, "t");
    scheduler->update(0.1f);
    EXPECT_EQ(fired, 0);
    scheduler->beginFrame();
    scheduler->update(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, UnschedulingInsideACallbackIsSafe)
{
    int other = 0;
    std::vector<std::string> log;
    scheduler->schedule(
        [&](float) {
            log.push_back("self");
            scheduler->unschedule("self", &target);
            // The other timer comes later in the same pass and has not fired yet; it must be
            // skipped at once, not only from the next update on.
            scheduler->unscheduleAllForTarget(&other);
        },
        &target, 0.0f, false, "self");
    scheduler->schedule([&](float) { log.push_back("other"); }, &other, 0.0f, false, "other");
    scheduler->schedule([&](float) { log.push_back("kept"); }, &target, 0.0f, false, "kept");
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "kept", "kept"}));
    EXPECT_FALSE(scheduler->isScheduled("other", &other));

    // Everything at once, from inside a callback.
    log.clear();
    // The kept timer was added earlier, so it still runs before x in this update. Then x clears
    // both, and the second update adds nothing.
    scheduler->schedule([&](float) { log.push_back("x"); scheduler->unscheduleAll(); }, &target, 0.0f, false, "x");
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"kept", "x"}));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainStartsItOver)
{
    std::vector<int> fires;
    int update = 0;
    // Fires once after 0.3 s, always under the same target and key, so each call replaces the
    // timer before it.
    auto schedule = [&] { scheduler->schedule([&](float) { fires.push_back(update); }, &target, 0.0f, 0, 0.3f, false, "k"); };
    schedule();
    for (update = 1; update <= 2; ++update) scheduler->update(0.1f);
    // Updates 1 and 2 are lost, and the new countdown covers 3, 4 and 5. Had the old time been
    // kept, the timer would have fired at update 3.
    schedule(); // at 0.2 s of 0.3: the countdown restarts
    for (; update <= 6; ++update) scheduler->update(0.1f);
    EXPECT_EQ(fires, (std::vector<int>{5}));

    // A once-timer that schedules itself again from its callback keeps the new one.
    fires.clear();
    int again = 0;
    // Needs a named std::function, because a lambda declared with auto could not refer to itself
    // in its own initializer.
    std::function<void(float)> rearm = [&](float) {
        ++again;
        // The new timer has the same key as the one now finishing, so ending the old one must not
        // remove it. It fires in updates 1, 2 and 3 and then stops scheduling itself.
        if (again < 3) scheduler->schedule(rearm, &target, 0.0f, 0, 0.0f, false, "rearm");
    };
    scheduler->schedule(rearm, &target, 0.0f, 0, 0.0f, false, "rearm");
    for (int i = 0; i < 5; ++i) scheduler->update(0.1f);
    EXPECT_EQ(again, 3);
}

TEST_F(SchedulerTest, PausedTargetsNeitherFireNorAccumulate)
{
    int fires = 0;
    scheduler->schedule([&](float) { ++fires; }, &target, 0.3f, false, "t");
    scheduler->update(0.1f);
    scheduler->pauseTarget(&target);
    EXPECT_TRUE(scheduler->isTargetPaused(&target));
    // A full second passes while paused. If it counted, the timer would fire on the first update
    // after resuming; instead it goes on from 0.1 and reaches 0.3 on the second.
    for (int i = 0; i < 10; ++i) scheduler->update(0.1f);
    EXPECT_EQ(fires, 0);
    scheduler->resumeTarget(&target);
    scheduler->update(0.1f);
    EXPECT_EQ(fires, 0);
    scheduler->update(0.1f);
    EXPECT_EQ(fires, 1);
}

TEST_F(SchedulerTest, SelectorTimersCallTheMemberFunction)
{
    struct Ticker : Node {
        int ticks = 0;
        void tick(float) { ++ticks; }
    };
    RefPtr<Ticker> ticker(new Ticker());
    ticker->release();
    // Selector and target together identify the timer, so the same value serves for scheduling it
    // and for looking it up.
    const auto selector = static_cast<SEL_SCHEDULE>(&Ticker::tick);
    // One repeat means two calls, so the last of the three updates leaves the count at 2 and the
    // timer gone.
    scheduler->schedule(selector, ticker, 0.0f, 1, 0.0f, false);
    EXPECT_TRUE(scheduler->isScheduled(selector, ticker));
    for (int i = 0; i < 3; ++i) scheduler->update(0.1f);
    EXPECT_EQ(ticker->ticks, 2);
    EXPECT_FALSE(scheduler->isScheduled(selector, ticker));
}

TEST_F(SchedulerTest, TheActionManagerStepsAfterTheTimers)
{
    RefPtr<ActionManager> actions(new ActionManager());
    actions->release();
    // From here on the scheduler's update also steps the action manager, so no separate call is
    // made for the actions.
    scheduler->setActionManager(actions);
    RefPtr<Node> node(Node::create());
    std::vector<std::string> log;
    struct Logged : enginetest::CountingAction {
        using CountingAction::CountingAction;
        std::vector<std::string>* log = nullptr;
        // Logs the step, then lets the base class add up the time that its isDone depends on.
        void step(float dt) override { log->push_back("action"); CountingAction::step(dt); }
    };
    auto* action = new Logged(1.0f);
    action->log = &log;
    actions->addAction(action, node, false);
    // The creation reference is given back only after addAction, so the manager can take hold of
    // the action first.
    action->release();
    scheduler->schedule([&](float) { log.push_back("timer"); }, &target, 0.0f, false, "t");
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "action"}));
}

// ---- through nodes ----

class NodeSchedulingTest : public ::testing::Test {
protected:
    // Updates the director's scheduler directly instead of running its main loop, so the tests
    // need no scene and decide exactly how many updates happen.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) Director::getInstance()->getScheduler()->update(1.0f / 60);
    }
    enginetest::DirectorReset reset;
};

TEST_F(NodeSchedulingTest, TimersAndActionsWaitOffStageAndRunOnStage)
{
    RefPtr<Node> node(Node::create());
    int fires = 0;
    node->schedule([&](float) { ++fires; }, "t");
    // Ten seconds is far longer than the few frames stepped here, so the action cannot finish and
    // its step count shows only whether it was running.
    auto* action = CountingAction::create(10.0f);
    node->runAction(action);
    step(3);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(action->steps, 0);

    // Stands in for a running scene: calling onEnter by hand puts the node on stage and resumes
    // its timers and actions.
    node->onEnter();
    step(2);
    EXPECT_EQ(fires, 2);
    EXPECT_EQ(action->steps, 2);

    node->onExit(); // leaving pauses
    step(2);
    EXPECT_EQ(fires, 2);
    EXPECT_EQ(action->steps, 2);

    node->onEnter(); // and entering again resumes
    step(1);
    EXPECT_EQ(fires, 3);
    EXPECT_EQ(action->steps, 3);

    // Pausing by hand has the same effect on the timer while the node stays on stage.
    node->pause();
    step(1);
    EXPECT_EQ(fires, 3);
    node->resume();
    step(1);
    EXPECT_EQ(fires, 4);
    node->onExit();
}

TEST_F(NodeSchedulingTest, RemovalWithCleanupStopsActionsAndTimersWithoutKeepsThemPaused)
{
    RefPtr<Node> parent(Node::create());
    // With the parent on stage, a child added to it enters at once, so its timer fires in the
    // first step.
    parent->onEnter();
    parent->onEnterTransitionDidFinish();
    struct Case {
        bool cleanup;
        std::size_t actionsAfter;
        bool scheduledAfter;
    };
    // Neither case may fire after removal; they differ in what stays registered. With cleanup the
    // action and timer are gone, without it both are still there but paused.
    for (const Case c : {Case{true, 0, false}, Case{false, 1, true}}) {
        SCOPED_TRACE(c.cleanup ? "cleanup" : "no cleanup");
        RefPtr<Node> child(Node::create());
        parent->addChild(child);
        int fires = 0;
        child->schedule([&](float) { ++fires; }, "t");
        child->scheduleUpdate();
        child->runAction(CountingAction::create(10.0f));
        step(1);
        EXPECT_EQ(fires, 1);
        parent->removeChild(child, c.cleanup);
        step(3);
        EXPECT_EQ(fires, 1);
        EXPECT_EQ(child->getNumberOfRunningActions(), c.actionsAfter);
        EXPECT_EQ(child->isScheduled("t"), c.scheduledAfter);
        // Drops the timer kept by the second case, which still refers to the local counter, before
        // that counter goes out of scope.
        child->cleanup();
    }
    parent->onExit();
}

TEST_F(NodeSchedulingTest, ANodeRemovedInsideItsOwnTimerLivesUntilTheCallbackReturns)
{
    struct Probe : Node {
        bool* destroyed = nullptr;
        int value = 42;
        // Writes through the pointer without a null check, so the flag must be set before the node
        // can be destroyed.
        ~Probe() override { *destroyed = true; }
    };
    RefPtr<Node> parent(Node::create());
    parent->onEnter();
    bool destroyed = false;
    auto* probe = new Probe();
    probe->destroyed = &destroyed;
    parent->addChild(probe);
    probe->release(); // the parent holds the only reference
    int seen = 0;
    probe->scheduleOnce(
        [&, probe](float) {
            // Removal gives up the parent's reference, so the node has to be kept alive by other
            // means until this callback returns. It must then be gone by the end of the same step.
            probe->removeFromParent();
            seen = probe->value; // still alive here
            EXPECT_FALSE(destroyed);
        },
        0.0f, "remove");
    step(1);
    EXPECT_EQ(seen, 42);
    EXPECT_TRUE(destroyed);
    // Another update after the node is gone checks that no timer for it is left to run.
    step(1);
    parent->onExit();
}

TEST_F(NodeSchedulingTest, ADestroyedNodeLeavesNoTimersBehind)
{
    int fires = 0;
    {
        RefPtr<Node> node(Node::create());
        node->onEnter();
        node->schedule([&](float) { ++fires; }, "t");
        node->onExit();
    }
    // Leaving the block drops the RefPtr's reference; clearing the pool drops any that an
    // autorelease still holds, so the node is gone before the next steps.
    AutoreleasePool::getInstance()->clear();
    step(2);
    EXPECT_EQ(fires, 0);
}

} // namespace
