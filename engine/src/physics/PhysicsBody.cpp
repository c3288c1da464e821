/*
 * Groups polygon shapes into a body that can sum their mass and moment.
 */
#include "engine/physics/PhysicsBody.h"

namespace engine {

PhysicsBody* PhysicsBody::create() { return createWithInit<PhysicsBody>(); }

PhysicsBody::~PhysicsBody()
{
    // A shape referenced elsewhere can outlive the body, so its back pointer is cleared.
    for (PhysicsShapePolygon* shape : _shapes) shape->_body = nullptr;
}

PhysicsShapePolygon* PhysicsBody::addShape(PhysicsShapePolygon* shape, bool addMassAndMoment)
{
    // A shape belongs to one body at most; adding it again returns null.
    if (!shape || shape->_body) return nullptr;
    shape->_body = this;
    _shapes.pushBack(shape);
    if (addMassAndMoment) {
        _mass += shape->getMass();
        _moment += shape->getMoment();
    }
    return shape;
}

} // namespace engine
