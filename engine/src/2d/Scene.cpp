/*
 * Makes a node the size of the visible area as read at init, with its middle as anchor point but
 * placed without regard to it.
 */
#include "engine/2d/Scene.h"

#include "engine/2d/Director.h"

namespace engine {

Scene* Scene::create() { return createWithInit<Scene>(); }

bool Scene::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

std::string Scene::getDescription() const { return "<Scene | Tag = " + std::to_string(_tag) + ">"; }

} // namespace engine
