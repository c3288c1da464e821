#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class PhysicsBody;

// A polygon in its body's space, moved by an offset. Mass = area x density; the moment of inertia is about the
// body's origin. Polygons of fewer than three points are kept as given and have no area.
class PhysicsShapePolygon : public Ref {
public:
    static PhysicsShapePolygon* create(const Vec2* points, int count,
                                       const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                       const Vec2& offset = Vec2::ZERO);
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset);

    // The points with the offset applied.
    const std::vector<Vec2>& getPoints() const { return _points; }
    int getPointsCount() const { return static_cast<int>(_points.size()); }
    const PhysicsMaterial& getMaterial() const { return _material; }
    const Vec2& getOffset() const { return _offset; }
    // Signed area is made positive; centroid of the offset polygon.
    float getArea() const { return _area; }
    Vec2 getCenter() const { return _centroid; }
    float getMass() const { return _mass; }
    float getMoment() const { return _moment; }
    PhysicsBody* getBody() const { return _body; }

private:
    friend class PhysicsBody;
    std::vector<Vec2> _points;
    PhysicsMaterial _material;
    Vec2 _offset;
    float _area = 0.0f;
    Vec2 _centroid;
    float _mass = 0.0f;
    float _moment = 0.0f;
    PhysicsBody* _body = nullptr;
};

} // namespace engine
