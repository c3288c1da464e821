#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Scene;
namespace testing {
class Harness;
}
} // namespace engine

namespace fuzz {

// The engine as a fuzz target drives it for one input: a fresh headless harness (no display: textures are empty
// shells and nothing is drawn) with a running scene, the stand-in pack as its asset root, its writable directory
// one folder of the process, the log captured and dropped. The destructor tears it all down, sprite frames and armature data included, so no input
// sees what an earlier one left.
class HeadlessEngine {
public:
    HeadlessEngine();
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    engine::testing::Harness& harness() const { return *_harness; }
    engine::Scene* scene() const { return _scene; }
    // The process's folder (ends in '/'): the writable directory and where inputs are written.
    static const std::string& folder();
    // Writes the bytes to `name` in the folder; its full path.
    std::string write(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    // Runs `frames` frames of the scene.
    void step(int frames) const;

private:
    std::unique_ptr<engine::testing::Harness> _harness;
    engine::Scene* _scene = nullptr;
};

// For the targets that need no engine around them: every log line is dropped from now on.
void silenceLog();

} // namespace fuzz
