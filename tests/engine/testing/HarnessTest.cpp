// The headless harness: set-up and tear-down, time, injected touches and keys, the application's callbacks,
// log and audio capture.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Random.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/Harness.h"

namespace {
using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;
namespace fs = std::filesystem;

// Records every touch phase a scene-wide one-by-one listener sees, as "phase id x,y".
struct TouchLog {
    // Both vectors grow together: frames[i] is the director's frame count when lines[i] was
    // recorded.
    std::vector<std::string> lines;
    std::vector<std::uint64_t> frames;

    // Call this before injecting touches: it runs a scene of its own and ties the listener to it.
    // The callbacks hold pointers to this object and to the harness, so both must stay where they
    // are while touches are delivered.
    void attach(Harness& harness)
    {
        Scene* scene = Scene::create();
        harness.director()->runWithScene(scene);
        // One frame passes here so that the scene is up before the first touch arrives.
        harness.step();
        auto* listener = EventListenerTouchOneByOne::create();
        auto record = [this, &harness](const char* phase, Touch* t) {
            // Coordinates are cast to int, which cuts off the fraction: a touch at 12.5 is logged
            // as 12.
            lines.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                            std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                            std::to_string(static_cast<int>(t->getLocation().y)));
            frames.push_back(harness.director()->getTotalFrames());
        };
        // Returning true claims the touch. A one-by-one listener that declines it gets none of the
        // later phases.
        listener->onTouchBegan = [record](Touch* t, Event*) { record("began", t); return true; };
        listener->onTouchMoved = [record](Touch* t, Event*) { record("moved", t); };
        listener->onTouchEnded = [record](Touch* t, Event*) { record("ended", t); };
        listener->onTouchCancelled = [record](Touch* t, Event*) { record("cancelled", t); };
        harness.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }
};

TEST(HarnessTest, BuildsTheViewAndDirectoriesAndRemovesTheTemporaryOnes)
{
    // The paths are copied outside the inner block because they are checked again after the
    // harness has been destroyed at the block's end.
    std::string writable, storage;
    {
        HarnessOptions options;
        // Frame and design have the same proportions, 1280 / 1024 = 800 / 640 = 1.25, so nothing
        // is cropped and the visible size equals the design size.
        options.frameSize = Size(1280, 800);
        options.designSize = Size(1024, 640);
        Harness harness(options);
        writable = harness.writableDirectory();
        storage = harness.storageDirectory();
        ASSERT_NE(harness.view(), nullptr);
        EXPECT_EQ(harness.director()->getOpenGLView(), harness.view());
        EXPECT_EQ(harness.view()->getFrameSize(), Size(1280, 800));
        EXPECT_EQ(harness.director()->getWinSize(), Size(1024, 640));
        EXPECT_EQ(harness.director()->getVisibleSize(), Size(1024, 640));
        EXPECT_EQ(Scene::create()->getContentSize(), Size(1024, 640));
        // The trailing slash lets callers append a file name directly.
        EXPECT_EQ(writable.back(), '/');
        EXPECT_TRUE(fs::is_directory(writable));
        EXPECT_TRUE(fs::is_directory(storage));
        EXPECT_NE(writable, storage);
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), writable);
    }
    EXPECT_FALSE(fs::exists(writable));
    EXPECT_FALSE(fs::exists(storage));
}

TEST(HarnessTest, GivenDirectoriesAreUsedAndKept)
{
    const fs::path base = fs::temp_directory_path() / "harness-test-given";
    fs::create_directories(base / "w");
    fs::create_directories(base / "s");
    {
        // Both directories are given without a trailing slash, and the harness adds it.
        HarnessOptions options;
        options.writableDirectory = (base / "w").string();
        options.storageDirectory = (base / "s").string();
        Harness harness(options);
        EXPECT_EQ(harness.writableDirectory(), (base / "w").string() + "/");
        EXPECT_EQ(harness.storageDirectory(), (base / "s").string() + "/");
        // Without a design size the view's design is its frame.
        EXPECT_EQ(harness.director()->getWinSize(), Size(960, 640));
    }
    EXPECT_TRUE(fs::is_directory(base / "w"));
    // The harness leaves directories it was given in place, so the test removes them itself.
    fs::remove_all(base);
}

TEST(HarnessTest, StepsAndAdvancesInWholeFrames)
{
    Harness harness;
    int ticks = 0;
    // An interval of 0 asks for a call on each frame, and the address of ticks serves as the
    // target the callback is registered under.
    harness.director()->getScheduler()->schedule([&](float dt) { ++ticks; EXPECT_FLOAT_EQ(dt, Harness::kFrameTime); },
                                                 &ticks, 0.0f, false, "tick");
    harness.step(3);
    harness.advance(1.0f);
    harness.advance(0.001f);
    // 3 frames from step, 60 for the full second and 1 for the last call: 0.001 s is less than a
    // frame and is rounded up to a whole one. The scheduler must have ticked as often, each time
    // with the same fixed dt.
    EXPECT_EQ(harness.framesStepped(), 64u);
    EXPECT_EQ(ticks, 64);
}

TEST(HarnessTest, TapAndKeyTakeAFrameForEachPhase)
{
    Harness harness;
    TouchLog touches;
    touches.attach(harness);
    harness.tap(Vec2(100, 200), 3);
    EXPECT_EQ(touches.lines, (std::vector<std::string>{"began 3 100,200", "ended 3 100,200"}));
    ASSERT_EQ(touches.frames.size(), 2u);
    // The finger goes down in one frame and lifts in the next, so game code sees a frame with the
    // touch held.
    EXPECT_EQ(touches.frames[1], touches.frames[0] + 1);

    std::vector<std::string> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) { keys.push_back("down " + std::to_string(int(code))); };
    listener->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { keys.push_back("up " + std::to_string(int(code))); };
    // A fixed priority ties the listener to no node, so it hears keys whatever scene is running.
    harness.director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    const std::uint64_t before = harness.framesStepped();
    harness.key(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(keys, (std::vector<std::string>{"down 6", "up 6"}));
    // One frame for the press and one for the release.
    EXPECT_EQ(harness.framesStepped(), before + 2);
}

TEST(HarnessTest, DragMovesAlongThePathOverItsTime)
{
    Harness harness;
    TouchLog touches;
    touches.attach(harness);
    const std::uint64_t before = harness.framesStepped();
    // Four moves share the path, each adding (25, 12.5). The log cuts 12.5 to 12 and 37.5 to 37,
    // which is why the y values look uneven.
    harness.drag(Vec2(0, 0), Vec2(100, 50), 0.5f, 4);
    EXPECT_EQ(touches.lines, (std::vector<std::string>{"began 0 0,0", "moved 0 25,12", "moved 0 50,25", "moved 0 75,37",
                                                       "moved 0 100,50", "ended 0 100,50"}));
    // One frame for the press, 30 for half a second of movement and one for the release.
    EXPECT_EQ(harness.framesStepped(), before + 1 + 30 + 1);

    touches.lines.clear();
    // With one move for each leg and no time to spend, each corner of the path is still reported.
    // The gesture has id 1, not 0, because the harness gives a new id to a gesture that names
    // none.
    harness.dragPath({Vec2(10, 10), Vec2(20, 10), Vec2(20, 30)}, 0.0f, 1);
    EXPECT_EQ(touches.lines, (std::vector<std::string>{"began 1 10,10", "moved 1 20,10", "moved 1 20,30", "ended 1 20,30"}));
}

TEST(HarnessTest, SeveralFingersAtOnce)
{
    Harness harness;
    TouchLog touches;
    touches.attach(harness);
    // Both fingers go down in a single event; the listener still gets one call per finger, in the
    // order listed.
    harness.touches(EventTouch::EventCode::BEGAN, {{1, Vec2(10, 10)}, {2, Vec2(90, 90)}});
    harness.step();
    // Two injections before one step arrive in the order they were made, so finger 2 moves before
    // finger 1 lifts. Finger 2 stays down after that and is cancelled later.
    harness.touchMove(2, Vec2(80, 80));
    harness.touchUp(1, Vec2(10, 10));
    harness.step();
    harness.touchCancel(2, Vec2(80, 80));
    harness.step();
    EXPECT_EQ(touches.lines, (std::vector<std::string>{"began 1 10,10", "began 2 90,90", "moved 2 80,80",
                                                       "ended 1 10,10", "cancelled 2 80,80"}));
}

TEST(HarnessTest, CapturesTheLogAndTheAudioCalls)
{
    Harness harness;
    log("contain");
    log("contain %d", 2);
    logLevel(LogLevel::Warning, "dont contain");
    // All three messages contain this word, yet the count is 2, so the lookup is not a plain
    // substring search through the whole log.
    EXPECT_EQ(harness.countLogLines("contain"), 2u);
    EXPECT_TRUE(harness.hasLogLine("dont contain"));
    harness.clearLog();
    EXPECT_TRUE(harness.logLines().empty());

    AudioEngine::getInstance()->playEffect("sound/none.mp3");
    ASSERT_NE(harness.audio(), nullptr);
    // The test creates no such sound file; the call is recorded all the same.
    EXPECT_EQ(harness.audio()->getCalls().size(), 1u);
}

TEST(HarnessTest, EachHarnessStartsFresh)
{
    // Two harnesses run one after the other with the same seed. The first leaves behind a used
    // random sequence, an audio call, a running scene and a log line, and the second must show
    // none of them.
    std::uint32_t first = 0;
    {
        HarnessOptions options;
        options.seed = 99;
        Harness harness(options);
        first = random::next();
        AudioEngine::getInstance()->playEffect("a.mp3");
        harness.director()->runWithScene(Scene::create());
        harness.step();
        log("left behind");
    }
    HarnessOptions options;
    options.seed = 99;
    Harness harness(options);
    // An equal first number shows that the seed is applied again when a harness is built; a
    // sequence carried over would already have moved on.
    EXPECT_EQ(random::next(), first);
    EXPECT_TRUE(harness.audio()->getCalls().empty());
    EXPECT_EQ(harness.director()->getRunningScene(), nullptr);
    EXPECT_TRUE(harness.logLines().empty());
}

TEST(HarnessTest, LaunchBackgroundAndForegroundReachTheApplication)
{
    Harness harness;
    EXPECT_FALSE(harness.launch()); // no application yet

    // Constructing this object is enough for launch() to find it: the same call failed just above,
    // and nothing hands app to the harness.
    struct App : Application {
        std::vector<std::string> calls;
        void initGLContextAttrs() override { calls.push_back("attrs"); }
        bool applicationDidFinishLaunching() override
        {
            calls.push_back("launched");
            // The scene has to come from here, because the test schedules its tick on the running
            // scene after the launch.
            Director::getInstance()->runWithScene(Scene::create());
            return true;
        }
        void applicationDidEnterBackground() override
        {
            calls.push_back("background");
            // Stopping the animation is what holds the ticks still during the ten background steps
            // below.
            Director::getInstance()->stopAnimation();
        }
        void applicationWillEnterForeground() override
        {
            calls.push_back("foreground");
            Director::getInstance()->startAnimation();
        }
    } app;
    EXPECT_TRUE(harness.launch());
    harness.step();
    int ticks = 0;
    harness.director()->getRunningScene()->schedule([&](float) { ++ticks; }, "tick");
    harness.step();
    harness.background();
    EXPECT_TRUE(harness.isInBackground());
    harness.step(10);
    // The one tick comes from the step before background(); the ten steps since then have added
    // none.
    EXPECT_EQ(ticks, 1);
    harness.foreground();
    harness.step();
    EXPECT_EQ(ticks, 2);
    // The GL attributes are asked for before the launch callback, as a view has to be configured
    // before it is used.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launched", "background", "foreground"}));
}

TEST(HarnessTest, ScreenCaptureUsesTheInstalledHook)
{
    Harness harness;
    int calls = 0;
    // Returning null is enough here, since the test counts calls and ignores the picture.
    Harness::setScreenCapture([&]() -> Image* { ++calls; return nullptr; });
    harness.captureScreen();
    EXPECT_EQ(calls, 1);
    // The hook is static and refers to the local counter, so it would outlive this test and point
    // at a dead variable if it were left installed.
    Harness::setScreenCapture(nullptr);
}

} // namespace

namespace {

// No application object exists in this test, so the two events have to come from the harness and
// director alone.
TEST(HarnessTest, BackgroundAndForegroundReachTheCustomEventsInOrder)
{
    Harness harness;
    std::vector<std::string> heard;
    EventDispatcher* events = harness.director()->getEventDispatcher();
    events->addCustomEventListener("event_come_to_background", [&](EventCustom*) { heard.push_back("background"); });
    events->addCustomEventListener("event_come_to_foreground", [&](EventCustom*) { heard.push_back("foreground"); });
    harness.background();
    harness.foreground();
    EXPECT_EQ(heard, (std::vector<std::string>{"background", "foreground"}));
}

} // namespace

namespace {

TEST(HarnessTest, AMissingPictureIsLoggedOnceByTheDirectorsTextureCache)
{
    Harness harness;
    EXPECT_EQ(harness.director()->getTextureCache()->addImage("pictures/nope.png"), nullptr);
    std::size_t naming = 0;
    // Each comparison adds 1 when the line names the file, so the sum counts matching lines. Other
    // lines may be present without failing the test.
    for (const std::string& line : harness.logLines()) naming += line.find("nope.png") != std::string::npos;
    EXPECT_EQ(naming, 1u);
}

} // namespace
