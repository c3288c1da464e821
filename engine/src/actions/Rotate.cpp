/*
 * Turns a node to or by given angles, about z alone or about all three axes. Both cases keep their
 * angles in a Vec3, and _is3D decides which rotation calls of the node are used. RotateTo settles
 * its start in startWithTarget and interpolates, while RotateBy passes the total offset so far
 * through _rotation.
 */
#include "engine/actions/Rotate.h"

#include <cmath>

#include "actions/Interpolate.h"
#include "actions/Unreversible.h"
#include "engine/2d/Node.h"

namespace engine {

namespace {
// A flat rotation leaves x and y at zero, so the same vector arithmetic serves both cases.
Vec3 rotationOf(const Node* target, bool is3D)
{
    return is3D ? target->getRotation3D() : Vec3(0.0f, 0.0f, target->getRotation());
}

void setRotationOf(Node* target, bool is3D, const Vec3& rotation)
{
    if (is3D) target->setRotation3D(rotation);
    else target->setRotation(rotation.z);
}

// The turn from `from` to `to` the short way, in [-180, 180].
float shortestTurn(float from, float to) { return std::remainder(to - from, 360.0f); }
} // namespace

RotateTo* RotateTo::create(float duration, float angle)
{
    return createWithInit<RotateTo>(duration, Vec3(0.0f, 0.0f, angle), false);
}

RotateTo* RotateTo::create(float duration, const Vec3& angles) { return createWithInit<RotateTo>(duration, angles, true); }

bool RotateTo::init(float duration, const Vec3& angles, bool is3D)
{
    _end = angles;
    _is3D = is3D;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const Vec3 current = rotationOf(target, _is3D);
    // Each axis takes its own short way: from 350 to 10 the turn is 20, so the start becomes -10
    // and t = 0.5 sets 0.
    const Vec3 turn(shortestTurn(current.x, _end.x), shortestTurn(current.y, _end.y), shortestTurn(current.z, _end.z));
    // Start from the current angle's equivalent that reaches the requested angle exactly.
    _start = _end - turn;
}

void RotateTo::update(float t)
{
    if (_target) setRotationOf(_target, _is3D, interpolate(_start, _end, t));
}

// Passes _is3D on directly, because the create overload taking a Vec3 would make a flat action 3D.
RotateTo* RotateTo::clone() const { return createWithInit<RotateTo>(_duration, _end, _is3D); }
RotateTo* RotateTo::reverse() const { return unreversible(*this, "RotateTo"); }

RotateBy* RotateBy::create(float duration, float angle)
{
    return createWithInit<RotateBy>(duration, Vec3(0.0f, 0.0f, angle), false);
}

RotateBy* RotateBy::create(float duration, const Vec3& angles) { return createWithInit<RotateBy>(duration, angles, true); }

bool RotateBy::init(float duration, const Vec3& angles, bool is3D)
{
    _delta = angles;
    _is3D = is3D;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _rotation.start(rotationOf(target, _is3D));
}

void RotateBy::update(float t)
{
    // The delta is not shortened, so 720 makes two full turns.
    if (_target) setRotationOf(_target, _is3D, _rotation.next(rotationOf(_target, _is3D), _delta * t));
}

RotateBy* RotateBy::clone() const { return createWithInit<RotateBy>(_duration, _delta, _is3D); }
RotateBy* RotateBy::reverse() const { return createWithInit<RotateBy>(_duration, _delta * -1.0f, _is3D); }

} // namespace engine
