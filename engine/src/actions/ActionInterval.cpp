#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cfloat>

namespace engine {

bool ActionInterval::initWithDuration(float duration)
{
    _duration = std::max(duration, FLT_EPSILON);
    _elapsed = 0.0f;
    return true;
}

bool ActionInterval::isDone() const
{
    return _elapsed >= std::max(_duration - kActionTimeTolerance, FLT_EPSILON);
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
}

void ActionInterval::step(float dt)
{
    _elapsed += dt;
    // Within the tolerance of the end the progress is exactly 1, so the end state is exact.
    update(ActionInterval::isDone() ? 1.0f : std::clamp(_elapsed / _duration, 0.0f, 1.0f));
}

} // namespace engine
