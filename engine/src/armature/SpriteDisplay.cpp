/*
 * Makes a plain node that carries the display's name as its own.
 */
#include "SpriteDisplay.h"

#include "engine/2d/Node.h"

namespace engine {

Node* createSpriteDisplay(const DisplayData& data)
{
    Node* node = Node::create();
    node->setName(data.displayName);
    return node;
}

} // namespace engine
