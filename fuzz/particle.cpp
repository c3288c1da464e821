// Particle lists (their embedded pictures included) loaded as the game loads them and run on stage for a while.
#include "HeadlessEngine.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/Scene.h"
#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::HeadlessEngine engine;
    engine::FileUtils::getInstance()->addSearchPath("particle/"); // the pack's particle pictures, named alone
    const std::string path = engine.write("particle.plist", data, size);
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(path);
    if (!system) return 0;
    engine.scene()->addChild(system);
    engine.step(20);
    system->stopSystem();
    engine.step(5);
    system->resetSystem();
    engine.step(5);
    return 0;
}
