/*
 * Owns the engine's shared services and the stack of scenes, and runs one frame per mainLoop call.
 * Scene requests only edit the stack and record a pending scene; setNextScene applies the switch
 * at the start of a later frame, so a scene is not torn down by a request made from its own
 * update. Each frame then delivers input, runs queued main-thread work, updates the scheduler,
 * draws, and empties the autorelease pool. The cleanup flag, shared by the stack methods, tells
 * the switch whether the outgoing scene is finished or may come back.
 */
#include "engine/2d/Director.h"

#include <cmath>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/TransitionScene.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLContext.h"
#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance()
{
    if (!g_director) g_director = new Director();
    return g_director;
}

// Scenes go first, while the scheduler, actions and dispatcher they may call still exist. The
// global pointer is cleared only after the first pool drain, so destructors run by that drain
// still find this director. The second drain takes what the deletion itself put in the pool.
void Director::resetInstance()
{
    if (!g_director) return;
    Director* director = g_director;
    director->purgeScenes();
    director->_scheduler->unscheduleAll();
    director->_actionManager->removeAllActions();
    director->_eventDispatcher->removeAllEventListeners();
    director->_inputQueue->clear();
    director->_textureCache->removeAllTextures();
    MainThreadQueue::getInstance()->clear();
    AutoreleasePool::getInstance()->clear();
    g_director = nullptr;
    delete director;
    AutoreleasePool::getInstance()->clear();
}

Director::Director()
{
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    _scheduler->setActionManager(_actionManager);
    _eventDispatcher = new EventDispatcher();
    _inputQueue = std::make_unique<InputQueue>();
    _renderer = std::make_unique<Renderer>();
    _textureCache = TextureCache::create();
    // This reference is the director's own and is matched by the release in the destructor.
    _textureCache->retain();
    _textureCache->setPathResolver(
        [](const std::string& name) {
            // A miss yields "" without FileUtils' own line: the cache names the file once.
            FileUtils* files = FileUtils::getInstance();
            return files->isFileExist(name) ? files->fullPathForFilename(name) : std::string();
        });
}

Director::~Director()
{
    setOpenGLView(nullptr);
    _textureCache->release();
    // Undoes the link made in the constructor before the action manager and the scheduler are
    // released.
    _scheduler->setActionManager(nullptr);
    _eventDispatcher->release();
    _actionManager->release();
    _scheduler->release();
}

void Director::setOpenGLView(GLView* view)
{
    if (view == _view) return;
    // The new view is retained before the old one is released, so a view reachable only through
    // the old one survives. Passing null just drops the current view, as the destructor does.
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size::ZERO; }

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

Mat4 Director::getProjectionMatrix() const
{
    const Size size = getWinSize();
    // No view, or one without area, gives the identity matrix, because a perspective needs a
    // positive size.
    if (size.width <= 0.0f || size.height <= 0.0f) return Mat4::IDENTITY;
    return projection::perspective(size);
}

void Director::setScreenDrawEnabled(bool enabled) { _renderer->setScreenDrawEnabled(enabled); }

bool Director::isScreenDrawEnabled() const { return _renderer->isScreenDrawEnabled(); }

void Director::drawScene()
{
    // Visiting only fills the renderer's queue; the GL work happens in render() at the end, once
    // the target, projection and viewport are set.
    if (_runningScene) _runningScene->visit(_renderer.get(), Mat4::IDENTITY, 0);
    // Nothing queued and no picture wanted: leave GL alone (logic-only runs never create a context).
    if (_renderer->getQueuedCommandCount() == 0 && !_renderer->isScreenDrawEnabled()) return;
    GLContext* context = GLContext::shared();
    if (context && _view) {
        const Size frame = _view->getFrameSize();
        const int width = static_cast<int>(std::lround(frame.width));
        const int height = static_cast<int>(std::lround(frame.height));
        // The screen is configured again only when the rounded frame size differs from the
        // context's, so an unchanged window costs two comparisons a frame.
        if (context->getWidth() != width || context->getHeight() != height) {
            const GLContextAttrs attrs = GLView::getGLContextAttrs();
            context->configureScreen(width, height, attrs.depth, attrs.stencil);
        }
    }
    _renderer->setProjection(getProjectionMatrix());
    if (context) {
        context->bindScreen();
        // With screen drawing off the screen is not cleared, but commands already queued still
        // reach render().
        if (_renderer->isScreenDrawEnabled()) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClearStencil(0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        if (_view) {
            const Rect& viewport = _view->getViewPortRect();
            glViewport(static_cast<GLint>(std::lround(viewport.origin.x)), static_cast<GLint>(std::lround(viewport.origin.y)),
                       static_cast<GLsizei>(std::lround(viewport.size.width)),
                       static_cast<GLsizei>(std::lround(viewport.size.height)));
        }
    }
    _renderer->render();
}

Image* Director::captureScreen()
{
    GLContext* context = GLContext::shared();
    if (!context) return nullptr;
    // Drawing is forced on for one extra frame, and the caller's setting is restored before the
    // pixels are read. The scene is visited again, but no time passes for it, since the scheduler
    // is not updated.
    const bool wasEnabled = _renderer->isScreenDrawEnabled();
    _renderer->setScreenDrawEnabled(true);
    drawScene();
    _renderer->setScreenDrawEnabled(wasEnabled);
    return context->captureScreen();
}

// ---- frame loop ----

void Director::mainLoop(float dt)
{
    // A requested purge is carried out here, between frames, when no scene code is on the call
    // stack. Clearing the animating flag then leads into the next block, so this call drains the
    // pool and returns without drawing.
    if (_purgeInNextFrame) {
        _purgeInNextFrame = false;
        purgeScenes();
        _animating = false;
        _ended = true;
    }
    if (!_animating) {
        AutoreleasePool::getInstance()->clear();
        return;
    }
    _actionManager->beginFrame();
    _scheduler->beginFrame();
    ++_totalFrames;
    // The switch comes before input, queued tasks and updates, so that all of them already see the
    // new scene. A switch requested by one of those waits for the next running frame, and this
    // frame still draws the current scene.
    if (_nextScene) setNextScene();
    _inputQueue->deliver(_eventDispatcher);
    MainThreadQueue::getInstance()->runPending();
    _scheduler->update(dt);
    drawScene();
    // Drained last: objects autoreleased during the frame stay usable until the frame has been
    // drawn.
    AutoreleasePool::getInstance()->clear();
}

// ---- application lifecycle ----

void Director::enterBackground()
{
    // The application hears of the background before the render textures' listeners do;
    // enterForeground reverses this, so those listeners have run before the application resumes.
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
    _eventDispatcher->dispatchCustomEvent(RenderTexture::EVENT_COME_TO_BACKGROUND);
}

void Director::enterForeground()
{
    _eventDispatcher->dispatchCustomEvent(RenderTexture::EVENT_COME_TO_FOREGROUND);
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

// ---- scenes ----

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        logLevel(LogLevel::Error, "Director::runWithScene: null scene");
        return;
    }
    if (!_scenes.empty()) {
        logLevel(LogLevel::Warning, "Director::runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    // On an empty stack the push only marks the scene as pending; it enters the stage in the next
    // mainLoop call that animates.
    pushScene(scene);
    _ended = false;
    startAnimation();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        logLevel(LogLevel::Error, "Director::replaceScene: null scene");
        return;
    }
    if (_scenes.empty()) {
        runWithScene(scene);
        return;
    }
    // Asking again for the scene already pending changes nothing, and above all must not clean it
    // up as a dropped one.
    if (scene == _nextScene) return;
    // Holds the new scene through the cleanup and stack change below, which may release other
    // references to it.
    RefPtr<Scene> keep(scene);
    // A pending scene that is also the running one is still on the stage, so it is left to
    // setNextScene and not cleaned up here.
    if (_nextScene && _nextScene != _runningScene) {
        // A switch requested earlier in this frame never shows; it is dropped.
        if (_nextScene->isRunning()) _nextScene->onExit();
        _nextScene->cleanup();
        _nextScene = nullptr;
    }
    _sendCleanupToScene = true;
    _scenes.replace(_scenes.size() - 1, scene);
    _nextScene = scene;
}

void Director::pushScene(Scene* scene)
{
    if (!scene) {
        logLevel(LogLevel::Error, "Director::pushScene: null scene");
        return;
    }
    // The covered scene stays on the stack and is to come back, so it will be taken off the stage
    // without cleanup.
    _sendCleanupToScene = false;
    _scenes.pushBack(scene);
    _nextScene = scene;
}

void Director::popScene()
{
    if (_scenes.empty()) return;
    // A popped running scene lives on through the reference held in _runningScene until the switch
    // is applied.
    _scenes.popBack();
    if (_scenes.empty()) {
        _nextScene = nullptr;
        // With no scene left there is nothing to switch to, so popping the last one calls end().
        end();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _scenes.back();
}

// Keeps the lowest `level` scenes and makes the topmost of them pending. With A, B, C stacked, C
// running and level 1, C is popped for the later switch, B is exited and cleaned up at once, and A
// becomes next. A level at or above the stack's size does nothing; zero or less calls end().
void Director::popToSceneStackLevel(int level)
{
    if (level <= 0) {
        end();
        return;
    }
    std::size_t count = _scenes.size();
    if (static_cast<std::size_t>(level) >= count) return;

    // The running scene is exited when the switch is applied; the others on top of `level` go now.
    if (_scenes.back() == _runningScene) {
        _scenes.popBack();
        --count;
    }
    while (count > static_cast<std::size_t>(level)) {
        // The local reference keeps the scene alive through its callbacks and until it has left
        // the stack.
        RefPtr<Scene> current(_scenes.back());
        if (current != _runningScene) {
            if (current->isRunning()) current->onExit();
            current->cleanup();
        }
        _scenes.popBack();
        --count;
    }
    _nextScene = _scenes.back();
    _sendCleanupToScene = true;
}

void Director::setNextScene()
{
    Scene* next = _nextScene;
    // Cleared before any callback runs, so a switch requested from onEnter or onExit is kept for
    // the next frame and not wiped out here.
    _nextScene = nullptr;
    if (next == _runningScene) return; // pushed and popped again before it showed

    // A transition takes the outgoing scene off the stage itself.
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    if (_runningScene && !nextIsTransition) {
        if (_runningScene->isRunning()) {
            _runningScene->onExitTransitionDidStart();
            _runningScene->onExit();
        }
        // After a push the flag is false, and the outgoing scene keeps what cleanup() would take
        // from it.
        if (_sendCleanupToScene) _runningScene->cleanup();
    }
    // Retained before the outgoing scene is released: that one may be a transition holding the
    // last other reference to `next`.
    next->retain();
    if (_runningScene) _runningScene->release();
    _runningScene = next;

    // The scene a finished transition brings in is on the stage already.
    if (!_runningScene->isRunning()) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

// Takes every scene off the stage at once, without waiting for a frame. The members are emptied
// before the callbacks run, so a callback finds neither a running scene nor a stack, and the local
// references keep the scenes alive meanwhile.
void Director::purgeScenes()
{
    _nextScene = nullptr;
    RefPtr<Scene> running(_runningScene);
    if (_runningScene) {
        _runningScene->release();
        _runningScene = nullptr;
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
    }
    Vector<Scene*> scenes;
    scenes.swap(_scenes);
    for (Scene* scene : scenes) {
        // The running scene is usually on the stack as well; skipping it avoids a second cleanup.
        if (scene == running) continue;
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
    }
}

} // namespace engine
