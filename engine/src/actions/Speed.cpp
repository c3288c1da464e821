/*
 * Wraps another action and scales the time it receives, leaving start, stop and completion to it.
 */
#include "engine/actions/Speed.h"

namespace engine {

Speed* Speed::create(Action* action, float speed) { return createWithInit<Speed>(action, speed); }

bool Speed::init(Action* action, float speed)
{
    // A null action is refused here because the other methods use _inner unchecked.
    if (!action) return false;
    _inner = action;
    _speed = speed;
    return true;
}

bool Speed::isDone() const { return _inner->isDone(); }

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

// At speed 2, a dt of 0.016 advances the inner action by 0.032.
void Speed::step(float dt) { _inner->step(dt * _speed); }

void Speed::stop()
{
    _inner->stop();
    Action::stop();
}

Speed* Speed::clone() const { return create(_inner->clone(), _speed); }
Speed* Speed::reverse() const { return create(_inner->reverse(), _speed); }

} // namespace engine
