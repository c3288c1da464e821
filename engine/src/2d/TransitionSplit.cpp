#include "engine/2d/TransitionSplit.h"

namespace engine {

float TransitionSplit::getSplitAmount() const
{
    return _progress < 0.5f ? _progress * 2.0f : (1.0f - _progress) * 2.0f;
}

void TransitionSplit::updateProgress(float progress)
{
    const bool firstHalf = progress < 0.5f;
    _outScene->setVisible(firstHalf);
    _inScene->setVisible(!firstHalf);
}

TransitionSplitRows* TransitionSplitRows::create(float duration, Scene* scene)
{
    return createTransition<TransitionSplitRows>(
        [&](TransitionSplitRows* t) { return t->initWithDuration(duration, scene); });
}

TransitionSplitCols* TransitionSplitCols::create(float duration, Scene* scene)
{
    return createTransition<TransitionSplitCols>(
        [&](TransitionSplitCols* t) { return t->initWithDuration(duration, scene); });
}

} // namespace engine
