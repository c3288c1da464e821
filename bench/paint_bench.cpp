// Pixel work of the painting library: the region map of a line drawing and one seed fill of a large area.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/testing/TemporaryDirectory.h"
#include "v2.0/BoundaryFillNode.h"
#include "v2.0/Pattern.h"

using namespace engine;

namespace {
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Saves a picture that is opaque black where `isLine` holds and transparent elsewhere, and returns
// its path for the benchmark to load.
std::string writeDrawing(const testing::TemporaryDirectory& folder, const std::string& name,
                         const std::function<bool(int, int)>& isLine)
{
    std::vector<Color4B> pixels;
    pixels.reserve(std::size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels.push_back(isLine(x, y) ? Color4B(0, 0, 0, 255) : Color4B(0, 0, 0, 0));
    const std::string path = folder.path() + name;
    Image* image = Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4,
                                            kWidth, kHeight, false);
    image->saveToFile(path);
    // The file is written by now, so the pool is emptied here rather than inside a timed loop.
    AutoreleasePool::getInstance()->clear();
    return path;
}

void quietLog()
{
    // An empty hook and no echo keep log output out of the timings. Both settings are global and
    // stay in force for the benchmarks that follow.
    setLogHook([](LogLevel, const std::string&) {});
    setLogEcho(false);
}

// A 1024 x 768 line drawing: a grid of 24-pixel cells crossed by two diagonals (about 1400 areas).
void BM_RegionMap(benchmark::State& state)
{
    quietLog();
    GLContext::shared();
    testing::TemporaryDirectory folder("paint-bench");
    const std::string path = writeDrawing(folder, "drawing.png", [](int x, int y) {
        // The diagonals use integer division: x = 512 gives y = 384 on both, so they cross at the
        // centre.
        return x % 24 == 0 || y % 24 == 0 || x * kHeight / kWidth == y || (kWidth - x) * kHeight / kWidth == y;
    });
    int areas = 0;
    for (auto _ : state) {
        // Each pass needs a pattern that has not been filled yet; making it and loading its file
        // are kept off the clock.
        state.PauseTiming();
        RefPtr<Pattern> pattern = Pattern::create(path);
        state.ResumeTiming();
        pattern->fillPattern();
        state.PauseTiming();
        // Read before the pattern is released below.
        areas = pattern->getFillCount();
        // Queue, own reference and pool are emptied in every pass, so that patterns do not pile up
        // from one iteration to the next.
        MainThreadQueue::getInstance()->clear();  // the hand-over and its reference
        pattern = nullptr;
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["areas"] = areas;
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_RegionMap)->Unit(benchmark::kMillisecond);

// One fill of a 1022 x 766 area inside a one-pixel frame.
void BM_SeedFill(benchmark::State& state)
{
    quietLog();
    GLContext::shared();
    testing::TemporaryDirectory folder("paint-bench");
    const std::string path = writeDrawing(folder, "frame.png", [](int x, int y) {
        return x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
    });
    RefPtr<BoundaryFillNode> node = BoundaryFillNode::create(path);
    // Two colours take turns, red then blue, because a second fill in the same colour would find
    // its pixels already painted.
    const Color4B colours[2] = {Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)};
    int turn = 0;
    // The seed (512, 384) lies inside the frame, and the last colour equals that of the frame's
    // line.
    for (auto _ : state) node->ScanLineSeedFill(kWidth / 2, kHeight / 2, colours[turn++ % 2], Color4B(0, 0, 0, 255));
    // Items are the pixels inside the frame, 1022 x 766.
    state.SetItemsProcessed(state.iterations() * (kWidth - 2) * (kHeight - 2));
}
BENCHMARK(BM_SeedFill)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
