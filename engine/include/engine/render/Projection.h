#pragma once

#include "engine/math/Mat4.h"
#include "engine/math/Size.h"

namespace engine::projection {

enum class Kind { Orthographic, Perspective };

// Perspective camera (60 degree vertical field of view) looking down -z at the centre of the design area,
// placed so that the z = 0 plane maps 1:1 onto (0, 0)-(width, height): 2D work is exact and 3D rotations
// have depth.
Mat4 perspective(const Size& designSize);
// Orthographic projection of (0, 0)-(width, height).
Mat4 orthographic(const Size& size);
Mat4 make(Kind kind, const Size& size);

} // namespace engine::projection
