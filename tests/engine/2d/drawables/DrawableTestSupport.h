#pragma once

#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/RenderServices.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/testing/TemporaryDirectory.h"
#include "engine/render/RenderTestSupport.h"

namespace drawtest {

using rendertest::describe;

// Pixel tests of nodes on the shared context: a 64 x 48 screen cleared to transparent black, the test's
// renderer and a fresh texture cache installed for the drawables, pictures written into a temporary folder.
class DrawableTest : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        engine::RenderServices::setTextureCache(nullptr);
        engine::RenderServices::setRenderer(&renderer);
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::destroyInstance();
        engine::RenderServices::setRenderer(nullptr);
        engine::RenderServices::setTextureCache(nullptr);
        RenderTest::TearDown();
        engine::Director::resetInstance();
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
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        return path;
    }

    // Visits the node as a root (its parents ignored) and renders.
    void drawNode(engine::Node* node)
    {
        node->visit(&renderer, engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK);
        renderer.render();
    }
    std::string pixel(int x, int y)
    {
        context->bindScreen();
        return describe(pixelAt(x, y));
    }

    engine::testing::TemporaryDirectory folder{"drawables"};
};

inline std::string rgba(int r, int g, int b, int a)
{
    return describe(engine::Color4B(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)));
}

} // namespace drawtest
