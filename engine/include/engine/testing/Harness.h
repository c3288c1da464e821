#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"
#include "engine/math/Size.h"
#include "engine/platform/GLView.h"

namespace engine {
class Director;
class Image;
class RecordingAudioBackend;
} // namespace engine

namespace engine::testing {

class TemporaryDirectory;

struct HarnessOptions {
    // The GL view's frame, in pixels.
    Size frameSize{960.0f, 640.0f};
    // Set on the view when positive; left to the code under test (the game fits its own) otherwise.
    Size designSize;
    ResolutionPolicy policy = ResolutionPolicy::NO_BORDER;
    // FileUtils' asset root; empty keeps its default.
    std::string assetRoot;
    // FileUtils' writable path and the storage directory the host would hand out; empty: a temporary
    // directory made for the harness and removed with it.
    std::string writableDirectory;
    std::string storageDirectory;
    std::uint32_t seed = 1;
    // Whether captured log lines also go to stderr.
    bool echoLog = false;
};

// The headless engine for tests: a fresh director with a GL view of the frame size, fresh file, settings and
// audio singletons, a seeded random source, a fixed frame time of 1/60 s, injected input and a captured log.
// One harness at a time; its destructor tears it all down again (director reset, singletons dropped, temporary
// directories removed, the log hook restored).
class Harness {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // Produces the screen's picture (autoreleased), or null.
    using ScreenCapture = std::function<Image*()>;

    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director* director() const;
    GLView* view() const { return _view; }
    // Both end in '/'.
    const std::string& writableDirectory() const { return _writableDirectory; }
    const std::string& storageDirectory() const { return _storageDirectory; }

    // ---- the application ----
    // Runs the Application's initGLContextAttrs and applicationDidFinishLaunching; false without an Application.
    bool launch();
    // The Application's background / foreground callbacks (when one exists); frames keep being stepped.
    void background();
    void foreground();
    bool isInBackground() const { return _inBackground; }

    // ---- time ----
    void step(int frames = 1);
    // As many frames as cover the time: ceil(seconds / kFrameTime).
    void advance(float seconds);
    // Frames stepped by this harness.
    std::uint64_t framesStepped() const { return _frames; }

    // ---- input: queued, delivered at the next frame ----
    void touchDown(int id, const Vec2& point);
    void touchMove(int id, const Vec2& point);
    void touchUp(int id, const Vec2& point);
    void touchCancel(int id, const Vec2& point);
    // Several fingers in one phase.
    void touches(EventTouch::EventCode phase, std::vector<std::pair<int, Vec2>> idsAndPoints);
    void keyDown(EventKeyboard::KeyCode code);
    void keyUp(EventKeyboard::KeyCode code);

    // ---- gestures: they step frames ----
    // Down, one frame, up, one frame.
    void tap(const Vec2& point, int id = 0);
    // Down at `from` and a frame; `steps` moves evenly along the line to `to`, spread over `seconds` (at least
    // one frame each); up at `to` and a frame.
    void drag(const Vec2& from, const Vec2& to, float seconds, int steps, int id = 0);
    // The same through the points of a path (the first is where the finger goes down).
    void dragPath(const std::vector<Vec2>& path, float seconds, int id = 0);
    // Press, one frame, release, one frame.
    void key(EventKeyboard::KeyCode code);

    // ---- log ----
    const std::vector<std::string>& logLines() const { return _log; }
    std::size_t countLogLines(const std::string& prefix) const;
    bool hasLogLine(const std::string& line) const;
    void clearLog() { _log.clear(); }

    // ---- audio and screen ----
    // The audio engine's recording backend (null when a test installed another).
    RecordingAudioBackend* audio() const;
    // Replaces the default capture (the director drawing the running scene now); shared by every harness.
    static void setScreenCapture(ScreenCapture capture);
    // The picture of the screen now, or null (no GL, or the capture failed). Frames between captures run with
    // the screen's drawing off.
    Image* captureScreen();

private:
    void moveAlong(const std::vector<Vec2>& path, float seconds, int id);

    HarnessOptions _options;
    std::unique_ptr<TemporaryDirectory> _temporaryWritable;
    std::unique_ptr<TemporaryDirectory> _temporaryStorage;
    std::string _writableDirectory;
    std::string _storageDirectory;
    GLView* _view = nullptr; // retained
    std::vector<std::string> _log;
    LogHook _previousLogHook;
    std::uint64_t _frames = 0;
    bool _inBackground = false;
};

} // namespace engine::testing
