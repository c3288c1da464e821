/*
 * Plays the game for a counted number of frames, feeds it the script's actions and prints what
 * happened. runGame makes a Run, whose play sets up the engine and the Java side, then repeats
 * beforeFrame, the Java tick, the director's main loop and noteScene. A failure sets _failed,
 * which ends the loop and becomes the result 1; the report and the teardown follow in either case.
 * Game time advances by a fixed 1/60 s a frame, whatever the real time.
 */
#include "GameRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "Depends/Extension/PKVisibleRect.h"
#include "EditBoxTyping.h"
#include "NativeAppInit.h"
#include "SceneName.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/TransitionScene.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "framework/JavaEntries.h"
#include "platform/JavaSide.h"
#include "platform/JvmHost.h"

namespace runner {

namespace {

namespace fs = std::filesystem;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr long kFramesPerSecond = 60;
constexpr long kDefaultFrames = 10 * kFramesPerSecond;
constexpr const char* kMissingAssetPrefix = "missing asset:";

void fail(const std::string& message) { std::fprintf(stderr, "pizza: %s\n", message.c_str()); }

std::string withSlash(const fs::path& path)
{
    std::string text = path.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

bool makeDirectory(const fs::path& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    // An existing directory is no error. The second test makes sure a directory is really there,
    // and the system's text is added only when there is an error to explain.
    if (error || !fs::is_directory(path)) {
        fail("cannot make the directory " + path.string() + (error ? ": " + error.message() : ""));
        return false;
    }
    return true;
}

// One run's state between frames.
class Run {
public:
    Run(const RunnerOptions& options, std::vector<ScriptEvent> events)
        : _options(options), _actions(std::move(events))
    {
    }

    int play();

private:
    bool setUp();
    long lastFrame() const;
    // Does what is due before the frame; false once a quit came.
    bool beforeFrame(long frame);
    void act(const FrameAction& action);
    void shoot(const fs::path& file);
    void noteScene();
    void report() const;

    // A reference, so the options must outlive the run; runGame's caller holds them until play
    // returns.
    const RunnerOptions& _options;
    FrameActions _actions;
    long _shotsTaken = 0;
    std::vector<std::string> _scenes;
    engine::RefPtr<engine::Scene> _lastScene;
    int _missingAssets = 0;
    bool _failed = false;
    // The hook found at the start, put back at the end of play.
    engine::LogHook _previousHook;
};

bool Run::setUp()
{
    const fs::path data = fs::absolute(_options.data);
    if (!makeDirectory(data / "writable") || !makeDirectory(data / "storage")) return false;
    if (!_options.shots.empty() && !makeDirectory(_options.shots)) return false;

    // Seeded before the launch, so that numbers drawn while launching repeat too. Without a seed
    // the generator is left as it is.
    if (_options.seed) engine::random::seed(*_options.seed);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(withSlash(fs::absolute(_options.assets)));
    files->setWritablePath(withSlash(data / "writable"));

    // The device's screen: the view exists before the app launches.
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::createWithRect(
        "pizza", engine::Rect(0.0f, 0.0f, _options.frame.width, _options.frame.height));
    if (!view) {
        fail("cannot make a view of the frame");
        return false;
    }
    director->setOpenGLView(view);
    director->setScreenDrawEnabled(false); // the screen is drawn only for screenshots

    platform::HostSetup host;
    host.natives = gameNativeMethods();
    // Handed over before the host starts, because the application fetched further down is expected
    // to have been made by this entry.
    host.appInit = &nativeAppInit;
    if (!platform::startHost(host)) {
        fail("the Java side did not start");
        return false;
    }
    // The storage directory and the permission answers are set before the launch, so the game can
    // ask for them from its first step.
    platform::JavaSide::setStorageDirectory((data / "storage").string());
    platform::JavaSide::PermissionPolicy policy;
    policy.grant = _options.grantPermissions;
    platform::JavaSide::setPermissionPolicy(policy);

    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        fail("the app-init entry made no application");
        return false;
    }
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        fail("the launch failed");
        return false;
    }
    return true;
}

long Run::lastFrame() const
{
    // A given length wins even over a longer script: 2 seconds is 120 frames. Otherwise a script
    // whose last action is on frame 90 runs to 150, one second more, and one without events runs
    // 600 frames.
    if (_options.seconds) return frameAt(*_options.seconds);
    if (_actions.lastFrame() < 0) return kDefaultFrames;
    return _actions.lastFrame() + kFramesPerSecond;
}

bool Run::beforeFrame(long frame)
{
    bool going = true;
    // Several actions can fall on one frame, so they are taken until none is due. A quit drops
    // those behind it, but the regular screenshots below are still taken for this frame.
    while (const std::optional<FrameAction> action = _actions.next(frame)) {
        if (action->kind == FrameAction::Kind::Quit) {
            going = false;
            break;
        }
        act(*action);
    }
    if (_options.shotEvery) {
        const double every = *_options.shotEvery * kFramesPerSecond;
        // Each shot's frame is worked out from its number, so rounding does not add up. Every 0.5
        // s means frames 30, 60 and so on. At 0.01 s the step is 0.6 frames, and shots 2 and 3
        // both fall on frame 2, hence a loop. The interval must be above zero for it to end.
        while (std::ceil((_shotsTaken + 1) * every - 1e-6) <= frame) {
            char name[32];
            std::snprintf(name, sizeof name, "shot-%04ld.png", _shotsTaken + 1);
            shoot(fs::path(_options.shots) / name);
            ++_shotsTaken;
        }
    }
    return going;
}

void Run::act(const FrameAction& action)
{
    using Kind = FrameAction::Kind;
    engine::Director* director = engine::Director::getInstance();
    engine::InputQueue* input = director->getInputQueue();
    const engine::Vec2 point = worldPointOf(action);
    engine::Application* app = engine::Application::getInstance();
    switch (action.kind) {
    case Kind::TouchDown: input->touchBegan(action.id, point); break;
    case Kind::TouchMove: input->touchMoved(action.id, point); break;
    case Kind::TouchUp: input->touchEnded(action.id, point); break;
    case Kind::KeyDown: input->pushKey(engine::EventKeyboard::KeyCode::KEY_BACK, true); break;
    case Kind::KeyUp: input->pushKey(engine::EventKeyboard::KeyCode::KEY_BACK, false); break;
    case Kind::Background: app->applicationDidEnterBackground(); break;
    case Kind::Foreground: app->applicationWillEnterForeground(); break;
    case Kind::Shot: {
        const fs::path file(action.file);
        // A relative name goes into the shots directory when one is given; an absolute path is
        // used unchanged.
        shoot(file.is_relative() && !_options.shots.empty() ? fs::path(_options.shots) / file : file);
        break;
    }
    case Kind::Type:
        // Finding no box is reported but does not fail the run, unlike a screenshot that cannot be
        // written.
        if (!typeIntoEditBox(director->getRunningScene(), action.text))
            fail("type \"" + action.text + "\": no edit box to type into");
        break;
    case Kind::Quit: break;
    }
}

void Run::shoot(const fs::path& file)
{
    engine::Image* picture = engine::Director::getInstance()->captureScreen();
    if (!picture || !picture->saveToFile(file.string())) {
        fail("cannot write the screenshot " + file.string());
        // The loop in play looks at this before its next round, so the frame in progress is still
        // finished.
        _failed = true;
    }
}

void Run::noteScene()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A transition is passed over, and the scene it leads to is noted once it runs itself. A scene
    // that stays is noted once, but coming back to an earlier one adds it again.
    if (!scene || scene == _lastScene.get() || dynamic_cast<engine::TransitionScene*>(scene)) return;
    // Held, so that a later scene at the same address still counts as a new one.
    _lastScene = scene;
    _scenes.push_back(sceneClassName(scene));
}

void Run::report() const
{
    std::string line = "scenes:";
    for (const std::string& scene : _scenes) line += " " + scene;
    std::printf("%s\nmissing assets: %d\n", line.c_str(), _missingAssets);
    // What the desktop Java side was asked for, so a play shows what it shared.
    std::printf("album pictures: %zu\ne-mails: %zu\npages opened: %zu\npermission requests: %zu\n",
                platform::JavaSide::refreshedPaths().size(), platform::JavaSide::emails().size(),
                platform::JavaSide::moreGamesShows().size(), platform::JavaSide::permissionRequests().size());
    std::fflush(stdout);
}

int Run::play()
{
    // Set before setUp, so that assets missed during the launch are counted as well. The hook
    // holds `this` and must be replaced before the run is destroyed.
    _previousHook = engine::setLogHook([this](engine::LogLevel, const std::string& line) {
        if (line.compare(0, std::char_traits<char>::length(kMissingAssetPrefix), kMissingAssetPrefix) == 0)
            ++_missingAssets;
    });
    if (setUp()) {
        engine::Director* director = engine::Director::getInstance();
        const long last = lastFrame();
        // beforeFrame comes before the length test on purpose: with a last frame of 120, frames 0
        // to 119 run, and actions and screenshots due at 120 are still done.
        for (long frame = 0; !_failed && beforeFrame(frame) && frame < last; ++frame) {
            platform::JavaSide::tick();
            director->mainLoop(kFrameTime);
            noteScene();
            if (director->hasEnded()) {
                fail("the game ended: no scene is left");
                _failed = true;
            }
        }
        // Checked only when nothing else failed, so that the first cause is not followed by a
        // second message.
        if (_scenes.empty() && !_failed) {
            fail("no scene was shown");
            _failed = true;
        }
    } else {
        _failed = true;
    }
    report();
    // The held scene is let go while the director still exists, before the reset takes the engine
    // down.
    _lastScene = nullptr;
    engine::Director::resetInstance();
    // Put back after the reset, so lines logged during the teardown still go to this run's hook;
    // the count is printed by then.
    engine::setLogHook(_previousHook);
    return _failed ? 1 : 0;
}

} // namespace

// Moves a script's point into world coordinates: a design-area point first gets the design offset,
// then both kinds get the visible origin. With offset (5, 0) and origin (0, 30), design point (10,
// 20) becomes (15, 50). It needs the view to be set up, as both values come from the running game.
engine::Vec2 worldPointOf(const FrameAction& action)
{
    const engine::Vec2 fromVisible =
        action.designPoint ? action.point + PKVisibleRect::getDesignOffset() : action.point;
    return fromVisible + engine::Director::getInstance()->getVisibleOrigin();
}

int runGame(const RunnerOptions& options, const std::vector<ScriptEvent>& events)
{
    Run run(options, events);
    return run.play();
}

} // namespace runner
