/*
 * Draws a brush sprite into a render texture so that each stamp shows the matching piece of a
 * target picture. The paint() overloads all end in stamp(), which moves world points into the
 * canvas picture's space, drops those outside it, queues one brush quad for each of the rest and
 * renders the queue before it returns. Shader settings live as uniforms in the brush's program
 * state, so installBrushShader has to run first: without a state the setters send nothing to the
 * shader.
 */
#include "v2.0/Scribble.h"

#include "engine/2d/Director.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "v2.0/ScribbleShaders.h"
#include "v2.0/ScribbleUtil.h"

namespace {
constexpr const char* kProgramName = "kScribbleShaderName";
constexpr const char* kBatchSuffix = "Batch";

engine::Vec2 sizeOf(const engine::Sprite* sprite)
{
    const engine::Size& size = sprite->getContentSize();
    return engine::Vec2(size.width, size.height);
}

void checkAlphaTestValue(float value)
{
    if (value > 1.0f || value < 0.0f) engine::logLevel(engine::LogLevel::Error, "Apha value must in [0.0,1.0]");
}
} // namespace

Scribble::Scribble(engine::Sprite* brush) : m_pBrush(brush) {}

Scribble::~Scribble()
{
    // The keys are empty until installBrushShader has run, so a stamper that never had a shader
    // removes nothing from the cache.
    engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
    if (!m_sProgramKey.empty()) cache->removeGLProgram(m_sProgramKey);
    if (!m_sBatchProgramKey.empty()) cache->removeGLProgram(m_sBatchProgramKey);
}

// ---- program ----

void Scribble::setBrushShader() { installBrushShader(ScribbleShader_frag); }

void Scribble::installBrushShader(const char* fragmentSource)
{
    ScribbleUtil* util = ScribbleUtil::getInstance();
    m_sProgramKey = util->createUniqueGLProgramName(kProgramName, this);
    engine::GLProgram* program =
        util->loadGLProgram(engine::shaders::kPositionTextureColorVert, fragmentSource, m_sProgramKey);
    if (!program) return;
    m_pProgram = program;
    const std::string batchSource = util->batchStampShader(fragmentSource);
    m_sBatchProgramKey = m_sProgramKey + kBatchSuffix;
    // Without its batch form the stamper draws one stamp at a time.
    m_pBatchProgram = batchSource.empty() ? nullptr
                                          : util->loadGLProgram(ScribbleStampBatch_vert, batchSource, m_sBatchProgramKey);
    // The batch key was made before the build was tried, so its cache entry is dropped when there
    // is no batch program to go with it.
    if (!m_pBatchProgram) engine::GLProgramCache::getInstance()->removeGLProgram(m_sBatchProgramKey);
    if (!m_pBrush) return;
    engine::GLProgramState* current = brushState();
    // A brush that already carries this program keeps its uniforms; the defaults below would
    // overwrite what the setters have put there.
    if (current && current->getGLProgram() == program) return;
    util->setGLProgram(m_pBrush.get(), program);
    // These setters write through brushState(), which reads the state from the brush, so they must
    // come after setGLProgram or the values would go to the previous program's state.
    setBrushAlphaTestValue(0.0f);
    setTargetAlphaTestValue(0.0f);
    setTargetSolid(true, 1.0f);
    setBrushTexture();
}

engine::GLProgramState* Scribble::brushState() const
{
    return m_pBrush ? m_pBrush->getGLProgramState() : nullptr;
}

// ---- brush ----

void Scribble::setBrushType(BrushType type)
{
    // Stored before the brush is checked, so getBrushType() reports the type even when there is no
    // brush to take the blend pair.
    m_BrushType = type;
    if (!m_pBrush) return;
    switch (type) {
    case 0:
        m_pBrush->setBlendFunc({GL_ONE, m_bAntiAliasingBrush ? GLenum(GL_ONE_MINUS_SRC_ALPHA) : GLenum(GL_ZERO)});
        break;
    case 1: m_pBrush->setBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA}); break;
    case 2: m_pBrush->setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}); break;
    // The stamp's own colour is multiplied by zero and only its alpha counts: a canvas value of
    // 200 under a stamp alpha of 0.25 becomes 50.
    case 3: m_pBrush->setBlendFunc({GL_ZERO, GL_SRC_ALPHA}); break;
    case 4: m_pBrush->setBlendFunc({GL_ZERO, GL_ZERO}); break;
    default: break;
    }
}

void Scribble::setBrush(engine::Texture2D* texture)
{
    if (!texture || !m_pBrush) return;
    m_pBrush->setSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize())));
    // The new frame can change both size and texture, and the uniforms would still describe the
    // old picture without this call.
    setBrushTexture();
}

void Scribble::setBrushTexture()
{
    engine::GLProgramState* state = brushState();
    if (!state) return;
    state->setUniformVec2("v_texSize_brush", sizeOf(m_pBrush.get()));
    state->setUniformTexture("s_texture_brush", m_pBrush->getTexture());
}

void Scribble::setAntiAliasingBrush(bool antiAliasing)
{
    m_bAntiAliasingBrush = antiAliasing;
    if (engine::GLProgramState* state = brushState()) state->setUniformInt("anti_aliasing_brush", antiAliasing ? 1 : 0);
}

void Scribble::setBrushAlphaTestValue(float value)
{
    checkAlphaTestValue(value);
    if (engine::GLProgramState* state = brushState()) state->setUniformFloat("f_alpha_value_brush", value);
}

// ---- target ----

void Scribble::setTarget(engine::Sprite* target)
{
    // Pictures are compared by texture, not by sprite. A null target passes this test and clears
    // m_pTarget; setTargetTexture then leaves the old uniforms in place, but canStamp() refuses to
    // stamp without a target.
    if (m_pTarget && target && target->getTexture() == m_pTarget->getTexture()) return;
    m_pTarget = target;
    setTargetTexture(target);
}

// Changes only what the shader samples. The sprite is not stored, so stamps are still positioned
// against getTarget().
void Scribble::setTargetTexture(engine::Sprite* target)
{
    engine::GLProgramState* state = brushState();
    if (!target || !state) return;
    state->setUniformVec2("v_texSize_target", sizeOf(target));
    state->setUniformTexture("s_texture_target", target->getTexture());
}

void Scribble::setTargetSolid(bool solid, float rate)
{
    engine::GLProgramState* state = brushState();
    if (!state) return;
    state->setUniformInt("v_solid_brush", solid ? 1 : 0);
    state->setUniformFloat("v_solid_rate", rate);
}

void Scribble::setTargetAlphaTestValue(float value)
{
    checkAlphaTestValue(value);
    if (engine::GLProgramState* state = brushState()) state->setUniformFloat("f_alpha_value_target", value);
}

// ---- canvas ----

void Scribble::antiAliasing(engine::RenderTexture* canvas)
{
    if (canvas) canvas->getSprite()->getTexture()->setAntiAliasTexParameters();
}

void Scribble::disAntiAliasing(engine::RenderTexture* canvas)
{
    if (canvas) canvas->getSprite()->getTexture()->setAliasTexParameters();
}

// ---- stamping ----

bool Scribble::stampPosition(const engine::Vec2& point, engine::Vec2& position) const
{
    engine::Sprite* frame = getTarget();
    if (!frame || !m_pBrush) return false;
    const engine::Vec2& framePosition = frame->getPosition();
    const engine::Vec2 frameSize = sizeOf(frame), brushSize = sizeOf(m_pBrush.get());
    // The target is taken as centred on its position and unscaled. x runs from its left edge to
    // the brush's left edge; y is flipped to run down from its top edge to the brush's top edge.
    // With a 200 x 100 target at (100, 50), a 20 x 20 brush and the point (60, 70), x = -40 + 100
    // - 10 = 50 and y = 100 - (20 + 50 + 10) = 20.
    position.x = (point.x - framePosition.x) + frameSize.x / 2 - brushSize.x / 2;
    position.y = frameSize.y - ((point.y - framePosition.y) + frameSize.y / 2 + brushSize.y / 2);
    return true;
}

void Scribble::setPaintPosition(const engine::Vec2& point)
{
    engine::GLProgramState* state = brushState();
    engine::Vec2 position;
    if (state && stampPosition(point, position)) state->setUniformVec2("v_texCoord_target", position);
}

// Expects a brush with a program state, which stamp() checks through canStamp() before it queues
// anything.
void Scribble::queueStamp(engine::Renderer* renderer, const engine::Vec2& point)
{
    m_pBrush->setPosition(point);
    engine::GLProgramState* state = brushState();
    engine::Vec2 position;
    // The batch program stands in only for the stamper's own program; a brush given another one
    // since must draw itself. stampPosition comes last because it also fills in `position` for the
    // quad.
    if (m_pBatchProgram && m_pBrush->isVisible() && state->getGLProgram() == m_pProgram.get() &&
        stampPosition(point, position)) {
        // The brush's quad as it draws itself, but with the batch program: one draw call for all stamps.
        const engine::DrawState drawState{m_pBrush->getTexture(), state, m_pBrush->getBlendFunc(), m_pBatchProgram.get()};
        // A uniform has one value for a whole draw call, so stamps sharing a call carry their
        // position along with the quad instead.
        renderer->addQuads(m_pBrush->getGlobalZOrder(), drawState, &m_pBrush->getQuad(), 1,
                           m_pBrush->getNodeToParentTransform(), &position);
        return;
    }
    // Each queued stamp keeps the stamp position it was queued with.
    setPaintPosition(point);
    // With the identity as parent transform, the brush's position is read directly in canvas
    // picture space.
    m_pBrush->visit(renderer, engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK);
}

bool Scribble::hasBrush() const { return m_pBrush && m_pBrush->getTexture() && brushState(); }

bool Scribble::canStamp() const { return hasBrush() && m_pTarget && m_pTarget->getTexture(); }

void Scribble::paint(engine::RenderTexture* canvas, const engine::Vec2& point)
{
    paint(canvas, std::vector<engine::Vec2>{point});
}

void Scribble::paint(engine::RenderTexture* canvas, const engine::Vec2& from, const engine::Vec2& to)
{
    if (!m_pBrush) return;
    // The cast drops the fraction: a brush 50 wide at scale 1 gives 12.5 and so steps of 12, while
    // one 3 wide gives 0, which is passed to steps() as it is.
    const int step = static_cast<int>(m_pBrush->getContentSize().width / 4.0f * m_pBrush->getScaleX());
    const StrokeSteps steps = ScribbleUtil::getInstance()->steps(from, to, static_cast<float>(step));
    stamp(canvas, steps.count, [&steps](std::int64_t k) { return steps.at(k); });
}

void Scribble::paint(engine::RenderTexture* canvas, const std::vector<engine::Vec2>& points)
{
    // The lambda refers to the caller's vector, which is fine because stamp() calls it only before
    // returning.
    stamp(canvas, static_cast<std::int64_t>(points.size()), [&points](std::int64_t k) { return points[k]; });
}

void Scribble::stamp(engine::RenderTexture* canvas, std::int64_t count, const std::function<engine::Vec2(std::int64_t)>& pointAt)
{
    if (!canvas || !canStamp()) return;
    engine::Sprite* picture = canvas->getSprite();
    const engine::Rect bounds(engine::Vec2::ZERO, picture->getContentSize());
    // Taken once for the whole call, so the canvas picture must not move while the points are
    // being read.
    const engine::Mat4 worldToPicture = picture->getWorldToNodeTransform();
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    bool drawing = false;
    for (std::int64_t k = 0; k < count; ++k) {
        const engine::Vec2 point = worldToPicture.transformPoint(pointAt(k));
        if (!bounds.containsPoint(point)) continue;
        // The pass is opened at the first point that lands on the picture, so a stroke wholly
        // outside never touches the canvas.
        if (!drawing) canvas->begin();
        drawing = true;
        queueStamp(renderer, point);
    }
    if (!drawing) return;
    // All stamps in one pass, in order: overlapping stamps meet in the blending as they would one by one.
    canvas->end();
    // Rendering here rather than at the end of the frame puts the stamps on the canvas before the
    // caller goes on.
    renderer->render();
}
