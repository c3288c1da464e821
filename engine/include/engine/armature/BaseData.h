#pragma once

#include "engine/math/AffineTransform.h"

namespace engine {

// A 2D transform as skeletal data keeps it: position, scale and two skew angles in radians.
// skewX turns the y axis clockwise, skewY turns the x axis counter-clockwise, so a clockwise rotation by r is
// skewX = r, skewY = -r. The matrix is a = scaleX cos(skewY), b = scaleX sin(skewY), c = scaleY sin(skewX),
// d = scaleY cos(skewX), tx = x, ty = y.
struct BaseData {
    float x = 0.0f;
    float y = 0.0f;
    float skewX = 0.0f;
    float skewY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    AffineTransform toAffine() const;
    // The record of a matrix (scales are the axis lengths, so a mirrored matrix comes back as a turned one).
    static BaseData fromAffine(const AffineTransform& t);

    // `this` followed by `delta`: positions and skews add, scales multiply.
    BaseData combinedWith(const BaseData& delta) const;
    // Component-wise interpolation (t = 0 gives `this`, 1 gives `to`).
    BaseData lerp(const BaseData& to, float t) const;
    // Adds a clockwise rotation in degrees.
    void addRotation(float degrees);

    bool operator==(const BaseData&) const = default;
};

} // namespace engine
