#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

// Placement and hit boxes of the making scenes: design points of the centred 960 x 640 area, and the boxes
// the drag steps test against.
namespace kitchen {

// The design point on the visible screen.
engine::Vec2 designPoint(float x, float y);
// Places the node at the design point (the design-area flag on both axes).
void placeAt(engine::Node* node, float x, float y);
// The node's bounding box in its parent's space with the origin carried to world space (size unchanged).
engine::Rect worldBox(const engine::Node* node);
// A uniformly drawn integer from 0 to n - 1.
int randomBelow(unsigned n);

} // namespace kitchen
