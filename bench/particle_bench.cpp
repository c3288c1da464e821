// Particle benchmark: a frame of 10 full systems of 200 particles each, every one updated (emission,
// motion, ageing) and queued as its quads into a renderer.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {
constexpr int kSystems = 10;
constexpr int kParticles = 200;
constexpr float kFrame = 1.0f / 60.0f;

// The returned system is held by no RefPtr here, so the caller has to attach it to a node before
// the autorelease pool is cleared.
ParticleSystemQuad* makeSystem(Texture2D* texture, int index)
{
    ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(kParticles);
    system->setTexture(texture);
    system->setPosition(Vec2(80.0f * static_cast<float>(index), 100.0f));
    system->setLife(2.0f);
    system->setLifeVar(0.0f);
    // 200 / 2 = 100 particles a second, each living exactly 2 s since the life variance is 0,
    // settle at 200 live ones, the system's capacity.
    system->setEmissionRate(kParticles / 2.0f);
    system->setAngle(90.0f);
    system->setAngleVar(30.0f);
    system->setSpeed(120.0f);
    system->setSpeedVar(30.0f);
    system->setGravity(Vec2(0.0f, -80.0f));
    system->setRadialAccel(5.0f);
    system->setTangentialAccel(10.0f);
    system->setStartSize(16.0f);
    system->setStartSizeVar(4.0f);
    system->setEndSize(4.0f);
    system->setStartSpin(0.0f);
    system->setEndSpin(180.0f);
    system->setStartColor(Color4F(1.0f, 0.8f, 0.2f, 1.0f));
    system->setEndColor(Color4F(1.0f, 0.2f, 0.0f, 0.0f));
    system->setBlendFunc(BlendFunc::ADDITIVE);
    return system;
}

void BM_ParticleUpdate(benchmark::State& state)
{
    // A fixed seed gives the varied angles, speeds and sizes the same sequence on each run.
    random::seed(1);
    std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    RefPtr<Texture2D> texture = Texture2D::createWithData(pixels.data(), pixels.size(), PixelFormat::RGBA8888, 8, 8);
    RefPtr<Node> root = Node::create();
    // Plain pointers: the systems stay alive as children of `root`.
    std::vector<ParticleSystemQuad*> systems;
    for (int i = 0; i < kSystems; ++i) {
        systems.push_back(makeSystem(texture.get(), i));
        root->addChild(systems.back());
    }
    // Fill every system: 2 s of frames.
    for (int frame = 0; frame < 150; ++frame)
        for (ParticleSystemQuad* system : systems) system->update(kFrame);
    AutoreleasePool::getInstance()->clear();

    Renderer renderer;
    renderer.setScreenDrawEnabled(false); // queueing is measured, not the GL draw
    for (auto _ : state) {
        for (ParticleSystemQuad* system : systems) system->update(kFrame);
        root->visit(&renderer, Mat4::IDENTITY, 0);
        // Read between visit() and render(), while the frame's commands are still queued.
        benchmark::DoNotOptimize(renderer.getQueuedCommandCount());
        renderer.render();
    }
    int live = 0;
    // Counted once after the loop and taken as the load of each iteration, which holds because the
    // systems were full from the start.
    for (ParticleSystemQuad* system : systems) live += system->getParticleCount();
    state.counters["particles"] = live;
    state.SetItemsProcessed(state.iterations() * live);
    // The pointers in `systems` must not be used from here on.
    root->removeAllChildren();
    AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_ParticleUpdate);

} // namespace

BENCHMARK_MAIN();
