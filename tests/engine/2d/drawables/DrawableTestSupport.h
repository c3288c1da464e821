#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TemporaryDirectory.h"
#include "engine/render/RenderTestSupport.h"

namespace drawtest {

using rendertest::describe;

inline std::string rgba(int r, int g, int b, int a)
{
    return describe(engine::Color4B(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)));
}

// Pixel tests of nodes on the shared context: a fresh director, whose renderer and texture cache the
// drawables use, projecting a 64 x 48 screen cleared to transparent black; pictures are written into a
// temporary folder.
class DrawableTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override
    {
        engine::Director::resetInstance();
        context = engine::GLContext::shared();
        ASSERT_NE(context, nullptr) << "no EGL context";
        ASSERT_TRUE(context->resize(kWidth, kHeight));
        renderer = engine::Director::getInstance()->getRenderer();
        renderer->setProjection(engine::projection::perspective(engine::Size(kWidth, kHeight)));
        clearScreen(engine::Color4B(0, 0, 0, 0));
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::destroyInstance();
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::resetInstance();
    }

    void clearScreen(engine::Color4B c)
    {
        context->bindScreen();
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The screen's pixel (0, 0 at the bottom left).
    std::string pixel(int x, int y)
    {
        context->bindScreen();
        std::uint8_t p[4];
        engine::readPixelsRGBA(x, y, 1, 1, p);
        return rgba(p[0], p[1], p[2], p[3]);
    }
    // Visits the node as a root (its parents ignored) into the renderer.
    void visit(engine::Node* node) { node->visit(renderer, engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK); }
    // The same, then renders onto the screen.
    void drawNode(engine::Node* node)
    {
        visit(node);
        context->bindScreen();
        renderer->render();
    }

    // Writes a picture of straight-alpha pixels (rows top first) and returns its full path.
    std::string writePicture(const std::string& name, int width, int height, const std::vector<engine::Color4B>& pixels)
    {
        engine::Image* image = engine::Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                                                pixels.size() * 4, width, height, false);
        const std::string path = folder.path() + name;
        EXPECT_TRUE(image && image->saveToFile(path)) << path;
        return path;
    }
    std::string writeText(const std::string& name, const std::string& text)
    {
        const std::string path = folder.path() + name;
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        return path;
    }

    engine::GLContext* context = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::testing::TemporaryDirectory folder{"drawables"};
};

// The pixel of an RGBA8888 picture (row 0 first).
inline std::string imagePixel(engine::Image* image, int x, int y)
{
    const std::uint8_t* p = image->getData() + (std::size_t(y) * image->getWidth() + x) * 4;
    return rgba(p[0], p[1], p[2], p[3]);
}

} // namespace drawtest
