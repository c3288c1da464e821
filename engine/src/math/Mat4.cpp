/*
 * Implements 4x4 float matrices stored column by column, so element (row, col) is m[col * 4 + row]
 * and the translation sits in m[12] to m[14]. Vectors are columns multiplied on the right. The
 * builders start from a default matrix, which must be the identity, and overwrite only the
 * elements they need.
 */
#include "engine/math/Mat4.h"

#include <cmath>
#include <cstring>

namespace engine {

// Compares bits, not values: 0.0f and -0.0f differ, and there is no tolerance for rounding.
bool Mat4::operator==(const Mat4& o) const { return std::memcmp(m, o.m, sizeof(m)) == 0; }

// The product applies o first and then this matrix, so translation * scaling scales before it
// moves.
Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of this matrix times column of o; writing to r keeps both operands intact while
            // they are read.
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

Mat4 Mat4::translation(float x, float y, float z)
{
    Mat4 r;
    r.m[12] = x; r.m[13] = y; r.m[14] = z;
    return r;
}

Mat4 Mat4::scaling(float x, float y, float z)
{
    Mat4 r;
    r.m[0] = x; r.m[5] = y; r.m[10] = z;
    return r;
}

// Angles are in radians; a positive one turns +y towards +z here, +z towards +x in rotationY and
// +x towards +y in rotationZ.
Mat4 Mat4::rotationX(float a)
{
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[5] = c; r.m[6] = s; r.m[9] = -s; r.m[10] = c;
    return r;
}

Mat4 Mat4::rotationY(float a)
{
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c; r.m[2] = -s; r.m[8] = s; r.m[10] = c;
    return r;
}

Mat4 Mat4::rotationZ(float a)
{
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c; r.m[1] = s; r.m[4] = -s; r.m[5] = c;
    return r;
}

// Maps the box to -1..1 on each axis, with z = -n going to -1 and z = -f to 1. For l = 0 and r =
// 800, m[0] is 0.0025 and m[12] is -1, so x = 400 lands on 0. Opposite bounds must differ, or the
// divisions are by zero.
Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f)
{
    Mat4 o;
    o.m[0] = 2.0f / (r - l);
    o.m[5] = 2.0f / (t - b);
    o.m[10] = -2.0f / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

// The angle is the vertical field of view, since only x is divided by aspect. At 90 degrees t is
// about 1, so aspect 2 gives m[0] = 0.5 and m[5] = 1.
Mat4 Mat4::perspective(float fovDegrees, float aspect, float n, float f)
{
    Mat4 p;
    float t = 1.0f / std::tan(fovDegrees * 0.5f * 0.01745329252f);
    // Clears the identity's diagonal; m[15] must be 0 so that w becomes exactly -z.
    std::memset(p.m, 0, sizeof(p.m));
    p.m[0] = t / aspect;
    p.m[5] = t;
    p.m[10] = (f + n) / (n - f);
    p.m[11] = -1.0f;
    p.m[14] = 2.0f * f * n / (n - f);
    return p;
}

// Builds a view matrix whose camera looks down its own -z axis, hence zAxis points from target to
// eye. The up vector must not be parallel to that direction, or the cross product has no length to
// normalise.
Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up)
{
    Vec3 zAxis = (eye - target).getNormalized();
    Vec3 xAxis = up.cross(zAxis).getNormalized();
    Vec3 yAxis = zAxis.cross(xAxis);
    Mat4 r;
    r.m[0] = xAxis.x; r.m[4] = xAxis.y; r.m[8] = xAxis.z;
    r.m[1] = yAxis.x; r.m[5] = yAxis.y; r.m[9] = yAxis.z;
    r.m[2] = zAxis.x; r.m[6] = zAxis.y; r.m[10] = zAxis.z;
    // Expressing -eye in the camera axes makes the eye itself map to the origin.
    r.m[12] = -xAxis.dot(eye);
    r.m[13] = -yAxis.dot(eye);
    r.m[14] = -zAxis.dot(eye);
    return r;
}

Mat4 Mat4::fromAffine(const AffineTransform& t)
{
    Mat4 r;
    r.m[0] = t.a; r.m[1] = t.b; r.m[4] = t.c; r.m[5] = t.d; r.m[12] = t.tx; r.m[13] = t.ty;
    return r;
}

// Keeps just the 2D part; z terms and the projective row are dropped, so only matrices like those
// of fromAffine survive the round trip.
AffineTransform Mat4::toAffine() const { return {m[0], m[1], m[4], m[5], m[12], m[13]}; }

// Divides the matrix of cofactors by the determinant. Returns false and leaves out untouched when
// the matrix counts as singular.
bool Mat4::inverse(Mat4* out) const
{
    const float* a = m;
    // A separate buffer allows out to be this same matrix, as the inputs are read before anything
    // is written.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, so tiny scales fail as well: a uniform scaling of 0.00005 has
    // determinant 1.25e-13 and is rejected.
    if (std::fabs(det) < 1e-12f) return false;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) out->m[i] = inv[i] * invDet;
    return true;
}

Mat4 Mat4::getInversed() const
{
    Mat4 r;
    // The failure is hidden from the caller here; use inverse where a singular matrix must be
    // noticed.
    if (!inverse(&r)) return IDENTITY;
    return r;
}

Mat4 Mat4::getTransposed() const
{
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c * 4 + row] = m[row * 4 + c];
    return r;
}

// Takes w as 1 and ignores the resulting w, so perspective matrices need project instead.
Vec3 Mat4::transformPoint(const Vec3& p) const
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec2 Mat4::transformPoint(const Vec2& p) const
{
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

// Leaves the translation out, as suits directions and offsets rather than positions.
Vec3 Mat4::transformVector(const Vec3& v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vec4 Mat4::transformVector(const Vec4& v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vec3 Mat4::project(const Vec3& p) const
{
    Vec4 r = transformVector(Vec4(p.x, p.y, p.z, 1.0f));
    // With w = 0 there is no finite point, so the undivided coordinates are returned.
    if (r.w == 0.0f) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

} // namespace engine
