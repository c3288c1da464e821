#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LineArtSupport.h"
#include "game/unit/UnitFixture.h"
#include "v2.0/PatternLoadDelegate.h"

namespace painting {

// The load reports a node sends: the last percentage and each node whose map ended.
struct LoadRecorder : PatternNodeLoadDelegate {
    void loadPercent(engine::Node*, float percent) override { last = percent; }
    void loadEnded(engine::Node* subject) override { ended.push_back(subject); }
    float last = -1;
    std::vector<engine::Node*> ended;
};

// Region maps on the headless engine: UnitFixture's running scene and frames, the log taken from any thread
// (workers log too), pictures written as text or drawn by a function.
class PatternFixture : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        threadLog = std::make_unique<ThreadSafeLog>();
    }
    void TearDown() override
    {
        threadLog.reset();
        UnitFixture::TearDown();
    }

    std::string textPicture(const std::string& name, const std::vector<std::string>& rows)
    {
        std::vector<engine::Color4B> pixels;
        for (const std::string& row : rows)
            for (char c : row) pixels.push_back(textPixel(c));
        return writePicture(name, int(rows.front().size()), int(rows.size()), pixels);
    }
    std::string drawnPicture(const std::string& name, int width, int height,
                             const std::function<engine::Color4B(int, int)>& pixelOf)
    {
        std::vector<engine::Color4B> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(pixelOf(x, y));
        return writePicture(name, width, height, pixels);
    }
    // Black grid lines every `cell` pixels: many small areas, a fill that takes a while.
    std::string grid(const std::string& name, int width, int height, int cell)
    {
        return drawnPicture(name, width, height, [cell](int x, int y) {
            return x % cell == 0 || y % cell == 0 ? engine::Color4B(0, 0, 0, 255) : engine::Color4B(0, 0, 0, 0);
        });
    }

    // Steps frames (letting workers run) until `done`, for at most about 20 s.
    bool stepUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 4000 && !done(); ++i) {
            h().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    std::unique_ptr<ThreadSafeLog> threadLog;
};

} // namespace painting
