/*
 * Converts between an affine matrix and a pose of position, scales and skews in radians, and
 * combines or blends poses part by part. A plain rotation by r is skewX = r with skewY = -r.
 */
#include "engine/armature/BaseData.h"

#include <cmath>

#include "engine/math/Vec2.h"

namespace engine {

AffineTransform BaseData::toAffine() const
{
    AffineTransform t;
    t.a = scaleX * std::cos(skewY);
    t.b = scaleX * std::sin(skewY);
    t.c = scaleY * std::sin(skewX);
    t.d = scaleY * std::cos(skewX);
    t.tx = x;
    t.ty = y;
    return t;
}

BaseData BaseData::fromAffine(const AffineTransform& t)
{
    BaseData data;
    data.x = t.tx;
    data.y = t.ty;
    // Scales are recovered as lengths, so they are not negative: scaleX -1 with skewY 0 returns as
    // scaleX 1 with skewY half a turn, which gives the same matrix.
    data.scaleX = std::sqrt(t.a * t.a + t.b * t.b);
    data.scaleY = std::sqrt(t.c * t.c + t.d * t.d);
    data.skewY = std::atan2(t.b, t.a);
    data.skewX = std::atan2(t.c, t.d);
    return data;
}

BaseData BaseData::combinedWith(const BaseData& delta) const
{
    BaseData out;
    out.x = x + delta.x;
    out.y = y + delta.y;
    out.skewX = skewX + delta.skewX;
    out.skewY = skewY + delta.skewY;
    out.scaleX = scaleX * delta.scaleX;
    out.scaleY = scaleY * delta.scaleY;
    return out;
}

BaseData BaseData::lerp(const BaseData& to, float t) const
{
    // t is not clamped: from 10 to 20, t = 1.1 gives 21.
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    BaseData out;
    out.x = mix(x, to.x);
    out.y = mix(y, to.y);
    out.skewX = mix(skewX, to.skewX);
    out.skewY = mix(skewY, to.skewY);
    out.scaleX = mix(scaleX, to.scaleX);
    out.scaleY = mix(scaleY, to.scaleY);
    return out;
}

void BaseData::addRotation(float degrees)
{
    const float radians = degreesToRadians(degrees);
    skewX += radians;
    skewY -= radians;
}

} // namespace engine
