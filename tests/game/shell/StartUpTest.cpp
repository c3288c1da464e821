/*
 * Runs the application's launch, background and foreground steps on the harness and checks what
 * they leave in the director, the view, the configuration and the audio calls. StartUp adds a
 * GameApp and a 1280 x 800 frame to ShellTest, with assets from a temporary directory that its
 * tests share. Each of its tests must call harness->launch() before it looks at results. The last
 * test covers the native entry point without that fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Depends/Extension/PKVisibleRect.h"
#include "GameApp.h"
#include "NativeAppInit.h"
#include "ShellFixture.h"
#include "VisibleSize.h"
#include "engine/2d/TransitionScene.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/GLView.h"
#include "engine/testing/TemporaryDirectory.h"
#include "managers/ConfigManager.h"

namespace shell_test {
namespace {

// An asset root with a configuration of one palette colour.
struct ConfigAssets {
    // The member root is initialised before this body runs, although it is declared below, so its
    // path can be used here. The path is joined without a separator and so has to end in one.
    ConfigAssets()
    {
        std::filesystem::create_directories(root.path() + "config");
        std::ofstream(root.path() + "config/config.plist")
            << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>color</key><array><string>1,2,3,4</string></array></dict></plist>)";
    }
    engine::testing::TemporaryDirectory root{"shell-assets"};
};

engine::testing::HarnessOptions launchOptions(const std::string& assets)
{
    engine::testing::HarnessOptions options;
    options.frameSize = engine::Size(1280, 800);
    options.assetRoot = assets;
    return options;
}

// Built on the first call and kept until the process ends, so the directory outlives each fixture
// that points at it.
const std::string& assetRoot()
{
    static ConfigAssets assets;
    return assets.root.path();
}

// The base is constructed first, so the harness exists before app does, and app is destroyed
// before the harness.
class StartUp : public ShellTest {
protected:
    StartUp() : ShellTest(launchOptions(assetRoot())) {}
    GameApp app;
};

TEST_F(StartUp, LaunchKeepsTheHostsViewFitsTheDesignReadsTheConfigurationAndRunsTheFirstScene)
{
    // Everything up to the launch is set to values a launch must change: an empty visible size,
    // one-bit buffers, statistics on and half a second per frame. Without them, a launch that left
    // these alone could pass on earlier values.
    visibleSize = engine::Size();
    engine::GLView::setGLContextAttrs({1, 1, 1, 1, 0, 0});
    // The manager may already hold colours from earlier in the process, so the test counts the
    // increase, not the total.
    const std::size_t colours = ConfigManager::getInstance()->getColor().size();
    engine::Director* director = harness->director();
    director->setDisplayStats(true);
    director->setAnimationInterval(0.5f);

    ASSERT_TRUE(harness->launch());

    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    const int bits[] = {attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil};
    EXPECT_THAT(bits, testing::ElementsAre(8, 8, 8, 8, 24, 8)) << "red, green, blue, alpha, depth, stencil";
    EXPECT_EQ(director->getOpenGLView(), harness->view());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60.0f);
    // The height fits the 640 of the design: 800 / 640 = 1.25, and 1280 / 1.25 = 1024. That is 64
    // wider than 960, and half of it, 32, is the offset on each side.
    EXPECT_FLOAT_EQ(visibleSize.width, 1024.0f);
    EXPECT_FLOAT_EQ(visibleSize.height, 640.0f);
    EXPECT_FLOAT_EQ(PKVisibleRect::getDesignOffset().x, 32.0f);
    ASSERT_EQ(ConfigManager::getInstance()->getColor().size(), colours + 1);
    // Blue is the third number of the configured "1,2,3,4".
    EXPECT_EQ(ConfigManager::getInstance()->getColor().back().b, 3);

    harness->step();
    EXPECT_FALSE(dynamic_cast<engine::TransitionScene*>(director->getRunningScene())) << "no transition";
    EXPECT_NE(shown<FirstScene>(), nullptr);
    EXPECT_EQ(director->getSceneStackDepth(), 1u);
}

TEST_F(StartUp, WithoutAViewLaunchMakesTheNamedOne)
{
    // Takes away the harness's view, so that the launch has to create its own.
    harness->director()->setOpenGLView(nullptr);
    ASSERT_TRUE(harness->launch());
    engine::GLView* view = harness->director()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "DOVRA2417_Pizza");
    EXPECT_FLOAT_EQ(visibleSize.width, 960.0f); // its 960 x 640 frame is the design's shape
    EXPECT_FLOAT_EQ(visibleSize.height, 640.0f);
    harness->step();
    EXPECT_NE(shown<FirstScene>(), nullptr);
}

TEST_F(StartUp, BackgroundStopsTheFrameLoopAndForegroundRestartsItAndResumesTheMusic)
{
    ASSERT_TRUE(harness->launch());
    harness->step();
    engine::Director* director = harness->director();

    harness->background();
    EXPECT_FALSE(director->isAnimationRunning());
    // The count is taken after the pause: five steps must leave it unchanged, and one step after
    // the return must add exactly one.
    const std::uint64_t frames = director->getTotalFrames();
    harness->step(5);
    EXPECT_EQ(director->getTotalFrames(), frames) << "no frame runs in the background";
    EXPECT_TRUE(harness->audio()->getCalls(engine::AudioOp::ResumeMusic).empty());

    harness->foreground();
    EXPECT_TRUE(director->isAnimationRunning());
    EXPECT_EQ(harness->audio()->getCalls(engine::AudioOp::ResumeMusic).size(), 1u);
    harness->step();
    EXPECT_EQ(director->getTotalFrames(), frames + 1);
}

// Uses a plain Harness because it requires that no application exists beforehand, while StartUp
// brings a GameApp of its own.
TEST(NativeAppInit, LogsItsNameAndMakesTheGameApp)
{
    engine::testing::Harness harness;
    ASSERT_EQ(engine::Application::getInstance(), nullptr);
    nativeAppInit(nullptr);
    EXPECT_TRUE(harness.hasLogLine("D/main: nativeAppInit"));
    engine::Application* app = engine::Application::getInstance();
    EXPECT_NE(dynamic_cast<GameApp*>(app), nullptr);
    delete app; // the process keeps it; a test does not
}

} // namespace
} // namespace shell_test
