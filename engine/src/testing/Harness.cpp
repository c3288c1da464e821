/*
 * Drives the engine from code: it starts from fresh singletons, points file access at chosen or
 * temporary directories, attaches a view to the Director and then runs frames on request. Input
 * calls only queue events, and step() runs the frames in which they can take effect, so the
 * gesture helpers alternate between the two. Log lines are captured through a hook for later
 * queries. Construction comes first, then launch() where the application is needed, then input and
 * frames.
 */
#include "engine/testing/Harness.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/TemporaryDirectory.h"

namespace engine::testing {

namespace {

Harness::ScreenCapture& screenCapture()
{
    // Held in a function static, so a capture function set once serves later Harness objects too.
    static Harness::ScreenCapture capture;
    return capture;
}

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

void resetSingletons()
{
    Director::resetInstance();
    UserDefault::destroyInstance();
    AudioEngine::destroyInstance();
    FileUtils::destroyInstance();
}

} // namespace

Harness::Harness(HarnessOptions options) : _options(std::move(options))
{
    // The hook goes in first so that lines logged during the rest of the setup reach _log. It
    // captures this, so the object must stay at one address until the destructor puts the previous
    // hook back.
    _previousLogHook = setLogHook([this](LogLevel, const std::string& line) { _log.push_back(line); });
    setLogEcho(_options.echoLog);
    resetSingletons();
    random::seed(_options.seed);

    if (_options.writableDirectory.empty()) {
        _temporaryWritable = std::make_unique<TemporaryDirectory>("harness-writable");
        _writableDirectory = _temporaryWritable->path();
    } else {
        _writableDirectory = withSlash(_options.writableDirectory);
    }
    if (_options.storageDirectory.empty()) {
        _temporaryStorage = std::make_unique<TemporaryDirectory>("harness-storage");
        _storageDirectory = _temporaryStorage->path();
    } else {
        _storageDirectory = withSlash(_options.storageDirectory);
    }

    FileUtils* files = FileUtils::getInstance();
    if (!_options.assetRoot.empty()) files->setDefaultResourceRootPath(_options.assetRoot);
    files->setWritablePath(_writableDirectory);

    _view = GLView::createWithRect("harness", Rect(0.0f, 0.0f, _options.frameSize.width, _options.frameSize.height));
    if (!_view) _view = GLView::create("harness");
    // Balanced by the release in the destructor, so _view stays valid even after the Director has
    // been reset.
    _view->retain();
    if (_options.designSize.width > 0.0f && _options.designSize.height > 0.0f)
        _view->setDesignResolutionSize(_options.designSize.width, _options.designSize.height, _options.policy);
    Director::getInstance()->setOpenGLView(_view);
    // Nobody looks at the screen between captures.
    Director::getInstance()->setScreenDrawEnabled(false);
}

Harness::~Harness()
{
    // The singletons go down while the hook is still in place, so what they log still lands in
    // _log; the hook is restored last. The temporary directories are members, so they are removed
    // after this body, once the singletons are gone.
    resetSingletons();
    _view->release();
    setLogEcho(true);
    setLogHook(_previousLogHook);
}

Director* Harness::director() const { return Director::getInstance(); }

bool Harness::launch()
{
    Application* app = Application::getInstance();
    if (!app) {
        logLevel(LogLevel::Error, "Harness::launch: no Application");
        return false;
    }
    app->initGLContextAttrs();
    return app->applicationDidFinishLaunching();
}

void Harness::background()
{
    _inBackground = true;
    Director::getInstance()->enterBackground();
}

void Harness::foreground()
{
    _inBackground = false;
    Director::getInstance()->enterForeground();
}

void Harness::step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        Director::getInstance()->mainLoop(kFrameTime);
        ++_frames;
    }
}

void Harness::advance(float seconds)
{
    if (seconds <= 0.0f) return;
    // Rounds up to whole frames, but takes off a thousandth of a frame first so that float error
    // does not add one: time worth 3.0005 frames runs 3, and 3.5 runs 4.
    step(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-3f)));
}

void Harness::touchDown(int id, const Vec2& point) { director()->getInputQueue()->touchBegan(id, point); }

void Harness::touchMove(int id, const Vec2& point) { director()->getInputQueue()->touchMoved(id, point); }

void Harness::touchUp(int id, const Vec2& point) { director()->getInputQueue()->touchEnded(id, point); }

void Harness::touchCancel(int id, const Vec2& point) { director()->getInputQueue()->touchCancelled(id, point); }

void Harness::touches(EventTouch::EventCode phase, std::vector<std::pair<int, Vec2>> idsAndPoints)
{
    director()->getInputQueue()->pushTouches(phase, std::move(idsAndPoints));
}

void Harness::keyDown(EventKeyboard::KeyCode code) { director()->getInputQueue()->pushKey(code, true); }

void Harness::keyUp(EventKeyboard::KeyCode code) { director()->getInputQueue()->pushKey(code, false); }

void Harness::tap(const Vec2& point, int id)
{
    touchDown(id, point);
    step();
    touchUp(id, point);
    step();
}

void Harness::drag(const Vec2& from, const Vec2& to, float seconds, int steps, int id)
{
    steps = std::max(1, steps);
    std::vector<Vec2> path;
    path.reserve(static_cast<std::size_t>(steps) + 1);
    // Both ends are included, so 4 steps from x = 0 to x = 100 give 0, 25, 50, 75 and 100: one
    // point for the touch down and four moves.
    for (int i = 0; i <= steps; ++i) path.push_back(from.lerp(to, static_cast<float>(i) / static_cast<float>(steps)));
    moveAlong(path, seconds, id);
}

void Harness::dragPath(const std::vector<Vec2>& path, float seconds, int id)
{
    if (path.empty()) return;
    moveAlong(path, seconds, id);
}

void Harness::moveAlong(const std::vector<Vec2>& path, float seconds, int id)
{
    touchDown(id, path.front());
    step();
    const int moves = static_cast<int>(path.size()) - 1;
    // At least one frame per move, so a short or negative duration still plays the whole path. A
    // path of one point has no moves, and the loop with its division by moves is skipped.
    const int frames = std::max(moves, static_cast<int>(std::lround(std::max(0.0f, seconds) / kFrameTime)));
    int done = 0;
    for (int i = 1; i <= moves; ++i) {
        touchMove(id, path[static_cast<std::size_t>(i)]);
        // Working from the running total keeps rounding from piling up: 10 frames over 4 moves end
        // at 3, 5, 8 and 10, which gives steps of 3, 2, 3 and 2.
        const int until = static_cast<int>(std::lround(static_cast<double>(frames) * i / moves));
        step(std::max(1, until - done));
        done = std::max(until, done + 1);
    }
    touchUp(id, path.back());
    step();
}

void Harness::key(EventKeyboard::KeyCode code)
{
    keyDown(code);
    step();
    keyUp(code);
    step();
}

std::size_t Harness::countLogLines(const std::string& prefix) const
{
    return static_cast<std::size_t>(std::count_if(_log.begin(), _log.end(), [&](const std::string& line) {
        return line.compare(0, prefix.size(), prefix) == 0;
    }));
}

bool Harness::hasLogLine(const std::string& line) const
{
    return std::find(_log.begin(), _log.end(), line) != _log.end();
}

RecordingAudioBackend* Harness::audio() const { return AudioEngine::getInstance()->getRecorder(); }

void Harness::setScreenCapture(ScreenCapture capture) { screenCapture() = std::move(capture); }

Image* Harness::captureScreen()
{
    const ScreenCapture& capture = screenCapture();
    return capture ? capture() : Director::getInstance()->captureScreen();
}

} // namespace engine::testing
