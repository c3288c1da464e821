#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/math/Rect.h"
#include "engine/render/GLContext.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace rendertest {

// Collects log lines (instead of printing them) while alive.
using LogCapture = testing_support::LogCapture;

inline std::string describe(const engine::Color4B& c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

// A quad covering `rect` in its own space with one colour; tex coords (u0, v0) at the top left to (u1, v1)
// at the bottom right.
inline engine::Quad makeQuad(const engine::Rect& rect, engine::Color4B color, float u0 = 0, float v0 = 0, float u1 = 1,
                             float v1 = 1)
{
    engine::Quad q;
    float x0 = rect.getMinX(), x1 = rect.getMaxX(), y0 = rect.getMinY(), y1 = rect.getMaxY();
    q.tl = {{x0, y1, 0}, color, {u0, v0}};
    q.bl = {{x0, y0, 0}, color, {u0, v1}};
    q.tr = {{x1, y1, 0}, color, {u1, v0}};
    q.br = {{x1, y0, 0}, color, {u1, v1}};
    return q;
}

// An RGBA8888 texture from rows listed top first.
inline engine::Texture2D* makeTexture(int width, int height, const std::vector<engine::Color4B>& pixels)
{
    return engine::Texture2D::createWithData(pixels.data(), pixels.size() * 4, engine::PixelFormat::RGBA8888, width,
                                             height);
}

// A test on the shared context with a small screen, a renderer projecting the screen's size (the
// director's perspective camera) and a transparent black screen.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override
    {
        context = engine::GLContext::shared();
        ASSERT_NE(context, nullptr) << "no EGL context";
        ASSERT_TRUE(context->resize(kWidth, kHeight));
        context->bindScreen();
        renderer.setProjection(engine::projection::perspective(engine::Size(kWidth, kHeight)));
        clearScreen(engine::Color4B(0, 0, 0, 0));
    }
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }

    void clearScreen(engine::Color4B c)
    {
        context->bindScreen();
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Pixel of the bound framebuffer, (0, 0) at the bottom left.
    static engine::Color4B pixelAt(int x, int y)
    {
        std::uint8_t p[4];
        engine::readPixelsRGBA(x, y, 1, 1, p);
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    void drawRect(const engine::Rect& rect, engine::Color4B color, engine::Texture2D* texture = nullptr,
                  engine::BlendFunc blend = engine::BlendFunc::ALPHA_PREMULTIPLIED,
                  engine::GLProgramState* state = nullptr, float globalZ = 0)
    {
        engine::Quad q = makeQuad(rect, color);
        renderer.addQuads(globalZ, engine::DrawState{texture, state, blend}, &q, 1);
    }

    engine::GLContext* context = nullptr;
    engine::Renderer renderer;
};

} // namespace rendertest
