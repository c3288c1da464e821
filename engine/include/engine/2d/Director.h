#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Vector.h"
#include "engine/math/Mat4.h"
#include "engine/math/Size.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Image;
class Renderer;
class TextureCache;
class InputQueue;
class Scene;
class Scheduler;

// Owns the frame loop, the running scene and the stack of pushed scenes, and the services nodes use.
//
// One frame (mainLoop): begin the frame of the action manager and the scheduler; apply a pending scene switch;
// deliver the queued input; run the main-thread queue; the scheduler's update (update callbacks, timers, then the action manager); visit
// the running scene; drain the autorelease pool. Scene switches requested during a frame take effect at the
// start of the next one.
class Director {
public:
    static Director* getInstance();
    // Tears everything down: the scenes leave the stage and are cleaned up, timers, actions and queued work are
    // dropped, the pool is drained and the director deleted. The next getInstance() builds a fresh one.
    static void resetInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    // Touches and keys pushed by the host or the harness, delivered at the next frame.
    InputQueue* getInputQueue() const { return _inputQueue.get(); }
    // The command queue every node draws into; executed at the end of each frame.
    Renderer* getRenderer() const { return _renderer.get(); }
    // Pictures by full path (names resolve through FileUtils).
    TextureCache* getTextureCache() const { return _textureCache; }

    // ---- view and sizes (design points) ----
    // The view the scene is drawn into (retained). Without one every size is zero.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view; }
    // The design resolution.
    Size getWinSize() const;
    // The part of the design the frame shows, and its lower-left corner.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // ---- frame loop ----
    void mainLoop(float dt);
    void setAnimationInterval(float interval) { _animationInterval = interval; }
    float getAnimationInterval() const { return _animationInterval; }
    // A stopped director's frames only drain the autorelease pool; nothing else runs until it starts again.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimationRunning() const { return _animating; }
    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }
    // Frames run so far, the current one included.
    std::uint64_t getTotalFrames() const { return _totalFrames; }
    // At the next frame every scene leaves the stage and is released and the animation stops.
    void end() { _purgeInNextFrame = true; }
    bool hasEnded() const { return _ended; }

    // ---- application lifecycle (called by the host) ----
    // The Application's background callback, then the custom event "event_come_to_background".
    void enterBackground();
    // The custom event "event_come_to_foreground", then the Application's foreground callback.
    void enterForeground();

    // ---- scenes ----
    Scene* getRunningScene() const { return _runningScene; }
    // The first scene; with scenes already there it replaces the top one.
    void runWithScene(Scene* scene);
    // Replaces the top of the stack; the replaced scene is cleaned up and released.
    void replaceScene(Scene* scene);
    // Covers the running scene, which leaves the stage but stays alive on the stack.
    void pushScene(Scene* scene);
    // Drops the top scene (cleaned up); the one below enters again. Popping the last scene ends the director.
    void popScene();
    void popToRootScene() { popToSceneStackLevel(1); }
    // Pops until `level` scenes remain (0 ends the director).
    void popToSceneStackLevel(int level);
    std::size_t getSceneStackDepth() const { return _scenes.size(); }
    // Whether the scene being replaced will be cleaned up (false while a push is pending).
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    // Perspective camera over the win size: the z = 0 plane maps 1:1 to design points.
    Mat4 getProjectionMatrix() const;

    // ---- drawing ----
    // Whether the screen's own commands are executed (render-target work always is). Off when nobody wants
    // the picture; the visit still runs every frame.
    void setScreenDrawEnabled(bool enabled);
    bool isScreenDrawEnabled() const;
    // Visits the running scene and executes the queue: the end of every frame, or at once when pixels are needed.
    void drawScene();
    // Draws the running scene now and returns the screen's picture, upright (autoreleased); null without GL.
    Image* captureScreen();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();
    ~Director();

    void setNextScene();
    // The running scene and the stack leave the stage and are released.
    void purgeScenes();

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    std::unique_ptr<InputQueue> _inputQueue;
    std::unique_ptr<Renderer> _renderer;
    TextureCache* _textureCache = nullptr;
    GLView* _view = nullptr;

    Vector<Scene*> _scenes;
    Scene* _runningScene = nullptr; // retained
    Scene* _nextScene = nullptr;    // held by the stack
    bool _sendCleanupToScene = false;

    float _animationInterval = 1.0f / 60.0f;
    bool _animating = true;
    bool _displayStats = false;
    bool _purgeInNextFrame = false;
    bool _ended = false;
    std::uint64_t _totalFrames = 0;
};

} // namespace engine
