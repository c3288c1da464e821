#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLContext.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

namespace effectstest {

// A node that fills its content rectangle with one colour (no texture).
class ColorRect : public engine::Node {
public:
    static ColorRect* create(const engine::Size& size, engine::Color4B color)
    {
        auto* node = engine::createWithInit<ColorRect>();
        node->setContentSize(size);
        node->_fill = color;
        return node;
    }
    bool init() override { return Node::init(); }
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t) override
    {
        if (!renderer) return;
        const float w = _contentSize.width, h = _contentSize.height;
        engine::Quad q;
        q.tl = {{0, h, 0}, _fill, {0, 0}};
        q.bl = {{0, 0, 0}, _fill, {0, 1}};
        q.tr = {{w, h, 0}, _fill, {1, 0}};
        q.br = {{w, 0, 0}, _fill, {1, 1}};
        renderer->addQuads(_globalZOrder, engine::DrawState{}, &q, 1, transform);
    }

private:
    engine::Color4B _fill;
};

// A headless director of kWidth x kHeight design points (one pixel each) on the shared GL context, and a
// renderer with the director's camera that tests drive by hand.
class EffectsTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override
    {
        engine::testing::HarnessOptions options;
        options.frameSize = engine::Size(kWidth, kHeight);
        harness = std::make_unique<engine::testing::Harness>(options);
        context = engine::GLContext::shared();
        ASSERT_NE(context, nullptr) << "no EGL context";
        ASSERT_TRUE(context->resize(kWidth, kHeight));
        renderer.setProjection(engine::Director::getInstance()->getProjectionMatrix());
    }
    void TearDown() override
    {
        engine::AutoreleasePool::getInstance()->clear();
        harness.reset();
    }

    // Clears the screen to transparent black, visits `node` as a root and renders.
    void drawOnScreen(engine::Node* node)
    {
        context->bindScreen();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        node->visit(&renderer, engine::Mat4::IDENTITY, 0);
        renderer.render();
        context->bindScreen();
    }
    // The screen's pixels, rows bottom-up.
    static std::vector<std::uint8_t> screenPixels() { return engine::readPixelsRGBA(0, 0, kWidth, kHeight); }
    static engine::Color4B pixelAt(int x, int y)
    {
        std::uint8_t p[4];
        engine::readPixelsRGBA(x, y, 1, 1, p);
        return {p[0], p[1], p[2], p[3]};
    }
    static std::size_t countDifferent(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
        return n;
    }

    std::unique_ptr<engine::testing::Harness> harness;
    engine::GLContext* context = nullptr;
    engine::Renderer renderer;
};

} // namespace effectstest
