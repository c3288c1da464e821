#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Recorder.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"
#include "engine/render/Image.h"

namespace armaturetest {

// "hero" (hero/hero.ExportJson with its sheet hero/hero0.plist, hero/hero0.png): body at (100, 50); arm on body at (20, 0) turned 90° clockwise, z 2, two displays; hand on arm at
// (10, 0), listed before its parent. Movements:
//   once:    4 frames; arm x 0 -> 8 over frames 0..2 then holds, display 1 from frame 2; events begin/mid/end
//   loop:    3 frames, looping; body x 0 -> 30; event tick on frame 0
//   blended: 2 frames, blend 4; body x +40 throughout
//   fade:    2 frames; body alpha 255 -> 51
inline const char* kHeroFile = R"({
  "sheets": [{"plist": "hero0.plist"}],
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

// The sheet of the hero: a 32 x 16 picture whose frames are body.png (20 x 10, red), arm.png (4 x 4, green),
// arm_up.png (4 x 4, blue) and hand.png (4 x 4, white), side by side along the top edge.
inline const char* kHeroSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>body.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string></dict>
    <key>arm.png</key><dict><key>frame</key><string>{{20,0},{4,4}}</string></dict>
    <key>arm_up.png</key><dict><key>frame</key><string>{{24,0},{4,4}}</string></dict>
    <key>hand.png</key><dict><key>frame</key><string>{{28,0},{4,4}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer></dict>
</dict></plist>)";

inline void writeText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Writes the hero's three files into `folder` (ending in '/'); returns the description file's path.
inline std::string writeHeroFiles(const std::string& folder)
{
    const engine::Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    std::vector<engine::Color4B> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) pixels.push_back(x < 20 ? red : x < 24 ? green : x < 28 ? blue : white);
    writeText(folder + "hero0.plist", kHeroSheet);
    engine::Image* picture = engine::Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                                               pixels.size() * 4, 32, 16, false);
    EXPECT_TRUE(picture && picture->saveToFile(folder + "hero0.png"));
    writeText(folder + "hero.ExportJson", kHeroFile);
    return folder + "hero.ExportJson";
}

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
        engine::SpriteFrameCache::destroyInstance();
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
        writeHeroFiles(dir.path() + "hero/");
        if (!manager()->addArmatureFileInfo("hero/hero.ExportJson")) return nullptr;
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
