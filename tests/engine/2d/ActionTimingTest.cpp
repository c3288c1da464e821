// Action timing through the director's frames, with the real actions.
#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/Harness.h"

namespace {
using namespace engine;
using engine::testing::Harness;

// Gives each test a running scene with one node on it, so that actions given to the node are
// stepped by real director frames.
class ActionTimingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.director()->runWithScene(Scene::create());
        harness.step();
        node = Node::create();
        harness.director()->getRunningScene()->addChild(node);
    }
    // Runs `action` on the node from inside the next frame's timers and returns that frame's number.
    std::uint64_t runInNextFrame(Action* action)
    {
        std::uint64_t frame = 0;
        // With a delay of 0 the timer fires within the step below, before this method returns, so
        // capturing the local frame by reference holds.
        node->scheduleOnce([&, action](float) { node->runAction(action); frame = harness.director()->getTotalFrames(); },
                           0.0f, "run");
        harness.step();
        EXPECT_EQ(frame, harness.director()->getTotalFrames());
        return frame;
    }

    Harness harness;
    // Owned by the running scene through addChild; this is only a pointer to it.
    Node* node = nullptr;
};

TEST_F(ActionTimingTest, AOneSecondMoveIsSteppedFromTheNextFrameAndEndsOnFrameSixty)
{
    runInNextFrame(MoveBy::create(1.0f, Vec2(60, 0)));
    EXPECT_EQ(node->getPositionX(), 0.0f); // started, not stepped
    harness.step();
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f); // advanced by one dt
    // One frame is 1/60 s, so the move covers one unit per frame: 1 + 58 = 59 units, with the last
    // frame still to come.
    harness.step(58);
    EXPECT_NEAR(node->getPositionX(), 59.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    harness.step();
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, AZeroDelayThenACallRunsAtTheNextUpdateNotInsideRunAction)
{
    std::uint64_t calledIn = 0;
    auto* sequence = Sequence::create(DelayTime::create(0.0f),
                                      CallFunc::create([&] { calledIn = harness.director()->getTotalFrames(); }));
    const std::uint64_t ranIn = runInNextFrame(sequence);
    // Even a zero delay does not let the call run within the frame that started the sequence.
    EXPECT_EQ(calledIn, 0u);
    harness.step();
    EXPECT_EQ(calledIn, ranIn + 1);
}

TEST_F(ActionTimingTest, ActionsOfANodeOffStageWaitForItToEnter)
{
    // The node has no parent yet, so this reference keeps it alive while the frames drain the
    // autorelease pool.
    RefPtr<Node> waiting(Node::create());
    waiting->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    harness.step(10);
    EXPECT_EQ(waiting->getPositionX(), 0.0f);
    harness.director()->getRunningScene()->addChild(waiting);
    // The action has been waiting since runAction, so both frames advance it, by one unit each.
    harness.step(2);
    EXPECT_NEAR(waiting->getPositionX(), 2.0f, 1e-4f);
    // Removal with cleanup drops the unfinished move.
    waiting->removeFromParentAndCleanup(true);
    EXPECT_EQ(waiting->getNumberOfRunningActions(), 0u);
}

} // namespace
