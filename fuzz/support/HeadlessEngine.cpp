/*
 * Builds a headless engine around one input and takes it down again, while the temporary folder
 * lives as long as the process. The constructor goes through folder(), which hides the display
 * before the harness exists, then starts an empty scene that step() advances.
 */
#include "HeadlessEngine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TemporaryDirectory.h"

namespace fuzz {

namespace {
// Before the first GL call: the EGL loader then finds no driver, and the engine runs without a display.
bool hideTheDisplay()
{
    setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
    return true;
}
} // namespace

const std::string& HeadlessEngine::folder()
{
    // Function statics initialise once and in order, so the variable is set before the directory
    // is made and before a caller has a path to start an engine with.
    static const bool hidden = hideTheDisplay();
    static engine::testing::TemporaryDirectory directory("fuzz");
    (void)hidden;
    return directory.path();
}

HeadlessEngine::HeadlessEngine()
{
    engine::testing::HarnessOptions options;
    options.assetRoot = FUZZ_ASSET_PACK;
    options.writableDirectory = folder();
    options.storageDirectory = folder();
    _harness = std::make_unique<engine::testing::Harness>(options);
    _scene = engine::Scene::create();
    _harness->director()->runWithScene(_scene);
}

HeadlessEngine::~HeadlessEngine()
{
    // The harness goes before the two shared caches, so they are still there while the scene is
    // torn down.
    _harness.reset();
    engine::SpriteFrameCache::destroyInstance();
    engine::ArmatureDataManager::destroyInstance();
}

std::string HeadlessEngine::write(const std::string& name, const std::uint8_t* data, std::size_t size) const
{
    const std::string path = folder() + name;
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

void silenceLog()
{
    static const bool silenced = [] {
        engine::setLogHook([](engine::LogLevel, const std::string&) {});
        engine::setLogEcho(false);
        return true;
    }();
    (void)silenced;
}

void HeadlessEngine::step(int frames) const { _harness->step(frames); }

} // namespace fuzz
