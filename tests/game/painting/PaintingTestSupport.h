#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/drawables/DrawableTestSupport.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/RenderTarget.h"
#include "v2.0/ScribbleNode.h"

namespace painting {

using drawtest::rgba;
using rendertest::describe;

// A canvas's pixels as read back once, (0, 0) at the bottom left.
class CanvasPixels {
public:
    explicit CanvasPixels(engine::RenderTexture* canvas)
        : _width(canvas->getRenderTarget()->getWidth()), _height(canvas->getRenderTarget()->getHeight()),
          _pixels(std::size_t(_width) * _height * 4)
    {
        canvas->getRenderTarget()->readPixels(_pixels.data());
    }
    engine::Color4B at(int x, int y) const
    {
        const std::uint8_t* p = &_pixels[(std::size_t(y) * _width + x) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    std::string operator()(int x, int y) const { return describe(at(x, y)); }
    // The bottom-left `width` x `height` pixels as text rows top first, one character a pixel.
    std::vector<std::string> rows(int width, int height, const std::function<char(engine::Color4B)>& mark) const
    {
        std::vector<std::string> text(std::size_t(height), std::string(std::size_t(width), '.'));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) text[std::size_t(y)][std::size_t(x)] = mark(at(x, height - 1 - y));
        return text;
    }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    int _width, _height;
    std::vector<std::uint8_t> _pixels;
};

// Painting on real canvases through real GL: the shared context, the director's renderer (stamps flush it),
// pictures written by the test, the log captured.
class PaintingTest : public drawtest::DrawableTest {
protected:
    using PixelOf = std::function<engine::Color4B(int x, int y)>;

    void SetUp() override
    {
        DrawableTest::SetUp();
        AssetCheck::forgetReported();
    }

    // A picture file whose pixel (x, y) (rows top first, straight alpha) is `pixelOf(x, y)`.
    std::string picture(const std::string& name, int width, int height, const PixelOf& pixelOf)
    {
        std::vector<engine::Color4B> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(pixelOf(x, y));
        return writePicture(name, width, height, pixels);
    }
    std::string solid(const std::string& name, int width, int height, engine::Color4B colour)
    {
        return picture(name, width, height, [=](int, int) { return colour; });
    }

    // A canvas whose picture's bottom-left corner lies on the world origin, so world points are canvas points.
    template <typename Canvas = ScribbleNode>
    Canvas* canvasAtOrigin(int width, int height)
    {
        Canvas* canvas = Canvas::create(engine::Size(float(width), float(height)));
        EXPECT_NE(canvas, nullptr);
        if (canvas) canvas->setPosition(width / 2.0f, height / 2.0f);
        return canvas;
    }

    void renderQueued() { renderer->render(); }

    testing_support::LogCapture log;
};

} // namespace painting
