#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"

namespace enginetest {

// Shared log of lifecycle and draw calls, as "name:call".
using CallLog = std::vector<std::string>;

// A node (or scene) that records its lifecycle calls and draws into a log.
template <typename Base>
class Recording : public Base {
public:
    static Recording* create(const std::string& name, CallLog* log)
    {
        auto* node = new Recording();
        node->init();
        node->_label = name;
        node->_log = log;
        node->autorelease();
        return node;
    }

    void onEnter() override { record("onEnter"); Base::onEnter(); }
    void onEnterTransitionDidFinish() override { record("onEnterTransitionDidFinish"); Base::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { record("onExitTransitionDidStart"); Base::onExitTransitionDidStart(); }
    void onExit() override { record("onExit"); Base::onExit(); }
    void cleanup() override { record("cleanup"); Base::cleanup(); }
    void draw(engine::Renderer*, const engine::Mat4&, std::uint32_t) override { record("draw"); }
    ~Recording() override { if (_destroyed) *_destroyed = true; }

    // Set to true when the node is destroyed.
    void watchDestruction(bool* flag) { _destroyed = flag; }

private:
    void record(const char* call) { if (_log) _log->push_back(_label + ":" + call); }

    std::string _label;
    CallLog* _log = nullptr;
    bool* _destroyed = nullptr;
};

using RecordingNode = Recording<engine::Node>;
using RecordingScene = Recording<engine::Scene>;

// An interval action that counts its steps and the time they added up to.
class CountingAction : public engine::FiniteTimeAction {
public:
    explicit CountingAction(float duration) { _duration = duration; }
    static CountingAction* create(float duration)
    {
        auto* action = new CountingAction(duration);
        action->autorelease();
        return action;
    }
    CountingAction* clone() const override { return create(_duration); }
    CountingAction* reverse() const override { return create(_duration); }
    void step(float dt) override { _elapsed += dt; ++steps; }
    bool isDone() const override { return _elapsed + 1e-4f >= _duration; }

    int steps = 0;

private:
    float _elapsed = 0.0f;
};

// Resets the director around each test so no test sees another's scenes, timers or actions.
struct DirectorReset {
    DirectorReset() { engine::Director::resetInstance(); }
    ~DirectorReset() { engine::Director::resetInstance(); }
};

// A director run frame by frame with recording scenes that log into `log` and flag their destruction in
// `destroyed[name]`.
class SceneStackTest : public ::testing::Test {
protected:
    engine::Director* director() { return engine::Director::getInstance(); }
    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) director()->mainLoop(1.0f / 60);
    }
    RecordingScene* scene(const std::string& name)
    {
        RecordingScene* s = RecordingScene::create(name, &log);
        s->watchDestruction(&destroyed[name]);
        return s;
    }
    // The lifecycle entries of the log, or its draw entries.
    CallLog lifecycle() const { return entries(false); }
    CallLog drawsOnly() const { return entries(true); }

    CallLog log;
    std::map<std::string, bool> destroyed;
    DirectorReset reset; // last: torn down first, while the logs still exist

private:
    CallLog entries(bool draws) const
    {
        CallLog out;
        for (const std::string& e : log)
            if ((e.find(":draw") != std::string::npos) == draws) out.push_back(e);
        return out;
    }
};

} // namespace enginetest
