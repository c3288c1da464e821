/*
 * Gives each scene test a clean game on a headless engine and drives it frame by frame. The Java
 * host is started once for the whole program, while the constructor resets the process-wide
 * singletons, builds the harness over a temporary asset root and points the Java side at the
 * harness's storage. The write helpers fill that asset root, so a test calls them before the scene
 * that loads the files is built. Time passes through step(), on which advance(), tap() and
 * settle() are built. The destructor undoes the shared state, so nothing leaks into the next test.
 */
#include "SceneFixture.h"

#include <filesystem>
#include <fstream>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "VisibleSize.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TransitionScene.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/Image.h"
#include "framework/JavaEntries.h"
#include "framework/RuntimePermissionManager.h"
#include "managers/AudioHelp.h"
#include "managers/ConfigManager.h"
#include "managers/SaleManager.h"
#include "platform/JavaSide.h"
#include "platform/JvmHost.h"
#include "scenes/KeypadDispatchCenter.h"

namespace scenes_test {

namespace {

class JavaHost : public ::testing::Environment {
public:
    void SetUp() override
    {
        platform::HostSetup setup;
        setup.natives = gameNativeMethods();
        ASSERT_TRUE(platform::startHost(setup));
    }
};

// Registered during static initialisation, so that it is in place before the tests run. GoogleTest
// owns the environment and deletes it; the constant exists only to make the call happen.
const auto* const g_javaHost = ::testing::AddGlobalTestEnvironment(new JavaHost);

engine::testing::HarnessOptions optionsFor(engine::Size frame, const std::string& assets)
{
    engine::testing::HarnessOptions options;
    options.frameSize = frame;
    options.assetRoot = assets;
    return options;
}

} // namespace

SceneTest::SceneTest(engine::Size frame)
{
    // What earlier tests left in the singletons is dropped before the harness exists, so the new
    // engine starts without their caches, delegates or queued calls.
    dropCaches();
    KeypadDispatchCenter::destroyInstance();
    SaleManager::resetInstance();
    ConfigManager::getInstance()->reset();
    platform::JavaSide::reset();
    engine::MainThreadQueue::getInstance()->clear();
    // An answer to an earlier test's permission request must not be delivered to a target that is
    // gone.
    RuntimePermissionManager::getInstance()->setPermissionResultCallback(nullptr, nullptr);
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(platform::JavaSide::startAll());

    harness = std::make_unique<engine::testing::Harness>(optionsFor(frame, _assets.path()));
    PKVisibleRect::setupVisibleRect(960.0f, 640.0f);
    visibleSize = harness->director()->getVisibleSize();
    // Has to follow both the reset of the Java side and the creation of the harness, which
    // storagePath() reads.
    platform::JavaSide::setStorageDirectory(storagePath());
    // The sound manager lives for the process: forget what earlier tests left playing.
    AudioHelp::getInstance()->stopLoopEffect();
    AudioHelp::getInstance()->stopFryEffect();
    // Comes last, so that effectsPlayed() starts empty whatever the set-up above recorded.
    harness->audio()->clearCalls();
}

SceneTest::~SceneTest()
{
    // Destroyed by hand because members go in reverse order of declaration: _assets would
    // otherwise be deleted while the engine still ran on it.
    harness.reset();
    KeypadDispatchCenter::destroyInstance();
    platform::JavaSide::reset();
    engine::MainThreadQueue::getInstance()->clear();
    RuntimePermissionManager::getInstance()->setPermissionResultCallback(nullptr, nullptr);
    dropCaches();
}

void SceneTest::dropCaches()
{
    AssetCheck::forgetReported();
    engine::ArmatureDataManager::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
}

void SceneTest::writePicture(const std::string& name, int width, int height, engine::Color4B colour)
{
    const std::filesystem::path path = _assets.path() + name;
    std::filesystem::create_directories(path.parent_path());
    std::vector<engine::Color4B> pixels(static_cast<std::size_t>(width * height), colour);
    // The size is in bytes, four to a pixel: an 8 x 8 picture has 64 pixels and passes 256.
    engine::Image* image = engine::Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                                            pixels.size() * 4, width, height, false);
    EXPECT_TRUE(image && image->saveToFile(path.string())) << name;
}

void SceneTest::writeText(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = _assets.path() + name;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be loaded at once.
    std::ofstream(path, std::ios::binary) << text;
}

void SceneTest::writeArmature(const std::string& dir, const std::string& name, int sheets, int frames)
{
    // The bone's display and the first sheet's frame must carry this same name, or the bone finds
    // no picture. For "cooker1" it is "cooker1_part.png".
    const std::string part = name + "_part.png";
    writeText(dir + name + ".ExportJson", R"({"armatures": [{"name": ")" + name + R"(",
  "bones": [{"name": "body", "displays": [{"name": ")" + part + R"("}]}],
  "movements": [
    {"name": "Animation1", "duration": )" + std::to_string(frames) + R"(, "bones": {"body": [{"frame": 0}, {"frame": )" +
                                           std::to_string(frames) + R"(, "y": 10}]}},
    {"name": "Animation2", "duration": 10, "loop": true, "bones": {"body": [{"frame": 0}, {"frame": 10}]}}
  ]}]})");
    writeSheets(dir, name, sheets, part);
}

void SceneTest::writeSheets(const std::string& dir, const std::string& name, int sheets, const std::string& firstFrame)
{
    for (int i = 0; i < sheets; ++i) {
        const std::string sheet = dir + name + std::to_string(i);
        writePicture(sheet + ".png", 8, 8);
        // Each sheet gets a frame name of its own, such as "cooker1_spare2.png" for i = 2, so that
        // no sheet replaces another's frame in the cache.
        const std::string frameName = i == 0 ? firstFrame : name + "_spare" + std::to_string(i) + ".png";
        writeText(sheet + ".plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>" +
                                        frameName +
                                        "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict></dict>"
                                        "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict>"
                                        "</plist>");
    }
}

void SceneTest::step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        platform::JavaSide::tick();
        harness->step();
    }
}

void SceneTest::advance(float seconds)
{
    // Rounds up to whole frames, but forgives a thousandth of a frame. At 1/60 s, 1.6 s may divide
    // to slightly over 96; without the allowance it would run 97 frames.
    step(static_cast<int>(std::ceil(seconds / engine::testing::Harness::kFrameTime - 1e-3f)));
}

void SceneTest::tap(const engine::Vec2& point)
{
    harness->touchDown(0, point);
    step();
    harness->touchUp(0, point);
    step();
}

void SceneTest::settle()
{
    for (int frames = 0; frames < 600; ++frames) {
        // Steps before looking, since a scene change asked for just now only takes effect in the
        // next frame.
        step();
        if (!dynamic_cast<engine::TransitionScene*>(harness->director()->getRunningScene())) break;
    }
    step();
}

std::vector<std::string> SceneTest::effectsPlayed() const
{
    std::vector<std::string> paths;
    for (const engine::AudioCall& call : harness->audio()->getCalls(engine::AudioOp::PlayEffect))
        paths.push_back(call.path);
    return paths;
}

std::string SceneTest::storagePath() const
{
    std::string path = harness->storageDirectory();
    // Callers append "/name" themselves, so a trailing slash would be doubled.
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

} // namespace scenes_test
