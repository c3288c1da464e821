#pragma once

#include <new>

#include "engine/2d/Scene.h"

namespace engine {

class GridBase;

// A scene that shows the switch from the running scene to a new one over a duration, then replaces itself by
// the new scene (at the frame after the one in which the duration is reached).
//
// At the start the outgoing scene gets onExitTransitionDidStart and the incoming one onEnter; at the end the
// outgoing scene gets onExit (and cleanup when the switch was a replace) and the incoming one
// onEnterTransitionDidFinish. The event dispatcher is disabled while it runs. Progress runs from 0 to 1 on the
// transition's own update, first stepped in the frame after the one it entered in.
class TransitionScene : public Scene {
public:
    // A plain cut at the end: the incoming scene is drawn over the outgoing one.
    static TransitionScene* create(float duration, Scene* scene);
    // False (and a log line) for a null scene or the scene that runs now.
    virtual bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    float getProgress() const { return _progress; }

    // Ends the transition now: the incoming scene replaces it at the next frame.
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    // Draws both scenes in their order (each through its grid, when the kind gives it one), then the
    // transition's own children.
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    std::string getDescription() const override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;

    // Two-phase creation for the families: `initialise(transition)` runs the family's init. T befriends
    // TransitionScene so that its constructor stays protected.
    template <typename T, typename Init>
    static T* createTransition(Init initialise)
    {
        T* transition = new (std::nothrow) T();
        if (transition && initialise(transition)) {
            transition->autorelease();
            return transition;
        }
        delete transition;
        return nullptr;
    }

    // Applies the progress (0 at the start, 1 at the end) to the scenes; grid pictures read it when drawing.
    virtual void updateProgress(float progress);
    // Whether the incoming scene is drawn over the outgoing one.
    virtual bool isInSceneOnTop() const { return true; }
    // The grid `scene` is drawn through now (null: drawn as it is). Kinds with grid pictures make their grids
    // when they enter and drop them when they exit.
    virtual GridBase* gridFor(const Scene* scene) const;

    Scene* _inScene = nullptr;  // retained
    Scene* _outScene = nullptr; // retained
    float _duration = 0.0f;
    float _elapsed = 0.0f;
    float _progress = 0.0f;
    bool _finished = false;
    bool _sendCleanupToOutScene = true;
};

} // namespace engine
