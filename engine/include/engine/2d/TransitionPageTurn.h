#pragma once

#include "engine/2d/TransitionScene.h"

namespace engine {

// Turns a page: forwards the outgoing scene is turned away over the incoming one; backwards the incoming
// scene is turned in over the outgoing one. The curled page is a grid picture drawn from the progress.
class TransitionPageTurn : public TransitionScene {
public:
    static TransitionPageTurn* create(float duration, Scene* scene, bool backwards);
    virtual bool initWithDuration(float duration, Scene* scene, bool backwards);
    using TransitionScene::initWithDuration;

    bool isBackwards() const { return _backwards; }

protected:
    TransitionPageTurn() = default;
    friend class TransitionScene;

    bool isInSceneOnTop() const override { return _backwards; }

    bool _backwards = false;
};

} // namespace engine
