#include "engine/2d/TransitionPageTurn.h"

namespace engine {

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene, bool backwards)
{
    return createTransition<TransitionPageTurn>(
        [&](TransitionPageTurn* t) { return t->initWithDuration(duration, scene, backwards); });
}

bool TransitionPageTurn::initWithDuration(float duration, Scene* scene, bool backwards)
{
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _backwards = backwards;
    return true;
}

} // namespace engine
