#pragma once

#include "engine/2d/TransitionScene.h"
#include "engine/math/Color.h"

namespace engine {

class LayerColor;

// Fades the outgoing scene into a colour over the first half, then the colour into the incoming scene.
class TransitionFade : public TransitionScene {
public:
    // Through black.
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene) override;
    virtual bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    // The colour layer drawn over the scenes.
    LayerColor* getColorLayer() const { return _colorLayer; }

protected:
    TransitionFade() = default;
    friend class TransitionScene;

    void updateProgress(float progress) override;

    LayerColor* _colorLayer = nullptr; // a child
};

} // namespace engine
