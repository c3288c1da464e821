/*
 * Fades the outgoing scene into a solid colour and the incoming one out of it. A colour layer
 * above the other children starts transparent, and updateProgress swaps the visible scene halfway,
 * when the layer is opaque and hides the change.
 */
#include "engine/2d/TransitionFade.h"

#include <climits>
#include <cmath>

#include "engine/2d/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    return createTransition<TransitionFade>(
        [&](TransitionFade* t) { return t->initWithDuration(duration, scene, color); });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene)
{
    return initWithDuration(duration, scene, Color3B::BLACK);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color)
{
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _colorLayer = LayerColor::create(Color4B(color, 0));
    if (!_colorLayer) return false;
    addChild(_colorLayer, INT_MAX);
    return true;
}

void TransitionFade::updateProgress(float progress)
{
    const bool firstHalf = progress < 0.5f;
    _outScene->setVisible(firstHalf);
    _inScene->setVisible(!firstHalf);
    // Rises to 1 in the middle and falls again: progress 0.25 gives 0.5 and opacity 128, 0.5 gives
    // 255, and 0.75 gives 128 again.
    const float cover = firstHalf ? progress * 2.0f : (1.0f - progress) * 2.0f;
    _colorLayer->setOpacity(static_cast<std::uint8_t>(std::lround(cover * 255.0f)));
}

} // namespace engine
