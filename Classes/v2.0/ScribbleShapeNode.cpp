/*
 * Gives the painting canvas a shape mask and an optional flat paint colour by installing a shape
 * stamper and forwarding to it. Strokes still enter through the inherited paint calls.
 */
#include "v2.0/ScribbleShapeNode.h"

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Sprite.h"
#include "v2.0/ScribbleShape.h"

ScribbleShapeNode* ScribbleShapeNode::create(const engine::Size& size)
{
    return engine::createWithInit<ScribbleShapeNode>(size);
}

// This replaces the base constructor's plain stamper, and shapeScribble's unchecked cast relies on
// it.
ScribbleShapeNode::ScribbleShapeNode() { installScribble(std::make_unique<ScribbleShape>(engine::Sprite::create())); }

bool ScribbleShapeNode::init(const engine::Size& size)
{
    if (!ScribbleNode::init(size)) return false;
    // Antialiased stamps have all four components scaled by the brush's alpha, so the canvas has
    // to be shown without multiplying by alpha again.
    getCanvas()->getSprite()->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}

// The constructor installs a ScribbleShape and nothing replaces it.
ScribbleShape* ScribbleShapeNode::shapeScribble() const { return static_cast<ScribbleShape*>(getScribble()); }

bool ScribbleShapeNode::setShape(const std::string& path, const engine::Vec2& position)
{
    engine::Sprite* shape = AssetCheck::loadSprite(path);
    // Leaving before the stamper is reached keeps the old mask in force.
    if (!shape) return false;
    shape->setPosition(position);
    shapeScribble()->setShape(shape);
    return true;
}

bool ScribbleShapeNode::setShape(const std::string& path) { return setShape(path, canvasCentre()); }

bool ScribbleShapeNode::useTargetColor(const engine::Color4F& color)
{
    shapeScribble()->setTarget(color);
    return true;
}
