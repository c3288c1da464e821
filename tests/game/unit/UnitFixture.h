#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TemporaryDirectory.h"

// The game's widgets on the headless engine: a 960 x 640 screen, an asset root of pictures the test writes,
// and a running scene to put the widgets in.
class UnitFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dropCaches();
        engine::testing::HarnessOptions options;
        options.assetRoot = assets.path();
        harness = std::make_unique<engine::testing::Harness>(options);
        scene = engine::Scene::create();
        harness->director()->runWithScene(scene);
        harness->step();
    }
    void TearDown() override
    {
        harness.reset();
        dropCaches();
    }
    // What the harness does not reset itself.
    static void dropCaches()
    {
        AssetCheck::forgetReported();
        engine::ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
    }

    // A picture of one colour under the asset root (folders made as needed); returns its relative name.
    std::string writePicture(const std::string& name, int width, int height,
                             engine::Color4B colour = engine::Color4B(255, 255, 255, 255))
    {
        return writePicture(name, width, height, std::vector<engine::Color4B>(std::size_t(width * height), colour));
    }
    // The same from straight-alpha pixels, rows top first.
    std::string writePicture(const std::string& name, int width, int height, const std::vector<engine::Color4B>& pixels)
    {
        const std::filesystem::path path = assets.path() + name;
        std::filesystem::create_directories(path.parent_path());
        engine::Image* image = engine::Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                                                pixels.size() * 4, width, height, false);
        EXPECT_TRUE(image && image->saveToFile(path.string())) << name;
        return name;
    }

    // A text file under the asset root; returns its relative name.
    std::string writeText(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = assets.path() + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return name;
    }

    engine::testing::Harness& h() { return *harness; }
    std::size_t missingAssetLines() const { return harness->countLogLines("missing asset:"); }

    engine::testing::TemporaryDirectory assets{"unit-assets"};
    std::unique_ptr<engine::testing::Harness> harness;
    engine::Scene* scene = nullptr;
};
