#pragma once

#include "engine/2d/TransitionScene.h"

namespace engine {

// The incoming scene slides in over the outgoing one from one side (easing out).
class TransitionMoveIn : public TransitionScene {
protected:
    TransitionMoveIn() = default;
    friend class TransitionScene;

    // Where the incoming scene starts, relative to its resting place.
    virtual Vec2 startOffset() const = 0;
    void updateProgress(float progress) override;
};

// From the right edge.
class TransitionMoveInR : public TransitionMoveIn {
public:
    static TransitionMoveInR* create(float duration, Scene* scene);

protected:
    TransitionMoveInR() = default;
    friend class TransitionScene;
    Vec2 startOffset() const override;
};

// From the top edge.
class TransitionMoveInT : public TransitionMoveIn {
public:
    static TransitionMoveInT* create(float duration, Scene* scene);

protected:
    TransitionMoveInT() = default;
    friend class TransitionScene;
    Vec2 startOffset() const override;
};

// From the bottom edge.
class TransitionMoveInB : public TransitionMoveIn {
public:
    static TransitionMoveInB* create(float duration, Scene* scene);

protected:
    TransitionMoveInB() = default;
    friend class TransitionScene;
    Vec2 startOffset() const override;
};

} // namespace engine
