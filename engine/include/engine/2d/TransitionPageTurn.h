#pragma once

#include "engine/2d/Grid3D.h"
#include "engine/2d/TransitionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Turns a page: forwards the outgoing scene is turned away over the incoming one; backwards the incoming
// scene is turned in over the outgoing one. The page is the scene's picture on a grid that rolls up from
// the lower-right corner around a cylinder whose axis sweeps across the screen, the rolled part lying over
// the page (mirrored, a little nearer the viewer), until the whole page has gone over the left edge.
class TransitionPageTurn : public TransitionScene {
public:
    static TransitionPageTurn* create(float duration, Scene* scene, bool backwards);
    virtual bool initWithDuration(float duration, Scene* scene, bool backwards);
    using TransitionScene::initWithDuration;

    bool isBackwards() const { return _backwards; }
    // The page's grid while the transition runs (null before it enters and after it exits).
    Grid3D* getGrid() const { return _grid.get(); }

    void onEnter() override;
    void onExit() override;

    // Lays the grid out as a page turned by `amount` (0 flat, 1 gone over the left edge).
    static void turnPage(Grid3D* grid, float amount);

protected:
    TransitionPageTurn() = default;
    friend class TransitionScene;

    bool isInSceneOnTop() const override { return _backwards; }
    void updateProgress(float progress) override;
    GridBase* gridFor(const Scene* scene) const override;

    bool _backwards = false;
    RefPtr<Grid3D> _grid;
};

} // namespace engine
