#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {
class PhysicsBody;
}

// Named outlines read from a property list, put on physics bodies as polygon shapes. The file's root dictionary
// maps a shape name to a list of polygons, each a list of point texts "{x,y}" in the body's space.
class PolygonHelp {
public:
    // Replaces the shape table with the file's root dictionary (found through the search paths); a missing or
    // unreadable file leaves the table empty.
    void loadFile(const std::string& path);
    // Adds the named shape's polygons to the body, in file order, each moved by (x, y), with the default
    // material; the body takes on their mass and moment. A name the table lacks adds nothing.
    void addShapesWithFile(const std::string& name, engine::PhysicsBody* body, float x, float y);

private:
    engine::ValueMap m_shapes;
};
