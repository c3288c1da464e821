/*
 * Checks which transition SceneManager builds for a kind number and how it replaces, pushes and
 * pops scenes on the harness's director. The table kKinds holds the expected result per number;
 * expectKind compares a scene with one row, and kindOf finds the row when a test has just the
 * number. A requested switch is looked for after the next harness->step(), so the tests step
 * before they read the running scene. Where a transition is used, that frame shows the transition
 * scene, and settle() runs on until the incoming scene has taken over.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "ShellFixture.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/TransitionFade.h"
#include "engine/2d/TransitionMoveIn.h"
#include "engine/2d/TransitionPageTurn.h"
#include "engine/2d/TransitionSplit.h"
#include "engine/2d/TransitionTurnOffTiles.h"
#include "engine/base/Random.h"
#include "managers/SceneManager.h"

namespace shell_test {
namespace {

// What a kind turns into: the transition's class, and for fades the colour, for page turns the direction.
struct Kind {
    int type;
    // A reference, since std::type_info cannot be copied; the object typeid yields lives until the
    // program ends.
    const std::type_info& transition;
    engine::Color3B fadeColour{};
    bool backwards = false;
};

// Kinds 0 and 9 share a class and differ in colour, 1 and 2 differ in direction, so the class
// alone would not tell them apart. The rows -1, -7 and 1000 pin the fallback: a number outside 0
// to 9 gives the same black fade as 9.
const Kind kKinds[] = {
    {0, typeid(engine::TransitionFade), engine::Color3B::WHITE},
    {1, typeid(engine::TransitionPageTurn), {}, false},
    {2, typeid(engine::TransitionPageTurn), {}, true},
    {3, typeid(engine::TransitionSplitRows)},
    {4, typeid(engine::TransitionSplitCols)},
    {5, typeid(engine::TransitionTurnOffTiles)},
    {6, typeid(engine::TransitionMoveInR)},
    {7, typeid(engine::TransitionMoveInT)},
    {8, typeid(engine::TransitionMoveInB)},
    {9, typeid(engine::TransitionFade), engine::Color3B::BLACK},
    {-1, typeid(engine::TransitionFade), engine::Color3B::BLACK},
    {-7, typeid(engine::TransitionFade), engine::Color3B::BLACK},
    {1000, typeid(engine::TransitionFade), engine::Color3B::BLACK},
};

// A failed ASSERT_NE leaves this helper but not the calling test, which carries on with its next
// step. The trace adds the kind number to a failure, as the callers loop over many kinds.
void expectKind(engine::Scene* scene, const Kind& kind)
{
    SCOPED_TRACE(kind.type);
    auto* transition = dynamic_cast<engine::TransitionScene*>(scene);
    ASSERT_NE(transition, nullptr);
    // Dereferencing makes typeid report the object's dynamic type, so a subclass of the expected
    // transition fails here although the dynamic_casts below would accept it.
    EXPECT_EQ(typeid(*transition), kind.transition);
    EXPECT_FLOAT_EQ(transition->getDuration(), 1.0f);
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(transition)) {
        const engine::Color3B colour = fade->getColorLayer()->getColor();
        EXPECT_EQ(colour.r, kind.fadeColour.r);
        EXPECT_EQ(colour.g, kind.fadeColour.g);
        EXPECT_EQ(colour.b, kind.fadeColour.b);
    }
    if (auto* page = dynamic_cast<engine::TransitionPageTurn*>(transition)) {
        EXPECT_EQ(page->isBackwards(), kind.backwards);
    }
}

// The reference points into kKinds and stays valid. A number without a row throws, which
// GoogleTest reports as a failure of the running test.
const Kind& kindOf(int type)
{
    for (const Kind& kind : kKinds)
        if (kind.type == type) return kind;
    throw std::out_of_range("kind");
}

using SceneSwitching = ShellTest;

TEST_F(SceneSwitching, EachKindIsItsOneSecondTransition)
{
    start<FirstScene>();
    for (const Kind& kind : kKinds)
        expectKind(SceneManager::createTransitionScene(OtherScene::scene(), kind.type), kind);
}

TEST_F(SceneSwitching, ReplacingGoesThroughTheTransitionAndReleasesTheReplacedScene)
{
    start<FirstScene>();
    // The RefPtr keeps the replaced scene alive, so that isRunning() can still be asked at the
    // end.
    engine::RefPtr<engine::Scene> first = harness->director()->getRunningScene();
    SceneManager::replaceTheScene<OtherScene>(true, 6);
    harness->step();
    expectKind(harness->director()->getRunningScene(), kindOf(6));
    harness->step(60);
    EXPECT_TRUE(dynamic_cast<engine::TransitionScene*>(harness->director()->getRunningScene()));
    harness->step();
    EXPECT_NE(shown<OtherScene>(), nullptr) << "handed over in the frame after the second is full";
    EXPECT_EQ(harness->director()->getSceneStackDepth(), 1u);
    EXPECT_FALSE(first->isRunning());
}

TEST_F(SceneSwitching, TheFirstSceneRunsWithoutATransition)
{
    ASSERT_EQ(harness->director()->getRunningScene(), nullptr);
    SceneManager::replaceTheScene<FirstScene>(false, 0);
    harness->step();
    EXPECT_NE(shown<FirstScene>(), nullptr);
    EXPECT_EQ(harness->director()->getSceneStackDepth(), 1u);
}

TEST_F(SceneSwitching, KindMinusOneDrawsOneOfTheNineFromTheRandomSource)
{
    for (const std::uint32_t seed : {1u, 2u, 3u, 77u, 2024u}) {
        SCOPED_TRACE(seed);
        // Seeding twice with the same value lets the test look ahead: the first number modulo 9
        // gives the expected kind, 0 to 8, and the second shows how far the source has moved. If
        // the first were 13, kind 4 would be expected. The second seeding comes after start(), so
        // numbers drawn while starting cannot shift the sequence.
        engine::random::seed(seed);
        const int expected = static_cast<int>(engine::random::next() % 9);
        const std::uint32_t following = engine::random::next();

        start<FirstScene>();
        engine::random::seed(seed);
        SceneManager::replaceTheScene<OtherScene>(true, -1);
        EXPECT_EQ(engine::random::next(), following) << "one number drawn";
        harness->step();
        expectKind(harness->director()->getRunningScene(), kindOf(expected));
        settle();
    }
}

TEST_F(SceneSwitching, KindMinusOneStillDrawsWithoutATransition)
{
    start<FirstScene>();
    engine::random::seed(9);
    // Discarded: it takes the place of the one number the replacement is expected to draw.
    engine::random::next();
    const std::uint32_t second = engine::random::next();
    engine::random::seed(9);
    SceneManager::replaceTheScene<OtherScene>(false, -1);
    EXPECT_EQ(engine::random::next(), second);
    harness->step();
    EXPECT_NE(shown<OtherScene>(), nullptr);
}

// The stack depth goes 1, 2, 3, back to 2, to 3 again and finally to 1. Unlike replaceTheScene, a
// push with -1 draws no random kind here but gives the fallback row.
TEST_F(SceneSwitching, PushAlwaysWrapsMinusOneIsTheBlackFadeAndPopsComeBackPlain)
{
    start<FirstScene>();
    engine::Scene* root = harness->director()->getRunningScene();
    SceneManager::pushTheScene<OtherScene>(-1);
    harness->step();
    expectKind(harness->director()->getRunningScene(), kindOf(-1));
    settle();
    ASSERT_NE(shown<OtherScene>(), nullptr);
    EXPECT_EQ(harness->director()->getSceneStackDepth(), 2u);

    SceneManager::pushTheScene<ShareStandIn>(0);
    settle();
    EXPECT_EQ(harness->director()->getSceneStackDepth(), 3u);

    SceneManager::popScene();
    harness->step();
    EXPECT_NE(shown<OtherScene>(), nullptr) << "no transition on the way back";
    SceneManager::pushTheScene<ShareStandIn>(3);
    settle();
    SceneManager::popToRootScene();
    harness->step();
    EXPECT_EQ(harness->director()->getRunningScene(), root);
    EXPECT_EQ(harness->director()->getSceneStackDepth(), 1u);
}

// With no scene beneath, the pushed one becomes the bottom of the stack, so the depth ends at 1.
// The transition is still used.
TEST_F(SceneSwitching, PushingWithNothingRunningRunsTheScene)
{
    SceneManager::pushTheScene<OtherScene>(0);
    harness->step();
    expectKind(harness->director()->getRunningScene(), kindOf(0));
    settle();
    EXPECT_NE(shown<OtherScene>(), nullptr);
    EXPECT_EQ(harness->director()->getSceneStackDepth(), 1u);
}

// Covers both ways to have nothing to show: a null factory and a factory that returns null. Each
// leaves one log line.
TEST_F(SceneSwitching, NoFactoryOrNoSceneSwitchesNothing)
{
    start<FirstScene>();
    engine::Scene* running = harness->director()->getRunningScene();
    SceneManager::replaceTheScene(nullptr, true, 0);
    SceneManager::pushTheScene([]() -> engine::Scene* { return nullptr; }, 0);
    harness->step(2);
    EXPECT_EQ(harness->director()->getRunningScene(), running);
    EXPECT_EQ(harness->countLogLines("SceneManager::replaceTheScene: no scene to show"), 1u);
    EXPECT_EQ(harness->countLogLines("SceneManager::pushTheScene: no scene to show"), 1u);
}

} // namespace
} // namespace shell_test
