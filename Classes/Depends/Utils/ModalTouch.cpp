/*
 * Puts a claiming touch listener on a node; the dispatcher ties it to that node, so callers have
 * nothing to keep or remove.
 */
#include "Depends/Utils/ModalTouch.h"

#include "engine/2d/Node.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"

void ModalTouch::swallowAll(engine::Node* node)
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}
