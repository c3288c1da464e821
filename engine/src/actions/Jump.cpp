/*
 * Moves a node in a straight line while adding hops to its height. JumpBy has a given offset;
 * JumpTo shares its update and works the offset out at the start, when the node's position is
 * known.
 */
#include "engine/actions/Jump.h"

#include <cmath>

#include "actions/Unreversible.h"
#include "engine/2d/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    return createWithInit<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps)
{
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _position.start(target->getPosition());
}

void JumpBy::update(float t)
{
    if (!_target) return;
    // Each hop is a parabola of the given height over its share of the time.
    const float hop = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    // The factor 4 makes the peak equal _height, as 4 * 0.5 * 0.5 = 1. With 2 jumps, t = 0.25 is
    // the top of the first hop; at t = 1 hop is 0, so the node lands on the offset.
    const float rise = _height * 4.0f * hop * (1.0f - hop);
    _target->setPosition(_position.next(_target->getPosition(), Vec2(_delta.x * t, _delta.y * t + rise)));
}

JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }
// Only the offset is negated; the hops keep their direction.
JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    return createWithInit<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps)
{
    _end = position;
    return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Worked out at each start, so a rerun still ends at _end.
    _delta = _end - target->getPosition();
}

JumpTo* JumpTo::clone() const { return create(_duration, _end, _height, _jumps); }
JumpTo* JumpTo::reverse() const { return unreversible(*this, "JumpTo"); }

} // namespace engine
