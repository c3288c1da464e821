/*
 * Confines brush stamps to one colour region of a pattern picture by feeding values to the pattern
 * fragment shader. The pattern, its chosen colour and the tolerance decide where paint lands; the
 * target picture or flat colour decides what lands there, and the later setTarget call wins.
 * Values go straight into the brush's program state, so one set while there is no such state is
 * not stored for later.
 */
#include "v2.0/ScribblePattern.h"

#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "v2.0/ScribblePatternShader.h"

ScribblePattern::ScribblePattern(engine::Sprite* brush) : Scribble(brush) {}

void ScribblePattern::setBrushShader() { installBrushShader(ScribblePatternShader_frag); }

void ScribblePattern::setTarget(engine::Sprite* target)
{
    Scribble::setTarget(target);
    m_bTargetColor = false;
    // Sent even when the sprite is the same as before, because a flat colour may have been in
    // force since.
    if (engine::GLProgramState* state = brushState()) state->setUniformInt("v_taret_type_color", 0);
}

void ScribblePattern::setTarget(const engine::Color4F& color)
{
    m_bTargetColor = true;
    engine::GLProgramState* state = brushState();
    if (!state) return;
    // The shader does not multiply red, green and blue by this alpha, so half-transparent red in
    // premultiplied form is (0.5, 0, 0, 0.5).
    state->setUniformVec4("v_color_target", engine::Vec4(color.r, color.g, color.b, color.a));
    state->setUniformInt("v_taret_type_color", 1);
}

void ScribblePattern::setPattern(engine::Sprite* pattern)
{
    // Null passes this check and drops the held pattern; the old uniforms stay bound, but canStamp
    // then refuses to paint.
    if (m_pPattern && pattern && pattern->getTexture() == m_pPattern->getTexture()) return;
    m_pPattern = pattern;
    setPatternTexture(pattern);
}

void ScribblePattern::setPatternTexture(engine::Sprite* pattern)
{
    if (!pattern || !pattern->getTexture()) return;
    pattern->getTexture()->setAliasTexParameters();
    engine::GLProgramState* state = brushState();
    if (!state) return;
    const engine::Size& size = pattern->getContentSize();
    state->setUniformVec2("v_texSize_pattern", engine::Vec2(size.width, size.height));
    state->setUniformTexture("s_texture_pattern", pattern->getTexture());
}

void ScribblePattern::setTolerance(int tolerance)
{
    // A tolerance of 8 becomes about 0.031 on the shader's 0 to 1 scale; 0 is raised there to one
    // step, 1/255.
    if (engine::GLProgramState* state = brushState()) state->setUniformFloat("f_tolerance", tolerance / 255.0f);
}

void ScribblePattern::setPatternColor(const engine::Color4F& color)
{
    // Only red, green and blue take part in the match. The shader scales them by the texel's
    // alpha, so red 1.0 is compared with 0.5 on a half-transparent texel.
    if (engine::GLProgramState* state = brushState())
        state->setUniformVec4("v_pattern_color", engine::Vec4(color.r, color.g, color.b, color.a));
}

bool ScribblePattern::canStamp() const
{
    if (!m_pPattern || !m_pPattern->getTexture()) {
        if (!m_bReportedNoPattern)
            engine::logLevel(engine::LogLevel::Warning, "ScribblePattern: no pattern set, nothing is painted");
        // The warning appears once in the stamper's life, not at every refused stamp; the flag is
        // mutable because this check is const.
        m_bReportedNoPattern = true;
        return false;
    }
    const bool hasPaint = m_bTargetColor || (m_pTarget && m_pTarget->getTexture());
    return hasPaint && hasBrush();
}
