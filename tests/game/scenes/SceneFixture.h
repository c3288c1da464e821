#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/math/Color.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TemporaryDirectory.h"

namespace engine {
class Node;
}

namespace scenes_test {

// The scene class shown by the running scene (its wrapped layer), when it is a T.
template <typename T>
T* shown()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().at(0));
}

// The nodes under `root` (depth first, root included) that are a T.
template <typename T>
std::vector<T*> nodesUnder(engine::Node* root);

// The game's scenes on the headless engine with the process's Java side (the JVM starts once, with the game's
// natives, as the app's load hook does): a 1136 x 640 screen fitted to the 960 x 640 design as at launch, an
// asset root of files the test writes, the Java side reset with every service registered, its storage
// directory the harness's. Frames tick the Java side first, as the runner does.
class SceneTest : public ::testing::Test {
protected:
    explicit SceneTest(engine::Size frame = {1136.0f, 640.0f});
    ~SceneTest() override;

    // ---- asset root ----
    // A picture of one colour (folders made as needed).
    void writePicture(const std::string& name, int width, int height,
                      engine::Color4B colour = engine::Color4B(255, 255, 255, 255));
    void writeText(const std::string& name, const std::string& text);
    // A skeletal animation `dir` + `name` + ".ExportJson" with its picture sheets `dir` + `name` + i (".png",
    // ".plist"; the first holds the one bone's picture): the movement "Animation1" of `frames` frames played
    // once, then "Animation2" looping.
    void writeArmature(const std::string& dir, const std::string& name, int sheets, int frames);
    // The picture sheets dir + name + i (".png", ".plist") of an armature, i from 0; the first holds the frame
    // `firstFrame`, the others a spare frame each.
    void writeSheets(const std::string& dir, const std::string& name, int sheets, const std::string& firstFrame);
    // A sound "sound/" + name that the player finds.
    void writeSound(const std::string& name) { writeText("sound/" + name, "sound"); }
    const std::string& assetRoot() const { return _assets.path(); }

    // ---- time and input ----
    void step(int frames = 1);
    void advance(float seconds);
    // Down, a frame, up, a frame.
    void tap(const engine::Vec2& point);
    // Steps until no transition runs (at most 10 s), then one frame more.
    void settle();
    // Runs the scene class as the first scene and lets it settle on stage.
    template <typename T>
    T* start()
    {
        harness->director()->runWithScene(T::scene());
        step();
        return shown<T>();
    }

    // The storage directory the Java side reports, without its trailing '/'.
    std::string storagePath() const;
    // The paths of the effects started so far, in order ("sound/..." as the game names them).
    std::vector<std::string> effectsPlayed() const;
    std::size_t missingAssets() const { return harness->countLogLines("missing asset:"); }

    std::unique_ptr<engine::testing::Harness> harness;

private:
    static void dropCaches();

    engine::testing::TemporaryDirectory _assets{"scene-assets"};
};

template <typename T>
std::vector<T*> nodesUnder(engine::Node* root)
{
    std::vector<T*> found;
    if (!root) return found;
    if (auto* node = dynamic_cast<T*>(root)) found.push_back(node);
    for (engine::Node* child : root->getChildren()) {
        std::vector<T*> more = nodesUnder<T>(child);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

} // namespace scenes_test
