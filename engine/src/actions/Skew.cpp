/*
 * Animates a node's two skew angles, either to absolute values or by a relative amount. Both
 * actions read the node's skew when started and write it back on each update while they have a
 * target.
 */
#include "engine/actions/Skew.h"

#include "actions/Interpolate.h"
#include "actions/Unreversible.h"
#include "engine/2d/Node.h"

namespace engine {

namespace {
Vec2 skewOf(const Node* target) { return Vec2(target->getSkewX(), target->getSkewY()); }

void setSkewOf(Node* target, const Vec2& skew)
{
    target->setSkewX(skew.x);
    target->setSkewY(skew.y);
}
} // namespace

SkewTo* SkewTo::create(float duration, float skewX, float skewY)
{
    return createWithInit<SkewTo>(duration, skewX, skewY);
}

bool SkewTo::init(float duration, float skewX, float skewY)
{
    _end = Vec2(skewX, skewY);
    return initWithDuration(duration);
}

void SkewTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The start is read here and not in init, so an action built early still begins from the skew
    // the node has when it runs.
    _start = skewOf(target);
}

void SkewTo::update(float t)
{
    if (_target) setSkewOf(_target, interpolate(_start, _end, t));
}

// Only the duration and end values are passed on; the copy reads its own start when started.
SkewTo* SkewTo::clone() const { return create(_duration, _end.x, _end.y); }
SkewTo* SkewTo::reverse() const { return unreversible(*this, "SkewTo"); }

SkewBy* SkewBy::create(float duration, float deltaSkewX, float deltaSkewY)
{
    return createWithInit<SkewBy>(duration, deltaSkewX, deltaSkewY);
}

bool SkewBy::init(float duration, float deltaSkewX, float deltaSkewY)
{
    _delta = Vec2(deltaSkewX, deltaSkewY);
    return initWithDuration(duration);
}

void SkewBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _skew.start(skewOf(target));
}

void SkewBy::update(float t)
{
    // The current skew goes in along with the whole offset due at t, not the increment since the
    // last update.
    if (_target) setSkewOf(_target, _skew.next(skewOf(_target), _delta * t));
}

SkewBy* SkewBy::clone() const { return create(_duration, _delta.x, _delta.y); }
SkewBy* SkewBy::reverse() const { return create(_duration, -_delta.x, -_delta.y); }

} // namespace engine
