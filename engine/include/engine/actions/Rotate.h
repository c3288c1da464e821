#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/RelativeValue.h"
#include "engine/math/Vec2.h"

namespace engine {

// Rotates the target to an angle (degrees, clockwise) the short way: the turn from the rotation at start
// is normalised into [-180, 180] and the action starts from the equivalent of that rotation (modulo 360)
// which ends exactly on the requested angle. The 3D form does the same per axis on the rotation about
// x, y and z. Reverse: a clone (logged).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    static RotateTo* create(float duration, const Vec3& angles);
    bool init(float duration, const Vec3& angles, bool is3D);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

private:
    Vec3 _end;
    Vec3 _start;
    bool _is3D = false;
};

// Turns the target by an angle (2D) or by angles about x, y and z (3D). Relative like MoveBy.
// Reverse: the negated angle(s).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    static RotateBy* create(float duration, const Vec3& angles);
    bool init(float duration, const Vec3& angles, bool is3D);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    Vec3 _delta;
    bool _is3D = false;
    RelativeValue<Vec3> _rotation;
};

} // namespace engine
