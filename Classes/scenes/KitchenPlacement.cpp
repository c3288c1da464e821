/*
 * Forwards design-area placement to PKVisibleRect and box conversion to HitBox, and draws bounded
 * random numbers.
 */
#include "scenes/KitchenPlacement.h"

#include "Depends/Extension/HitBox.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "engine/2d/Node.h"
#include "engine/base/Random.h"

namespace kitchen {

engine::Vec2 designPoint(float x, float y) { return PKVisibleRect::getPosition(x, y, kBorderDesign, kBorderDesign); }

void placeAt(engine::Node* node, float x, float y)
{
    PKVisibleRect::setPosition(node, x, y, kBorderDesign, kBorderDesign);
}

engine::Rect worldBox(const engine::Node* node)
{
    if (!node) return engine::Rect::ZERO;
    return HitBox::inWorld(node, engine::Rect(engine::Vec2::ZERO, node->getContentSize()));
}

// Zero is caught first because a modulo by zero is undefined; it also yields 0. With n = 3, a draw
// of 7 gives 1.
int randomBelow(unsigned n) { return n == 0 ? 0 : static_cast<int>(engine::random::next() % n); }

} // namespace kitchen
