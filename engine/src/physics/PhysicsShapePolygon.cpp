/*
 * Builds a polygon shape and derives its area, centroid, mass and moment from its points and
 * material.
 */
#include "engine/physics/PhysicsShapePolygon.h"

#include <cmath>

namespace engine {

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count, const PhysicsMaterial& material,
                                                 const Vec2& offset)
{
    return createWithInit<PhysicsShapePolygon>(points, count, material, offset);
}

bool PhysicsShapePolygon::init(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset)
{
    if (count < 0 || (count > 0 && !points)) return false;
    _material = material;
    _offset = offset;
    _points.reserve(static_cast<std::size_t>(count));
    // The offset is baked into the points, so the centroid and moment include it.
    for (int i = 0; i < count; ++i) _points.push_back(points[i] + offset);

    // Shoelace area, centroid and the second moment about the origin (per unit density).
    double area2 = 0.0, cx = 0.0, cy = 0.0, inertia = 0.0;
    // Below three points the loop is skipped, leaving area, mass and moment at zero.
    for (std::size_t i = 0; count >= 3 && i < _points.size(); ++i) {
        const Vec2& a = _points[i];
        const Vec2& b = _points[(i + 1) % _points.size()];
        double cross = static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        area2 += cross;
        cx += (a.x + b.x) * cross;
        cy += (a.y + b.y) * cross;
        inertia += cross * (a.dot(a) + a.dot(b) + b.dot(b));
    }
    // Clockwise points make area and the sums negative. The centroid divides by the signed area so
    // the signs cancel, whereas area and moment take absolute values. A unit square from the
    // origin has area2 = 2 and cx = 3, so its centroid x is 3 / 6 = 0.5.
    double area = area2 * 0.5;
    _area = static_cast<float>(std::fabs(area));
    if (area != 0.0) _centroid = Vec2(static_cast<float>(cx / (6.0 * area)), static_cast<float>(cy / (6.0 * area)));
    _mass = _area * material.density;
    // inertia / 12 is the polar moment per unit density of the signed polygon.
    _moment = static_cast<float>(std::fabs(inertia / 12.0)) * material.density;
    return true;
}

} // namespace engine
