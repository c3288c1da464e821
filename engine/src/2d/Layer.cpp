/*
 * Makes a node sized to the director's visible area that is placed by its lower-left corner but
 * still scales and rotates about its middle.
 */
#include "engine/2d/Layer.h"

#include "engine/2d/Director.h"

namespace engine {

Layer* Layer::create() { return createWithInit<Layer>(); }

bool Layer::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

std::string Layer::getDescription() const { return "<Layer | Tag = " + std::to_string(_tag) + ">"; }

} // namespace engine
