#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/physics/PhysicsShapePolygon.h"

namespace engine {

// A rigid body: the shapes on it and the mass and moment they add up to. The game only fills bodies; nothing
// simulates them.
class PhysicsBody : public Ref {
public:
    static PhysicsBody* create();
    bool init() { return true; }

    // Adds the shape; with addMassAndMoment its mass and moment join the body's. Returns the shape, or null when
    // the shape is null or already on a body.
    PhysicsShapePolygon* addShape(PhysicsShapePolygon* shape, bool addMassAndMoment = true);
    const Vector<PhysicsShapePolygon*>& getShapes() const { return _shapes; }
    float getMass() const { return _mass; }
    float getMoment() const { return _moment; }

    ~PhysicsBody() override;

private:
    Vector<PhysicsShapePolygon*> _shapes;
    float _mass = 0.0f;
    float _moment = 0.0f;
};

} // namespace engine
