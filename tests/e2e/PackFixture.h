/*
 * Gives each test a fresh headless engine rooted at the built asset pack, and a lookup for files
 * in it. The caches are process-wide, so they are dropped both before the harness is made and
 * after it is gone; otherwise one test's frames and armatures could hide a file absent in the
 * next.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Harness.h"

// The headless engine on the stand-in asset pack the build made (build/assets), for checks of the pack itself.
class PackFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dropCaches();
        engine::testing::HarnessOptions options;
        options.assetRoot = std::string(PIZZA_ASSET_PACK) + "/";
        harness = std::make_unique<engine::testing::Harness>(options);
    }
    void TearDown() override
    {
        // The harness goes before the caches, so its teardown runs while they still exist.
        harness.reset();
        dropCaches();
    }
    static void dropCaches()
    {
        AssetCheck::forgetReported();
        engine::ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
    }
    static bool inPack(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }

    std::unique_ptr<engine::testing::Harness> harness;
};
