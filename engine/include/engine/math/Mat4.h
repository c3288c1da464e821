#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Vec2.h"

namespace engine {

// Column-major 4x4 matrix (m[column * 4 + row]), as GL expects it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Mat4 IDENTITY;

    Mat4() = default;
    bool operator==(const Mat4& o) const;
    bool operator!=(const Mat4& o) const { return !(*this == o); }
    Mat4 operator*(const Mat4& o) const;
    Mat4& operator*=(const Mat4& o) { *this = *this * o; return *this; }

    bool isIdentity() const { return *this == IDENTITY; }
    void setIdentity() { *this = IDENTITY; }

    static Mat4 translation(float x, float y, float z);
    static Mat4 scaling(float x, float y, float z);
    // Rotation about an axis through the origin, radians, right-handed (counter-clockwise seen from +axis).
    static Mat4 rotationX(float radians);
    static Mat4 rotationY(float radians);
    static Mat4 rotationZ(float radians);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);
    static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
    static Mat4 fromAffine(const AffineTransform& t);
    AffineTransform toAffine() const;

    // Inverse; identity when the matrix is singular.
    Mat4 getInversed() const;
    bool inverse(Mat4* out) const;
    Mat4 getTransposed() const;

    Vec3 transformPoint(const Vec3& p) const;   // w = 1, no perspective divide
    Vec2 transformPoint(const Vec2& p) const;   // z = 0, w = 1, no divide
    // Axis-aligned bounds of the transformed rectangle (z = 0, no divide).
    Rect transformRect(const Rect& r) const { return toAffine().applyToRect(r); }
    Vec3 transformVector(const Vec3& v) const;  // w = 0
    Vec4 transformVector(const Vec4& v) const;
    // With perspective divide (for projected points).
    Vec3 project(const Vec3& p) const;
};

} // namespace engine
