/*
 * Runs sequences, spawns, repeats, speed changes, targeted actions and eased composites on nodes,
 * and checks what has happened after an exact number of frames. Two recorders feed the checks: log
 * collects the strings of instant callbacks in the order they ran, and Probe writes its starts,
 * stops and updates into a Counts owned by the test. A frame is 1/60 s, so half a second is 30
 * frames, and a test can look one frame before a boundary and then on it. Values read in
 * mid-flight are compared with a tolerance.
 */
#include <string>
#include <vector>

#include "engine/actions/ActionTestSupport.h"
#include "engine/actions/Actions.h"

using namespace engine;
using actions_test::ActionTest;

namespace {

// A custom interval action in the way game code writes one: it overrides start, update, stop, clone and
// reverse, and counts what it is asked to do.
class Probe : public ActionInterval {
public:
    // Lives in the test, outside the probe, so the numbers can still be read after the action has
    // ended. It must outlive each probe that points to it.
    struct Counts {
        int starts = 0;
        int stops = 0;
        std::vector<int> updatesPerRun; // update calls of each run, from start to stop
        // Runs parallel to updatesPerRun: entry i is the last progress given to run i, or 0 if
        // that run has had no update yet.
        std::vector<float> lastProgress;
    };

    static Probe* create(float duration, Counts* counts) { return createWithInit<Probe>(duration, counts); }
    bool init(float duration, Counts* counts)
    {
        _counts = counts;
        return initWithDuration(duration);
    }
    // Opens a new entry in both vectors. update() writes to back(), so a start has to come before
    // the first update, or back() would be called on an empty vector.
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        ++_counts->starts;
        _counts->updatesPerRun.push_back(0);
        _counts->lastProgress.push_back(0);
    }
    void update(float t) override
    {
        ++_counts->updatesPerRun.back();
        _counts->lastProgress.back() = t;
    }
    void stop() override
    {
        ++_counts->stops;
        ActionInterval::stop();
    }
    // The clone shares the same Counts, so its runs are added to those of the original.
    Probe* clone() const override { return create(_duration, _counts); }
    Probe* reverse() const override { return nullptr; }

private:
    Counts* _counts = nullptr;
};

} // namespace

class CompositeActions : public ActionTest {
protected:
    // The callback keeps its own copy of the text but writes to the fixture's log through this, so
    // the action must not run after the fixture is gone.
    CallFunc* record(const std::string& what)
    {
        return CallFunc::create([this, what] { log.push_back(what); });
    }
    std::vector<std::string> log;
};

TEST_F(CompositeActions, InstantStepsAfterAFinishedStepRunInTheSameUpdate)
{
    run(Sequence::create(MoveBy::create(0.5f, {30, 0}), record("a"), record("b"), MoveBy::create(0.5f, {30, 0}),
                         record("c"), nullptr));
    // The first move takes 30 frames, so after 29 neither callback may have run.
    frames(29);
    EXPECT_TRUE(log.empty());
    // Frame 30 ends the move, and both callbacks, having no duration, run in that same update.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(CompositeActions, LeftoverTimeCarriesIntoTheNextStep)
{
    // 0.51 s lies between frame 30 (0.5 s) and frame 31 (0.5167 s), so the delay ends inside a
    // frame and leaves time over.
    run(Sequence::create(DelayTime::create(0.51f), record("waited"), MoveBy::create(1, {60, 0}), nullptr));
    frames(30);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log.size(), 1u);
    // 31 frames are 0.5167 s, so the move has had 0.0067 s of its second.
    EXPECT_NEAR(node->getPositionX(), (31.0f / 60.0f - 0.51f) * 60.0f, 1e-3);
}

TEST_F(CompositeActions, ZeroDelayThenCallRunsOnTheFirstUpdateNeverWhenRun)
{
    node->runAction(Sequence::create(DelayTime::create(0), record("called"), nullptr));
    manager->resumeTarget(node.get()); // the node is not on a running scene
    run(Sequence::create(record("1"), record("2"), record("3"), nullptr));
    // Nothing is logged yet, although the steps have no duration: running an action does not
    // execute it, the next update does.
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"called", "1", "2", "3"}));
    EXPECT_EQ(running(), 0u);
    frames(1);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(CompositeActions, SequenceFromAListSkipsNullsAndStopsTheVariadicListAtTheFirstNull)
{
    Vector<FiniteTimeAction*> steps{MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10})};
    Sequence* fromVector = Sequence::create(steps);
    // The durations of the steps add up: 0.5 + 0.5 = 1.
    EXPECT_FLOAT_EQ(fromVector->getDuration(), 1.0f);
    Sequence* fromStd = Sequence::create(std::vector<FiniteTimeAction*>{record("x"), nullptr, record("y")});
    EXPECT_EQ(fromStd->getActions().size(), 2u);
    // In the variadic form a null ends the list, so "y" is dropped. In the std::vector form above,
    // a null is skipped and "y" stays.
    Sequence* variadic = Sequence::create(record("x"), nullptr, record("y"));
    EXPECT_EQ(variadic->getActions().size(), 1u);
    // Leaving out the closing null is allowed too, and both steps are taken.
    Sequence* unterminated = Sequence::create(record("x"), record("y"));
    EXPECT_EQ(unterminated->getActions().size(), 2u);
}

TEST_F(CompositeActions, SpawnRunsTogetherAndShorterActionsHoldTheirEnd)
{
    Spawn* spawn = Spawn::create(MoveBy::create(0.5f, {30, 0}), RotateBy::create(1, 90), record("now"), nullptr);
    // The duration is that of the longest child: the larger of 0.5, 1 and 0 for the callback.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    run(spawn);
    frames(1);
    EXPECT_EQ(log.size(), 1u);
    frames(29);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    node->setPositionX(100); // the finished move no longer touches the position
    // 45 of 60 frames have now passed, so the rotation is at 0.75 * 90 = 67.5 while x keeps the
    // value set by hand.
    frames(15);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getRotation(), 67.5f, 1e-3);
    frames(15);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(node->getRotation(), 90);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(CompositeActions, RepeatRestartsItsActionFromTheStateAtEachLoop)
{
    Probe::Counts counts;
    run(Repeat::create(Probe::create(0.5f, &counts), 3));
    run(Repeat::create(MoveBy::create(0.5f, {10, 0}), 3));
    // 45 frames are one and a half loops: 10 from the first and 5 from the second, which began
    // where the first ended.
    frames(45);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    EXPECT_EQ(counts.starts, 2);
    // Frame 89 is one short of 3 * 30, so both repeats must still be running.
    frames(44);
    EXPECT_EQ(running(), 2u);
    frames(1);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(counts.starts, 3);
    EXPECT_EQ(counts.stops, 3);
}

TEST_F(CompositeActions, StepsAndLoopsGetOneUpdatePerFrameEndingAtOne)
{
    // Frame-counting custom actions rely on this: no extra update when a step starts on a boundary.
    Probe::Counts sequence, repeat;
    run(Sequence::create(Probe::create(0.5f, &sequence), Probe::create(0.25f, &sequence), nullptr));
    run(Repeat::create(Probe::create(0.5f, &repeat), 3));
    frames(90);
    // Half a second is 30 updates and a quarter is 15. An extra update with progress 0 at the
    // start of the second step would show up here as 16.
    EXPECT_EQ(sequence.updatesPerRun, (std::vector<int>{30, 15}));
    EXPECT_EQ(sequence.lastProgress, (std::vector<float>{1, 1}));
    EXPECT_EQ(repeat.updatesPerRun, (std::vector<int>{30, 30, 30}));
    EXPECT_EQ(repeat.lastProgress, (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(sequence.stops, 2);
    EXPECT_EQ(repeat.stops, 3);
}

TEST_F(CompositeActions, RepeatOfAnInstantRunsEveryLoopAtOnce)
{
    run(Repeat::create(record("tick"), 3));
    frames(1);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeActions, RepeatForeverRestartsItsActionEachLoopAndNeverEnds)
{
    Probe::Counts counts;
    run(RepeatForever::create(Probe::create(0.5f, &counts)));
    // 150 frames are 2.5 s, or exactly five loops. The update that ends the fifth also starts the
    // sixth, hence six starts, five stops and a last run with 0 updates.
    frames(150);
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(counts.starts, 6);
    EXPECT_EQ(counts.stops, 5);
    // One update per frame, none doubled at a loop boundary.
    EXPECT_EQ(counts.updatesPerRun, (std::vector<int>{30, 30, 30, 30, 30, 0}));

    run(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {10, 0}), record("loop"), nullptr)));
    frames(150);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

TEST_F(CompositeActions, RepeatForeverCarriesTimePastALoopIntoTheNext)
{
    // 0.025 s loops at 1/60 s: every other frame finishes a loop with time to spare.
    run(RepeatForever::create(Sequence::create(DelayTime::create(0.025f), record("loop"), nullptr)));
    frames(60);
    // One second holds 1 / 0.025 = 40 loops. Frame 2 (0.0333 s) ends the first with 0.0083 s over,
    // which lets frame 3 (0.05 s) end the second. Without the carry a loop would cost two frames
    // and only 30 would be logged.
    EXPECT_EQ(log.size(), 40u);
}

TEST_F(CompositeActions, SpeedScalesTime)
{
    Speed* speed = Speed::create(MoveBy::create(1, {60, 0}), 2);
    run(speed);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    // A new speed counts from here on and leaves the progress made so far alone: 30 frames at 0.5
    // are 0.25 s of the move, so x goes from 30 to 45.
    speed->setSpeed(0.5f);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 45, 1e-3);
    speed->setSpeed(1);
    frames(15);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(node->getPositionX(), 60);

    Speed* forever = Speed::create(RepeatForever::create(MoveBy::create(1, {60, 0})), 3);
    run(forever);
    frames(60);
    // Starts at x = 60 and gets 3 s of inner time in 60 frames: 60 + 3 * 60 = 240.
    EXPECT_NEAR(node->getPositionX(), 240, 1e-2);
    EXPECT_FALSE(forever->isDone());
}

TEST_F(CompositeActions, TargetedActionRunsOnItsOwnTarget)
{
    RefPtr<Node> other = makeNode();
    // The sequence runs on node, yet both steps act on other. Hide has no duration, so it takes
    // effect on frame 30 together with the end of the move.
    run(Sequence::create(TargetedAction::create(other.get(), MoveBy::create(0.5f, {30, 0})),
                         TargetedAction::create(other.get(), Hide::create()), nullptr));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(other->getPositionX(), 30);
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(node->isVisible());
}

// These curves leave the range 0 to 1 or swing around 1, so the inner action can see its progress
// pass the end and come back. Callbacks must still run once and the end values must be exact.
TEST_F(CompositeActions, EasedCompositesEndExactlyAndRunInstantStepsOnce)
{
    run(EaseBackInOut::create(Sequence::create(MoveBy::create(0.5f, {50, 0}), record("middle"),
                                               MoveBy::create(0.5f, {0, 50}), record("end"), nullptr)));
    run(EaseElasticOut::create(Spawn::create(RotateBy::create(1, 90), record("spawned"), nullptr)));
    frames(60);
    EXPECT_EQ(running(), 0u);
    // "spawned" comes first although its action was added second: a spawn starts its children at
    // once, while "middle" has to wait for the first move.
    EXPECT_EQ(log, (std::vector<std::string>{"spawned", "middle", "end"}));
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
    EXPECT_EQ(node->getRotation(), 90);
}

TEST_F(CompositeActions, ClonesAreFreshAndIndependent)
{
    MoveBy* move = MoveBy::create(1, {60, 0});
    Sequence* original = Sequence::create(move, record("done"), nullptr);
    run(original);
    frames(30);
    RefPtr<Node> other = makeNode();
    // Cloned while the original is half way. The clone must begin at its own start, so other
    // reaches 30 when node is already at 60.
    run(original->clone(), other.get());
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_NEAR(other->getPositionX(), 30, 1e-3);
    EXPECT_EQ(log.size(), 1u);
    frames(30);
    EXPECT_EQ(other->getPositionX(), 60);
    EXPECT_EQ(log.size(), 2u) << "the cloned call runs the same function";
}

TEST_F(CompositeActions, RemovingTheTargetWithCleanupFromItsOwnSequenceIsSafe)
{
    RefPtr<Node> root = makeNode();
    // The baseline is taken after root exists and before the children do, so only the children and
    // their actions can change the difference.
    const long before = Ref::liveCount();
    Node* child = Node::create();
    Node* sticker = Node::create();
    for (Node* n : {child, sticker}) {
        n->setActionManager(manager.get());
        root->addChild(n);
    }
    child->runAction(Sequence::create(DelayTime::create(0.1f),
                                      CallFunc::create([child] { child->removeFromParentAndCleanup(true); }),
                                      MoveBy::create(1, {10, 0}), record("after"), nullptr));
    manager->resumeTarget(child); // not on a running scene
    run(Sequence::create(DelayTime::create(0.2f), RemoveSelf::create(), record("removed"), nullptr), sticker);
    // 6 frames are 0.1 s, when the callback takes child out in the middle of its own sequence. The
    // move and "after" behind it must never run.
    frames(6);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(running(child), 0u);
    frames(6);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(running(sticker), 0u);
    frames(60);
    // Steps after the removal still run in the update that removed the target, none later.
    EXPECT_EQ(log, (std::vector<std::string>{"removed"}));
    // References still waiting in the pool would keep objects alive, so it is emptied before
    // counting.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Ref::liveCount(), before) << "the removed nodes and their actions are freed";
}
