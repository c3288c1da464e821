/*
 * Runs an action on a fixed node, whatever target the wrapper itself is started with. Progress
 * passes through unchanged, and a flag limits update and stop to the time the inner action is
 * running.
 */
#include "engine/actions/TargetedAction.h"

#include "engine/2d/Node.h"

namespace engine {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action)
{
    return createWithInit<TargetedAction>(target, action);
}

TargetedAction::~TargetedAction() = default;

bool TargetedAction::init(Node* target, FiniteTimeAction* action)
{
    if (!target || !action) return false;
    _forcedTarget = target;
    _inner = action;
    // Taking over the inner duration lets t be forwarded without scaling.
    return initWithDuration(action->getDuration());
}

void TargetedAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The target passed in goes to the base class only; the inner action never sees it.
    _inner->startWithTarget(_forcedTarget.get());
    _innerRunning = true;
}

void TargetedAction::update(float t)
{
    if (_innerRunning) _inner->update(t);
}

void TargetedAction::stop()
{
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

TargetedAction* TargetedAction::clone() const { return create(_forcedTarget.get(), _inner->clone()); }
TargetedAction* TargetedAction::reverse() const { return create(_forcedTarget.get(), _inner->reverse()); }

} // namespace engine
