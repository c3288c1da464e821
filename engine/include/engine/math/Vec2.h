/*
 * Supplies the float vectors the other geometry types build on, together with degree and radian
 * conversion. Arithmetic operators return new values, while set, normalize and the compound
 * assignments change the object in place. Equality is exact; fuzzyEquals takes a tolerance for
 * values that went through arithmetic. The trigonometric methods work in radians, so degrees must
 * pass through degreesToRadians first.
 */
#pragma once

#include <cmath>

namespace engine {

inline constexpr float kFloatEpsilon = 1e-5f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    // The type is still incomplete here, so these cannot be constexpr members and need definitions
    // outside the class.
    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    void set(float x_, float y_) { x = x_; y = y_; }
    bool equals(const Vec2& o) const { return *this == o; }
    bool fuzzyEquals(const Vec2& o, float variance) const
    {
        return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
    }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing: test against the squared limit, 25 for a distance
    // of 5.
    float lengthSquared() const { return x * x + y * y; }
    float getLength() const { return length(); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float getDistance(const Vec2& o) const { return distance(o); }
    float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The z part of the 3D cross product: positive when `o` lies counter-clockwise from this
    // vector, as (1,0) with (0,1) gives 1, and zero when they are parallel.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    Vec2 getNormalized() const
    {
        float l = length();
        // A zero vector comes back unchanged, which avoids a division by zero, so the result is
        // not guaranteed to have length 1. (3,4) becomes (0.6,0.8).
        return l > 0.0f ? Vec2(x / l, y / l) : *this;
    }
    void normalize() { *this = getNormalized(); }
    // Angle of the vector from the x axis, radians, counter-clockwise.
    float getAngle() const { return std::atan2(y, x); }
    // Signed angle from this vector to `o`, radians.
    float getAngle(const Vec2& o) const { return std::atan2(cross(o), dot(o)); }
    // A quarter turn counter-clockwise, (1,0) to (0,1); getRPerp turns clockwise, to (0,-1).
    Vec2 getPerp() const { return {-y, x}; }
    Vec2 getRPerp() const { return {y, -x}; }
    Vec2 getMidpoint(const Vec2& o) const { return {(x + o.x) * 0.5f, (y + o.y) * 0.5f}; }
    // `alpha` is not clamped: from (0,0) to (10,0), 0.5 gives (5,0) and 1.5 overshoots to (15,0).
    Vec2 lerp(const Vec2& to, float alpha) const { return *this * (1.0f - alpha) + to * alpha; }
    // Rotates by `angle` radians counter-clockwise around `pivot`.
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const
    {
        // The rotation formula turns about the origin, so the pivot is subtracted first and added
        // back last. (2,1) around (1,1) by a quarter turn: d is (1,0), turns to (0,1), and the
        // result is (1,2).
        Vec2 d = *this - pivot;
        float c = std::cos(angle), s = std::sin(angle);
        return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    // Unit vector at angle `a`, the counterpart of getAngle().
    static Vec2 forAngle(float a) { return {std::cos(a), std::sin(a)}; }
};

// Lets the scalar stand on the left, as in 2.0f * v.
inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

using Point = Vec2;

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static const Vec3 ZERO;

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vec3& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Operand order matters: x cross y gives +z, and swapping them gives -z.
    Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    Vec3 getNormalized() const
    {
        float l = length();
        return l > 0.0f ? Vec3(x / l, y / l, z / l) : *this;
    }
};

struct Vec4 {
    // w starts at 0, which makes a 4x4 transform ignore translation; a position needs w = 1.
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// The factor is pi / 180, so 180 gives about 3.14159; radiansToDegrees uses its reciprocal.
inline float degreesToRadians(float degrees) { return degrees * 0.01745329252f; }
inline float radiansToDegrees(float radians) { return radians * 57.29577951f; }

} // namespace engine
