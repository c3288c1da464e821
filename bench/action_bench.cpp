// Stepping 10,000 running actions per frame: through the scheduler alone, and as a whole director frame.
#include <benchmark/benchmark.h>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/actions/Move.h"
#include "engine/base/AutoreleasePool.h"

namespace {
using namespace engine;

constexpr int kNodes = 10000;
constexpr float kFrameTime = 1.0f / 60.0f;

// A running scene with kNodes children, each moving for far longer than the benchmark runs.
Scene* movingScene()
{
    Director::resetInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 100), static_cast<float>(i / 100));
        scene->addChild(node);
        node->runAction(MoveBy::create(1.0e6f, Vec2(1.0e6f, 0.0f)));
    }
    director->runWithScene(scene);
    director->mainLoop(kFrameTime);
    return scene;
}

void BM_SchedulerUpdateWithActions(benchmark::State& state)
{
    movingScene();
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    for (auto _ : state) scheduler->update(kFrameTime);
    state.SetItemsProcessed(state.iterations() * kNodes);
    Director::resetInstance();
}
BENCHMARK(BM_SchedulerUpdateWithActions)->Unit(benchmark::kMicrosecond);

void BM_DirectorFrameWithActions(benchmark::State& state)
{
    movingScene();
    Director* director = Director::getInstance();
    for (auto _ : state) director->mainLoop(kFrameTime);
    state.SetItemsProcessed(state.iterations() * kNodes);
    Director::resetInstance();
}
BENCHMARK(BM_DirectorFrameWithActions)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
