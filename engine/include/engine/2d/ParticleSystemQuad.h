#pragma once

#include <vector>

#include "engine/2d/ParticleSystem.h"
#include "engine/render/Vertex.h"

namespace engine {

// A particle system drawn as one textured quad per particle (size x size, centred on the particle,
// turned by its spin), all queued as one command. Vertex colours are the particle's colour times the
// node's displayed opacity. Textures are premultiplied: a blend pair whose source factor is SRC_ALPHA
// draws with ONE and premultiplied vertex colours instead, which is the same picture.
class ParticleSystemQuad : public ParticleSystem {
public:
    // An empty system (no particles) to be configured.
    static ParticleSystemQuad* create();
    // From a particle property list; null (one log line) when it cannot be loaded.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(0); }
    bool init(const std::string& plistFile) { return initWithFile(plistFile); }
    bool init(int numberOfParticles) { return initWithTotalParticles(numberOfParticles); }

    // The quads of the last draw, in node space.
    const std::vector<Quad>& getQuads() const { return _quads; }

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    std::string getDescription() const override;

protected:
    ParticleSystemQuad() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    // A premultiplied texture under a straight-alpha pair (source SRC_ALPHA): the vertex colours are
    // premultiplied and the source factor drawn becomes ONE.
    bool premultipliesColors() const;
    void updateQuads();

    std::vector<Quad> _quads;
};

} // namespace engine
