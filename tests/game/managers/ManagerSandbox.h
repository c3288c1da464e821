#pragma once

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"
#include "engine/platform/UserDefault.h"

// A test whose asset root and writable directory are a fresh temporary directory, with a new settings store and
// a new recording audio player. The game's managers are process-wide singletons, so the tests build their own
// manager objects on top of this.
class ManagerSandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        dropEngineState();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(dir.path());
        files->setWritablePath(dir.path());
    }
    void TearDown() override { dropEngineState(); }

    // What a restart of the app does to the store and the player: both are read afresh on next use.
    static void restart()
    {
        engine::UserDefault::destroyInstance();
        engine::AudioEngine::destroyInstance();
    }

    static engine::RecordingAudioBackend& recorder() { return *engine::AudioEngine::getInstance()->getRecorder(); }

    testing_support::TempDir dir;
    testing_support::LogCapture log;

private:
    static void dropEngineState()
    {
        restart();
        engine::FileUtils::destroyInstance();
    }
};
