/*
 * Moves a node along a cubic curve, either by offsets from where it starts or through absolute
 * points. Both variants read the node's position in startWithTarget and evaluate the same
 * polynomial in update, so the start must come first. The relative one combines its offset with
 * the node's current position through _position; the absolute one overwrites the position.
 */
#include "engine/actions/Bezier.h"

#include "actions/Unreversible.h"
#include "engine/2d/Node.h"

namespace engine {

namespace {
// The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vec2 cubic(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, float t)
{
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * t * u * u) + c * (3.0f * t * t * u) + d * (t * t * t);
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return createWithInit<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    _config = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _position.start(target->getPosition());
}

void BezierBy::update(float t)
{
    if (!_target) return;
    // The curve begins at zero because the config's points are offsets from the start.
    const Vec2 offset = cubic(Vec2::ZERO, _config.controlPoint_1, _config.controlPoint_2, _config.endPosition, t);
    _target->setPosition(_position.next(_target->getPosition(), offset));
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

BezierBy* BezierBy::reverse() const
{
    // The same points seen from the end, in the opposite order.
    BezierConfig r;
    r.endPosition = -_config.endPosition;
    // On one axis, controls 2 and 7 with end 10 become controls -3 and -8 with end -10.
    r.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    r.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    return create(_duration, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createWithInit<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config)
{
    _config = config;
    return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void BezierTo::update(float t)
{
    if (!_target) return;
    _target->setPosition(t == 1.0f ? _config.endPosition
                                   : cubic(_start, _config.controlPoint_1, _config.controlPoint_2,
                                           _config.endPosition, t));
}

BezierTo* BezierTo::clone() const { return create(_duration, _config); }
BezierTo* BezierTo::reverse() const { return unreversible(*this, "BezierTo"); }

} // namespace engine
