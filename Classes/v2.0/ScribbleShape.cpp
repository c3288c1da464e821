/*
 * Masks brush stamps by the transparency of a shape picture, painting either a target picture or
 * one flat colour. The shader looks up target and shape at the same place, counted from the
 * shape's top-left corner, so the two pictures are expected to share that corner.
 */
#include "v2.0/ScribbleShape.h"

#include "engine/2d/Sprite.h"
#include "engine/render/GLProgramState.h"
#include "v2.0/ScribbleShaders.h"

ScribbleShape::ScribbleShape(engine::Sprite* brush) : Scribble(brush) {}

void ScribbleShape::setBrushShader() { installBrushShader(ScribbleShapeShader_frag); }

void ScribbleShape::setTarget(engine::Sprite* target)
{
    Scribble::setTarget(target);
    m_bTargetColor = false;
    // Needed also for an unchanged target, since a flat colour may have been chosen in between.
    if (engine::GLProgramState* state = brushState()) state->setUniformInt("v_taret_type_color", 0);
}

void ScribbleShape::setTarget(const engine::Color4F& color)
{
    m_bTargetColor = true;
    engine::GLProgramState* state = brushState();
    if (!state) return;
    state->setUniformVec4("v_color_target", engine::Vec4(color.r, color.g, color.b, color.a));
    state->setUniformInt("v_taret_type_color", 1);
}

void ScribbleShape::setShape(engine::Sprite* shape)
{
    // Null gets past this check and removes the shape, after which canStamp refuses every stamp.
    if (m_pShape && shape && shape->getTexture() == m_pShape->getTexture()) return;
    m_pShape = shape;
    setShapeTexture(shape);
}

void ScribbleShape::setShapeTexture(engine::Sprite* shape)
{
    engine::GLProgramState* state = brushState();
    if (!shape || !state) return;
    const engine::Size& size = shape->getContentSize();
    // The shader divides a place by this size: (30, 40) in a 200 x 100 shape is sampled at (0.15,
    // 0.4).
    state->setUniformVec2("v_texSize_shape", engine::Vec2(size.width, size.height));
    state->setUniformTexture("s_texture_shape", shape->getTexture());
}

bool ScribbleShape::canStamp() const
{
    const bool hasPaint = m_bTargetColor || (m_pTarget && m_pTarget->getTexture());
    return hasPaint && hasBrush() && m_pShape && m_pShape->getTexture();
}
