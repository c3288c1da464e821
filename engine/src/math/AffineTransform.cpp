/*
 * Composes, inverts and applies 2D transforms in which x' = a*x + c*y + tx and y' = b*x + d*y +
 * ty.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Transforms all four corners and returns their axis-aligned bounds, since rotation can make any
// corner the extreme one.
Rect AffineTransform::applyToRect(const Rect& r) const
{
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::translate(float x, float y) const
{
    // The shift happens before the existing transform: with a = 2 and b = 0, translate(3, 0) adds
    // 6 to tx.
    return {a, b, c, d, tx + a * x + c * y, ty + b * x + d * y};
}

AffineTransform AffineTransform::scale(float sx, float sy) const { return {a * sx, b * sx, c * sy, d * sy, tx, ty}; }

AffineTransform AffineTransform::rotate(float angle) const
{
    float s = std::sin(angle), co = std::cos(angle);
    return {a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty};
}

// The result applies this transform first, then o.
AffineTransform AffineTransform::concat(const AffineTransform& o) const
{
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

AffineTransform AffineTransform::invert() const
{
    float det = a * d - b * c;
    // A singular transform gives IDENTITY, which callers cannot tell from a real inverse.
    if (det == 0.0f) return IDENTITY;
    float inv = 1.0f / det;
    // Scale 2 with tx = 6 and ty = 0 has det 4, giving scale 0.5 and tx = 0.25 * (0 - 2 * 6) = -3.
    return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

} // namespace engine
