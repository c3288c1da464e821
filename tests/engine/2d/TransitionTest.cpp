// Scene transitions: lifecycle at start and end, timing, input held off, push versus replace, and what each
// kind does with its progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "engine/2d/LayerColor.h"
#include "engine/2d/Recorder.h"
#include "engine/2d/TransitionFade.h"
#include "engine/2d/TransitionMoveIn.h"
#include "engine/2d/TransitionPageTurn.h"
#include "engine/2d/TransitionSplit.h"
#include "engine/2d/TransitionTurnOffTiles.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/GLView.h"

namespace {
using namespace engine;
using enginetest::CallLog;
using enginetest::RecordingScene;

// Adds to the inherited scene-stack fixture the starting state that most cases need. The frame
// counts in the cases follow one pattern: the first frame enters the transition, the next 60 bring
// a one-second transition to progress 1, and one more hands over, so 62 frames complete it.
class TransitionTest : public enginetest::SceneStackTest {
protected:
    // Runs scene A and leaves the log empty.
    RecordingScene* runA()
    {
        // The frame has to run before the log is cleared, so that A's own enter events are
        // recorded and then dropped. Otherwise they would stand at the front of the lists that the
        // cases compare.
        RecordingScene* a = scene("A");
        director()->runWithScene(a);
        frame();
        log.clear();
        return a;
    }
};

TEST_F(TransitionTest, AReplaceRunsItsDurationThenHandsOverToTheIncomingScene)
{
    runA();
    RecordingScene* b = scene("B");
    director()->replaceScene(TransitionFade::create(1.0f, b, Color3B::WHITE));
    frame(); // the transition enters
    // A is only told that its exit has begun. It stays running under the transition, and its
    // onExit comes at the hand-over.
    EXPECT_EQ(lifecycle(), (CallLog{"A:onExitTransitionDidStart", "B:onEnter"}));
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());

    log.clear();
    frame(60); // progress reaches 1 on the 60th update
    EXPECT_EQ(lifecycle(), CallLog{});
    // Reaching progress 1 does not end the transition. It remains the running scene for this
    // frame, and no lifecycle call has been made since it entered.
    EXPECT_NE(director()->getRunningScene(), b);

    frame(); // the incoming scene replaces the transition
    // A leaves before B learns that the transition is finished, and A is cleaned up last, because
    // a replace takes it off the stack for good.
    EXPECT_EQ(lifecycle(), (CallLog{"A:onExit", "B:onEnterTransitionDidFinish", "A:cleanup"}));
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_TRUE(destroyed["A"]);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_TRUE(b->isRunning());
}

TEST_F(TransitionTest, APushKeepsTheCoveredSceneAndPopBringsItBack)
{
    RecordingScene* a = runA();
    director()->pushScene(TransitionFade::create(1.0f, scene("B"), Color3B::WHITE));
    // One frame to enter, 60 updates and one hand-over frame.
    frame(62);
    // The calls are those of a replace without A:cleanup, since the covered scene stays on the
    // stack and must keep its actions and schedules.
    EXPECT_EQ(lifecycle(), (CallLog{"A:onExitTransitionDidStart", "B:onEnter", "A:onExit", "B:onEnterTransitionDidFinish"}));
    EXPECT_FALSE(destroyed["A"]);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);

    log.clear();
    director()->popScene();
    frame();
    EXPECT_EQ(director()->getRunningScene(), a);
    // The pop has no transition, so everything happens in one frame: B goes through its whole exit
    // and cleanup before A enters again.
    EXPECT_EQ(lifecycle(), (CallLog{"B:onExitTransitionDidStart", "B:onExit", "B:cleanup", "A:onEnter",
                                    "A:onEnterTransitionDidFinish"}));
    EXPECT_TRUE(destroyed["B"]);
}

TEST_F(TransitionTest, NoInputReachesListenersWhileATransitionRuns)
{
    runA();
    int keys = 0;
    auto* listener = EventListenerKeyboard::create();
    // Only releases are counted. The false passed to pushKey below makes each queued key a
    // release.
    listener->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { ++keys; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    director()->replaceScene(TransitionFade::create(1.0f, scene("B")));
    frame();
    director()->getInputQueue()->pushKey(EventKeyboard::KeyCode::KEY_BACK, false);
    // Thirty updates after entering, the transition is halfway, so the queued key has had many
    // frames in which it could have been delivered.
    frame(30);
    EXPECT_EQ(keys, 0);
    // Together with the frames above this makes 1 + 30 + 31 = 62, so the transition has handed
    // over and the dispatcher is enabled again.
    frame(31);
    director()->getInputQueue()->pushKey(EventKeyboard::KeyCode::KEY_BACK, false);
    frame();
    // A count of one also shows that the key pushed during the transition was dropped and not kept
    // for later delivery.
    EXPECT_EQ(keys, 1);
}

TEST_F(TransitionTest, FadesCoverWithTheColourThenUncoverTheIncomingScene)
{
    runA();
    auto* fade = TransitionFade::create(1.0f, scene("B"), Color3B::WHITE);
    director()->replaceScene(fade);
    frame();
    LayerColor* layer = fade->getColorLayer();
    EXPECT_EQ(layer->getColor(), Color3B::WHITE);
    frame(15); // progress 0.25
    // The cover rises over the first half, so progress 0.25 gives half of 255, 127.5, rounded to
    // 128. The second half mirrors it, and 0.75 gives 128 again.
    EXPECT_EQ(layer->getOpacity(), 128);
    log.clear();
    frame(15); // 0.5: the incoming scene shows under the full colour
    EXPECT_EQ(layer->getOpacity(), 255);
    frame(15); // 0.75
    EXPECT_EQ(layer->getOpacity(), 128);
    // The log was cleared at progress 0.25 and now spans the midpoint, so its first draw belongs
    // to the outgoing scene and its last to the incoming one.
    EXPECT_EQ(drawsOnly().front(), "A:draw");
    EXPECT_EQ(drawsOnly().back(), "B:draw");

    EXPECT_EQ(TransitionFade::create(1.0f, scene("C"))->getColorLayer()->getColor(), Color3B::BLACK);
}

TEST_F(TransitionTest, EveryKindEndsWithTheIncomingSceneAfterItsDuration)
{
    using Factory = std::function<TransitionScene*(Scene*)>;
    const std::pair<const char*, Factory> kinds[] = {
        {"fade white", [](Scene* s) { return TransitionFade::create(1.0f, s, Color3B::WHITE); }},
        {"page forwards", [](Scene* s) { return TransitionPageTurn::create(1.0f, s, false); }},
        {"page backwards", [](Scene* s) { return TransitionPageTurn::create(1.0f, s, true); }},
        {"split rows", [](Scene* s) { return TransitionSplitRows::create(1.0f, s); }},
        {"split cols", [](Scene* s) { return TransitionSplitCols::create(1.0f, s); }},
        {"turn off tiles", [](Scene* s) { return TransitionTurnOffTiles::create(1.0f, s); }},
        {"move in right", [](Scene* s) { return TransitionMoveInR::create(1.0f, s); }},
        {"move in top", [](Scene* s) { return TransitionMoveInT::create(1.0f, s); }},
        {"move in bottom", [](Scene* s) { return TransitionMoveInB::create(1.0f, s); }},
        {"fade black", [](Scene* s) { return TransitionFade::create(1.0f, s); }},
    };
    for (const auto& [what, make] : kinds) {
        SCOPED_TRACE(what);
        // The reset comes before the two clears because tearing down the previous round's scenes
        // itself writes to the log and to destroyed. A leftover destroyed["A"] would let the check
        // below pass without a hand-over.
        Director::resetInstance();
        log.clear();
        destroyed.clear();
        runA();
        Scene* b = scene("B");
        TransitionScene* transition = make(b);
        ASSERT_NE(transition, nullptr);
        EXPECT_FLOAT_EQ(transition->getDuration(), 1.0f);
        director()->replaceScene(transition);
        // One entering frame and 60 updates: progress is exactly 1 while the transition is still
        // the running scene, so it can still be asked for its progress.
        frame(61);
        EXPECT_NE(director()->getRunningScene(), b);
        EXPECT_FLOAT_EQ(transition->getProgress(), 1.0f);
        frame();
        EXPECT_EQ(director()->getRunningScene(), b);
        EXPECT_TRUE(destroyed["A"]);
        // Some kinds hide or move the incoming scene while they run. Whatever they did, it must
        // end visible and at the origin.
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->getPosition(), Vec2::ZERO);
    }
}

TEST_F(TransitionTest, SplitsSwapScenesHalfwayAndTheirStripsOpenThenClose)
{
    runA();
    auto* split = TransitionSplitCols::create(1.0f, scene("B"));
    director()->replaceScene(split);
    frame(16); // 0.25
    // The amount climbs to 1 at the midpoint and falls back, so 0.25 and 0.75 both give 0.5. Only
    // the visibility of the two scenes tells the halves apart.
    EXPECT_NEAR(split->getSplitAmount(), 0.5f, 1e-3f);
    EXPECT_TRUE(split->getOutScene()->isVisible());
    EXPECT_FALSE(split->getInScene()->isVisible());
    frame(30); // 0.75
    EXPECT_NEAR(split->getSplitAmount(), 0.5f, 1e-3f);
    EXPECT_FALSE(split->getOutScene()->isVisible());
    EXPECT_TRUE(split->getInScene()->isVisible());
    EXPECT_FALSE(split->isRows());
}

TEST_F(TransitionTest, TilesTurnOffInASeededShuffledOrder)
{
    // Runs a fresh tile transition to its midpoint and returns its order by value, so the result
    // outlives the director reset of the next call.
    auto orderFor = [&](std::uint32_t seed) {
        Director::resetInstance();
        runA();
        // Seeding happens after A is running and just before the transition is made, so that the
        // same seed meets the same sequence of draws.
        random::seed(seed);
        auto* tiles = TransitionTurnOffTiles::create(1.0f, scene("B"));
        director()->replaceScene(tiles);
        frame(31); // progress 0.5
        // The tolerance of one tile allows for rounding, for instance when the number of tiles is
        // odd.
        EXPECT_NEAR(tiles->getTilesOff(), static_cast<int>(tiles->getTileOrder().size()) / 2, 1);
        return tiles->getTileOrder();
    };
    const std::vector<int> first = orderFor(7);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(sorted.size());
    std::iota(all.begin(), all.end(), 0);
    // Equality with 0, 1, 2 and so on after sorting proves that each tile index occurs exactly
    // once. The next check proves that the order was really shuffled.
    EXPECT_EQ(sorted, all);
    EXPECT_NE(first, all);
    EXPECT_EQ(orderFor(7), first);
}

TEST_F(TransitionTest, TheRunningSceneCannotBeTheIncomingOne)
{
    RecordingScene* a = runA();
    EXPECT_EQ(TransitionFade::create(1.0f, a), nullptr);
    EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
}

TEST_F(TransitionTest, TheFirstSceneMayComeInWithATransition)
{
    Scene* b = scene("B");
    director()->runWithScene(TransitionFade::create(1.0f, b));
    frame(62);
    EXPECT_EQ(director()->getRunningScene(), b);
    // With no outgoing scene the log holds B's two calls alone.
    EXPECT_EQ(lifecycle(), (CallLog{"B:onEnter", "B:onEnterTransitionDidFinish"}));
}

TEST_F(TransitionTest, ResetDuringATransitionTearsBothScenesDown)
{
    runA();
    director()->replaceScene(TransitionFade::create(1.0f, scene("B")));
    // One entering frame and nine updates leave progress at 0.15, with both scenes alive and
    // running.
    frame(10);
    log.clear();
    Director::resetInstance();
    EXPECT_TRUE(destroyed["A"]);
    EXPECT_TRUE(destroyed["B"]);
    // Both scenes exit before either is cleaned up, the outgoing one first each time.
    EXPECT_EQ(lifecycle(), (CallLog{"A:onExit", "B:onExit", "A:cleanup", "B:cleanup"}));
}

} // namespace

namespace {

TEST_F(TransitionTest, MoveInsSlideFromTheirEdgeEasingOut)
{
    using Factory = std::function<TransitionScene*(Scene*)>;
    // Each start is one full screen away from the origin along a single axis.
    const std::pair<Factory, Vec2> kinds[] = {
        {[](Scene* s) { return TransitionMoveInR::create(1.0f, s); }, Vec2(960, 0)},
        {[](Scene* s) { return TransitionMoveInT::create(1.0f, s); }, Vec2(0, 640)},
        {[](Scene* s) { return TransitionMoveInB::create(1.0f, s); }, Vec2(0, -640)},
    };
    for (const auto& [make, start] : kinds) {
        Director::resetInstance();
        // Every round starts from a reset director, so the view is set again before any scene
        // runs. The expected starts depend on its size.
        director()->setOpenGLView(GLView::create("transition")); // 960 x 640
        runA();
        Scene* b = scene("B");
        director()->replaceScene(make(b));
        frame();
        EXPECT_EQ(b->getPosition(), start);
        frame(15); // progress 0.25: sqrt gives half the way
        // For the move from the right this means 960 * (1 - 0.5) = 480, with y staying at 0.
        EXPECT_NEAR(b->getPositionX(), start.x * 0.5f, 0.5f);
        EXPECT_NEAR(b->getPositionY(), start.y * 0.5f, 0.5f);
        // 1 + 15 + 46 = 62 frames, which includes the hand-over.
        frame(46);
        EXPECT_EQ(director()->getRunningScene(), b);
        EXPECT_EQ(b->getPosition(), Vec2::ZERO);
    }
}

} // namespace
