/*
 * Runs the change from one scene to another as a scene of its own that holds both. onEnter starts
 * the incoming scene and the timer, update turns elapsed time into a progress from 0 to 1 for the
 * virtual updateProgress, and finish asks the director to switch to the incoming scene. onExit and
 * cleanup then read _finished to tell a completed switch from an early teardown.
 */
#include "engine/2d/TransitionScene.h"

#include <algorithm>

#include "engine/2d/Director.h"
#include "engine/2d/GridBase.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

namespace {
// Accumulated float frame times reach a duration that is a whole number of frames within this.
constexpr float kTimeTolerance = 1e-4f;
} // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene)
{
    return createTransition<TransitionScene>([&](TransitionScene* t) { return t->initWithDuration(duration, scene); });
}

// Balances the retains of initWithDuration, which can fail before it takes them.
TransitionScene::~TransitionScene()
{
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene)
{
    if (!scene) {
        logLevel(LogLevel::Error, "TransitionScene: null incoming scene");
        return false;
    }
    Director* director = Director::getInstance();
    if (scene == director->getRunningScene()) {
        logLevel(LogLevel::Error, "TransitionScene: the incoming scene is the running scene");
        return false;
    }
    if (!Scene::init()) return false;
    _duration = std::max(0.0f, duration);
    _inScene = scene;
    _inScene->retain();
    _outScene = director->getRunningScene();
    if (!_outScene) _outScene = Scene::create(); // the first scene comes in over nothing
    _outScene->retain();
    return true;
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    // Kept now because cleanup needs it later, when the director's value may belong to another
    // switch.
    _sendCleanupToOutScene = Director::getInstance()->isSendCleanupToScene();
    // Event dispatch stays off until onExit turns it on again.
    if (_eventDispatcher) _eventDispatcher->setEnabled(false);
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    _elapsed = 0.0f;
    _finished = false;
    // Puts the scenes in their starting state at once, before the first update. Subclasses must
    // have what their updateProgress uses ready by now.
    updateProgress(0.0f);
    scheduleUpdate();
}

void TransitionScene::update(float dt)
{
    if (_finished) return;
    _elapsed += dt;
    const bool done = _elapsed + kTimeTolerance >= _duration;
    // With a duration of 0 the first update already counts as done, so the division is not
    // reached.
    _progress = done ? 1.0f : std::clamp(_elapsed / _duration, 0.0f, 1.0f);
    updateProgress(_progress);
    if (done) finish();
}

void TransitionScene::updateProgress(float) {}

void TransitionScene::finish()
{
    if (_finished) return;
    // Set before the director is called, because onExit and cleanup depend on it, and a second
    // call must do nothing.
    _finished = true;
    unscheduleUpdate();
    _progress = 1.0f;
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::onExit()
{
    Scene::onExit();
    if (_eventDispatcher) _eventDispatcher->setEnabled(true);
    // Put both scenes back as they were: they are shown without the transition from now on.
    for (Scene* scene : {_inScene, _outScene}) {
        scene->setVisible(true);
        scene->setPosition(Vec2::ZERO);
    }
    if (_outScene->isRunning()) _outScene->onExit();
    // Torn down before the switch finished (the director was reset or ended): the incoming scene goes too.
    if (!_finished) {
        if (_inScene->isRunning()) _inScene->onExit();
        return;
    }
    // After a completed switch the incoming scene keeps running, so it is only told that the
    // transition is over.
    _inScene->onEnterTransitionDidFinish();
}

// The outgoing scene is cleaned up only if the director asked for it on entry. The incoming one is
// spared after a completed switch, since it lives on.
void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (_sendCleanupToOutScene) _outScene->cleanup();
    if (!_finished) _inScene->cleanup();
}

GridBase* TransitionScene::gridFor(const Scene*) const { return nullptr; }

// Visits the two scenes itself, the lower one first. A visible scene with a grid is drawn through
// it, with worldToGrid applied on top of the usual transform; otherwise the scene is visited
// directly.
void TransitionScene::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags)
{
    Scene* under = isInSceneOnTop() ? _outScene : _inScene;
    Scene* over = isInSceneOnTop() ? _inScene : _outScene;
    for (Scene* scene : {under, over}) {
        GridBase* grid = scene->isVisible() ? gridFor(scene) : nullptr;
        if (!grid || !GridBase::isPictureWanted(renderer)) {
            scene->visit(renderer, transform, flags);
            continue;
        }
        grid->drawThrough(renderer, _globalZOrder,
                          [&](const Mat4& worldToGrid) { scene->visit(renderer, worldToGrid * transform, flags); });
    }
}

std::string TransitionScene::getDescription() const
{
    return "<TransitionScene | Tag = " + std::to_string(_tag) + ">";
}

} // namespace engine
