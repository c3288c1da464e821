/*
 * Slides a node in a straight line, by an offset or to an absolute point. MoveBy hands its offset
 * and the node's present position to _position, whereas MoveTo interpolates between two fixed
 * points and overwrites any other movement.
 */
#include "engine/actions/Move.h"

#include "actions/Interpolate.h"
#include "actions/Unreversible.h"
#include "engine/2d/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createWithInit<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta)
{
    _delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _position.start(target->getPosition());
}

void MoveBy::update(float t)
{
    // The offset is the total up to t, not the step since the last update: (10, 0) at t = 0.5 is
    // (5, 0).
    if (_target) _target->setPosition(_position.next(_target->getPosition(), _delta * t));
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createWithInit<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position)
{
    _end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at each start, so a rerun begins where the node is then.
    _start = target->getPosition();
}

void MoveTo::update(float t)
{
    if (_target) _target->setPosition(interpolate(_start, _end, t));
}

MoveTo* MoveTo::clone() const { return create(_duration, _end); }
MoveTo* MoveTo::reverse() const { return unreversible(*this, "MoveTo"); }

} // namespace engine
