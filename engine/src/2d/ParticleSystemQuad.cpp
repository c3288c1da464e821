/*
 * Turns the live particles into textured quads and hands them to the renderer. Each draw rebuilds
 * all quads from the simulation's current state, so nothing carries over between frames except the
 * buffer's storage. Vertex colours and the blend function depend on the same premultiplication
 * test and have to agree.
 */
#include "engine/2d/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Clamps before scaling and rounds to nearest, so 0.5 becomes 128 and an overshoot of 1.2 stays at
// 255.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

ParticleSystemQuad* ParticleSystemQuad::create() { return createWithInit<ParticleSystemQuad>(); }

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    return createWithInit<ParticleSystemQuad>(plistFile);
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles)
{
    return createWithInit<ParticleSystemQuad>(numberOfParticles);
}

// True when the texture's colours already contain their alpha but the blend function would
// multiply by alpha again. updateQuads and draw both ask this, which keeps vertex colours and
// blending in step.
bool ParticleSystemQuad::premultipliesColors() const
{
    return _texture && _texture->hasPremultipliedAlpha() && _blendFunc.src == GL_SRC_ALPHA;
}

void ParticleSystemQuad::updateQuads()
{
    // Where the emitter's origin was at each particle's emission, seen from the node now.
    Mat4 toNode;
    // Undoes the space chosen by emitterOrigin. Because the node's present transform is used,
    // particles already emitted stay behind when a FREE emitter moves.
    if (_positionType == PositionType::FREE) toNode = getWorldToNodeTransform();
    else if (_positionType == PositionType::RELATIVE) toNode = getParentToNodeTransform();
    const bool grouped = _positionType == PositionType::GROUPED;

    const bool premultiply = premultipliesColors();
    const float opacity = static_cast<float>(_displayedOpacity) / 255.0f;

    _quads.resize(static_cast<std::size_t>(_particleCount));
    for (int i = 0; i < _particleCount; ++i) {
        const Particle& p = _particles[static_cast<std::size_t>(i)];
        const Vec2 centre = grouped ? p.position : p.position + toNode.transformPoint(p.startPosition);

        const float alpha = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
        // For a premultiplied texture the vertex colour must be scaled too: red 1 at alpha 0.5 and
        // full opacity is stored as 128 with alpha 128.
        const float rgbScale = premultiply ? alpha : 1.0f;
        const Color4B color(toByte(p.color.r * rgbScale), toByte(p.color.g * rgbScale), toByte(p.color.b * rgbScale),
                            toByte(alpha));

        const float half = p.size * 0.5f;
        // Corner offsets turned clockwise by the spin.
        Vec2 right(half, 0.0f), up(0.0f, half);
        if (p.rotation != 0.0f) {
            // Negated because positive angles turn anticlockwise with y up. A spin of 90 gives
            // right = (0, -half) and up = (half, 0), a clockwise quarter turn.
            const float radians = -degreesToRadians(p.rotation);
            const float c = std::cos(radians), s = std::sin(radians);
            right = Vec2(half * c, half * s);
            up = Vec2(-half * s, half * c);
        }
        auto corner = [&](float sx, float sy) {
            const Vec2 v = centre + right * sx + up * sy;
            return Vec3(v.x, v.y, 0.0f);
        };
        Quad& q = _quads[static_cast<std::size_t>(i)];
        q.tl = Vertex{corner(-1, 1), color, {0.0f, 0.0f}};
        q.bl = Vertex{corner(-1, -1), color, {0.0f, 1.0f}};
        q.tr = Vertex{corner(1, 1), color, {1.0f, 0.0f}};
        q.br = Vertex{corner(1, -1), color, {1.0f, 1.0f}};
    }
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, std::uint32_t)
{
    if (!renderer || _particleCount == 0) return;
    updateQuads();
    BlendFunc blend = _blendFunc;
    // The vertex colours already carry alpha, so a source factor of GL_ONE keeps it from being
    // applied twice. The node's own blend function is left unchanged.
    if (premultipliesColors()) blend.src = GL_ONE;
    renderer->addQuads(_globalZOrder, DrawState{_texture.get(), _glProgramState, blend}, _quads.data(), _quads.size(),
                       transform);
}

std::string ParticleSystemQuad::getDescription() const
{
    return "<ParticleSystemQuad | Tag = " + std::to_string(_tag) + ", Particles = " + std::to_string(_totalParticles) +
           ">";
}

} // namespace engine
