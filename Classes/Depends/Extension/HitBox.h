#pragma once

#include "engine/math/Rect.h"

namespace engine {
class Node;
}

// The box the game's widgets test touches against: a box in the node's own space carried into its parent's
// space by the node-to-parent transform (the axis-aligned box of the result), then only its origin converted
// to world space through the parent; the size stays in parent units. Edges count as inside.
class HitBox {
public:
    static engine::Rect inWorld(const engine::Node* node, const engine::Rect& box);
};
