/*
 * Wraps an interval action and bends its time: update passes ease(t) to the inner action, which
 * lends its duration and is started and stopped along with the wrapper.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::init(ActionInterval* action)
{
    if (!action) return false;
    _inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::update(float t) { _inner->update(ease(t)); }

void ActionEase::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

} // namespace engine
