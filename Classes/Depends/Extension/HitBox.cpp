/*
 * Carries a node's box towards world space for touch tests; without a parent, the node-to-parent
 * result is final.
 */
#include "Depends/Extension/HitBox.h"

#include "engine/2d/Node.h"

engine::Rect HitBox::inWorld(const engine::Node* node, const engine::Rect& box)
{
    engine::Rect inParent = node->getNodeToParentAffineTransform().applyToRect(box);
    if (const engine::Node* parent = node->getParent()) inParent.origin = parent->convertToWorldSpace(inParent.origin);
    return inParent;
}
