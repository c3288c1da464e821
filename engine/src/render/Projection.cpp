/*
 * Builds the projection matrices for a design area that starts at (0, 0), either with a
 * perspective camera or flat. Sides below 1 are raised to 1, which keeps the divisions and ranges
 * valid for an empty size.
 */
#include "engine/render/Projection.h"

#include <algorithm>
#include <cmath>

namespace engine::projection {

namespace {
constexpr float kFieldOfViewDegrees = 60.0f;
constexpr float kOrthographicDepth = 1024.0f;
} // namespace

Mat4 perspective(const Size& designSize)
{
    float w = std::max(designSize.width, 1.0f);
    float h = std::max(designSize.height, 1.0f);
    // Distance at which the field of view spans exactly the design height.
    float eyeZ = h * 0.5f / std::tan(degreesToRadians(kFieldOfViewDegrees * 0.5f));
    float zNear = 1.0f;
    // Grows with the design size: 960x640 gives about 1108.5 + 960 = 2068.5.
    float zFar = eyeZ * 2.0f + std::max(w, h);
    Mat4 camera = Mat4::perspective(kFieldOfViewDegrees, w / h, zNear, zFar);
    Mat4 view = Mat4::lookAt(Vec3(w * 0.5f, h * 0.5f, eyeZ), Vec3(w * 0.5f, h * 0.5f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
    return camera * view;
}

Mat4 orthographic(const Size& size)
{
    return Mat4::orthographic(0.0f, std::max(size.width, 1.0f), 0.0f, std::max(size.height, 1.0f),
                              -kOrthographicDepth, kOrthographicDepth);
}

Mat4 make(Kind kind, const Size& size) { return kind == Kind::Perspective ? perspective(size) : orthographic(size); }

} // namespace engine::projection
