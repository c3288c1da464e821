#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Recorder.h"
#include "engine/2d/Scene.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"

namespace armaturetest {

// "hero": body at (100, 50); arm on body at (20, 0) turned 90° clockwise, z 2, two displays; hand on arm at
// (10, 0), listed before its parent. Movements:
//   once:    4 frames; arm x 0 -> 8 over frames 0..2 then holds, display 1 from frame 2; events begin/mid/end
//   loop:    3 frames, looping; body x 0 -> 30; event tick on frame 0
//   blended: 2 frames, blend 4; body x +40 throughout
//   fade:    2 frames; body alpha 255 -> 51
inline const char* kHeroFile = R"({
  "armatures": [{
    "name": "hero",
    "bones": [
      {"name": "hand", "parent": "arm", "x": 10, "displays": [{"name": "hand.png"}]},
      {"name": "body", "x": 100, "y": 50, "displays": [{"name": "body.png"}]},
      {"name": "arm", "parent": "body", "x": 20, "rotation": 90, "z": 2,
       "displays": [{"name": "arm.png"}, {"name": "arm_up.png", "x": 1}]}
    ],
    "movements": [
      {"name": "once", "duration": 4, "bones": {
        "arm": [{"frame": 4, "x": 8, "event": "end"}, {"frame": 0, "event": "begin"},
                {"frame": 2, "x": 8, "display": 1, "event": "mid"}]}},
      {"name": "loop", "duration": 3, "loop": true, "bones": {
        "body": [{"frame": 0, "event": "tick"}, {"frame": 3, "x": 30}]}},
      {"name": "blended", "duration": 2, "blend": 4, "bones": {
        "body": [{"frame": 0, "x": 40}, {"frame": 2, "x": 40}]}},
      {"name": "fade", "duration": 2, "bones": {
        "body": [{"frame": 0}, {"frame": 2, "alpha": 51}]}}
    ]
  }]
})";

// A fresh file root, data manager and director around each test; `frame()` runs one director frame at 1/60 s.
class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.path().empty());
        engine::FileUtils::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
    }
    void TearDown() override
    {
        engine::Director::resetInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    engine::ArmatureDataManager* manager() { return engine::ArmatureDataManager::getInstance(); }
    // Writes a description file under the root; returns its relative name.
    std::string writeFile(const std::string& name, const std::string& json)
    {
        dir.write(name, json);
        return name;
    }
    // Registers the hero file and makes a hero armature on the running scene (entered, not yet updated).
    engine::Armature* makeHero()
    {
        if (!manager()->addArmatureFileInfo(writeFile("hero/hero.ExportJson", kHeroFile))) return nullptr;
        engine::Scene* running = scene(); // first: starting it drains the pool
        engine::Armature* hero = engine::Armature::create("hero");
        if (hero) running->addChild(hero);
        return hero;
    }
    // The running scene (started on first use).
    engine::Scene* scene()
    {
        if (!_scene) {
            _scene = engine::Scene::create();
            engine::Director::getInstance()->runWithScene(_scene);
            frame();
        }
        return _scene;
    }
    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            ++frames;
        }
    }

    testing_support::TempDir dir;
    int frames = 0; // director frames run so far

private:
    engine::Scene* _scene = nullptr;
    enginetest::DirectorReset reset;
};

} // namespace armaturetest
