/*
 * Builds a scene from a factory, wraps it in a transition where asked, and hands it to the
 * director. Replacing and pushing share the same path: build rejects a missing scene,
 * createTransitionScene wraps it, and show picks between starting the director and changing its
 * scene. Popping goes straight to the director. The class keeps no state of its own.
 */
#include "managers/SceneManager.h"

#include "engine/2d/Director.h"
#include "engine/2d/TransitionFade.h"
#include "engine/2d/TransitionMoveIn.h"
#include "engine/2d/TransitionPageTurn.h"
#include "engine/2d/TransitionSplit.h"
#include "engine/2d/TransitionTurnOffTiles.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

engine::Scene* build(SceneManager::SceneFactory factory, const char* operation)
{
    // A null factory and a factory that returns null end the same way, so callers test only the
    // result.
    engine::Scene* scene = factory ? factory() : nullptr;
    if (!scene) engine::logLevel(engine::LogLevel::Error, "SceneManager::%s: no scene to show", operation);
    return scene;
}

// Runs the scene as the first one when none runs yet, else hands it to `change`.
template <typename Change>
void show(engine::Scene* scene, Change change)
{
    engine::Director* director = engine::Director::getInstance();
    // With nothing running there is no scene to replace or cover, so the new one starts the
    // director, inside its transition if it has one.
    if (director->getRunningScene())
        change(director, scene);
    else
        director->runWithScene(scene);
}

} // namespace

engine::TransitionScene* SceneManager::createTransitionScene(engine::Scene* scene, int type)
{
    const float t = kTransitionDuration;
    switch (type) {
    case 0: return engine::TransitionFade::create(t, scene, engine::Color3B::WHITE);
    case 1: return engine::TransitionPageTurn::create(t, scene, false);
    case 2: return engine::TransitionPageTurn::create(t, scene, true);
    case 3: return engine::TransitionSplitRows::create(t, scene);
    case 4: return engine::TransitionSplitCols::create(t, scene);
    case 5: return engine::TransitionTurnOffTiles::create(t, scene);
    case 6: return engine::TransitionMoveInR::create(t, scene);
    case 7: return engine::TransitionMoveInT::create(t, scene);
    case 8: return engine::TransitionMoveInB::create(t, scene);
    // Fades without a colour argument, unlike kind 0; any number outside 0 to 8 lands here instead
    // of failing.
    default: return engine::TransitionFade::create(t, scene);
    }
}

void SceneManager::replaceTheScene(SceneFactory factory, bool withTransition, int type)
{
    engine::Scene* scene = build(factory, "replaceTheScene");
    if (!scene) return;
    // The remainder keeps the draw within the kinds: 23 gives 5, the turn-off tiles. It comes
    // after the scene check, so a failed build uses up no random number.
    if (type == kRandomTransition) type = static_cast<int>(engine::random::next() % kTransitionKinds);
    // A transition is itself a scene, so the wrapper takes the place of the plain scene in the
    // call below.
    if (withTransition) scene = createTransitionScene(scene, type);
    show(scene, [](engine::Director* director, engine::Scene* next) { director->replaceScene(next); });
}

void SceneManager::pushTheScene(SceneFactory factory, int type)
{
    engine::Scene* scene = build(factory, "pushTheScene");
    if (!scene) return;
    show(createTransitionScene(scene, type),
         [](engine::Director* director, engine::Scene* next) { director->pushScene(next); });
}

void SceneManager::popScene() { engine::Director::getInstance()->popScene(); }

void SceneManager::popToRootScene() { engine::Director::getInstance()->popToRootScene(); }
