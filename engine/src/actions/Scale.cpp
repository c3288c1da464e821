/*
 * Scales a node to given values or multiplies the scale it has, with x and y handled separately.
 * Both actions read the node's scale in startWithTarget, which must run before update. ScaleTo
 * then interpolates between absolute values, while ScaleBy turns its factor into an additive delta
 * and passes shares of it through _scale.
 */
#include "engine/actions/Scale.h"

#include "actions/Interpolate.h"
#include "actions/Unreversible.h"
#include "engine/2d/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createWithInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    _end = Vec2(scaleX, scaleY);
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = Vec2(target->getScaleX(), target->getScaleY());
}

void ScaleTo::update(float t)
{
    if (!_target) return;
    const Vec2 scale = interpolate(_start, _end, t);
    _target->setScale(scale.x, scale.y);
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _end.x, _end.y); }
ScaleTo* ScaleTo::reverse() const { return unreversible(*this, "ScaleTo"); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createWithInit<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY)
{
    _factor = Vec2(factorX, factorY);
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const Vec2 start(target->getScaleX(), target->getScaleY());
    // The delta is the change the factor makes: scale 2 with factor 3 gives 2 * (3 - 1) = 4, so t
    // = 0.5 adds 2 and the end is 6.
    _delta = Vec2(start.x * (_factor.x - 1.0f), start.y * (_factor.y - 1.0f));
    _scale.start(start);
}

void ScaleBy::update(float t)
{
    if (!_target) return;
    const Vec2 scale = _scale.next(Vec2(_target->getScaleX(), _target->getScaleY()), _delta * t);
    _target->setScale(scale.x, scale.y);
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _factor.x, _factor.y); }
// The reciprocal undoes the factor, as 1/3 brings 6 back to 2; this needs factors other than zero.
ScaleBy* ScaleBy::reverse() const { return create(_duration, 1.0f / _factor.x, 1.0f / _factor.y); }

} // namespace engine
