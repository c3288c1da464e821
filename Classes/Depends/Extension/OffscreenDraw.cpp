/*
 * Steps for drawing a node into a texture: drawInto records the drawing between begin and end, and
 * renderNow executes it, so call them in that order before reading pixels back.
 */
#include "Depends/Extension/OffscreenDraw.h"

#include "engine/2d/Director.h"
#include "engine/2d/RenderTexture.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"

void OffscreenDraw::detachFromAppEvents(engine::RenderTexture* texture)
{
    if (texture && texture->getEventDispatcher()) texture->getEventDispatcher()->removeEventListenersForTarget(texture);
}

void OffscreenDraw::drawInto(engine::RenderTexture* texture, engine::Node* node)
{
    texture->begin();
    node->visit();
    texture->end();
}

void OffscreenDraw::renderNow() { engine::Director::getInstance()->getRenderer()->render(); }
