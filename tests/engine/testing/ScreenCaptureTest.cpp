/*
 * Checks that the harness draws the running scene and that a capture shows it the right way up.
 * Patch is a node that queues one coloured quad each time it is visited. The tests put a patch
 * into a scene, step the harness so that the scene runs, capture the screen and compare single
 * pixels, with rows counted from the top.
 */
#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// Fills its content rectangle with one colour through the renderer.
class Patch : public Node {
public:
    static Patch* create(const Size& size, const Color4B& color)
    {
        Patch* patch = createWithInit<Patch>();
        patch->setContentSize(size);
        patch->_color = color;
        return patch;
    }
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t) override
    {
        // Counts visits, so a test can tell that the scene was walked even when nothing reaches
        // the screen.
        ++draws;
        const Size& s = getContentSize();
        // Corners go top left, bottom left, top right, bottom right, in the node's own space with
        // y pointing up; transform then places them. Texture coordinates stay zero because the
        // quad has no texture.
        Quad quad{{{0, s.height, 0}, _color, {}}, {{0, 0, 0}, _color, {}}, {{s.width, s.height, 0}, _color, {}},
                  {{s.width, 0, 0}, _color, {}}};
        renderer->addQuads(getGlobalZOrder(), DrawState{}, &quad, 1, transform);
    }
    int draws = 0;

private:
    Color4B _color;
};

Color4B pixel(Image* image, int x, int yFromTop)
{
    const std::uint8_t* p = image->getData() + (static_cast<std::size_t>(yFromTop) * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}
} // namespace

TEST(ScreenCapture, TheFrameDrawsTheRunningSceneAndACaptureShowsItUpright)
{
    engine::testing::HarnessOptions options;
    options.frameSize = Size(120, 80);
    options.designSize = Size(120, 80);
    engine::testing::Harness harness(options);
    Scene* scene = Scene::create();
    Patch* patch = Patch::create(Size(40, 20), Color4B::RED);
    patch->setPosition(10, 50); // lower-left corner at (10, 50): near the top of an 80-high screen
    scene->addChild(patch);
    harness.director()->runWithScene(scene);
    harness.step(2);
    // Read before the capture, so the count covers the two steps alone.
    EXPECT_EQ(patch->draws, 2) << "visited every frame, drawn or not";

    Image* shot = harness.captureScreen();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getWidth(), 120);
    ASSERT_EQ(shot->getHeight(), 80);
    // Rows from the top: design y 50..70 are rows 10..30.
    EXPECT_EQ(pixel(shot, 20, 15), Color4B::RED);
    // Row 5 is above the patch, and x 5 in the next check is left of its edge at 10. Both must
    // show the opaque black background; an upside-down capture would fail the red check above.
    EXPECT_EQ(pixel(shot, 20, 5), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixel(shot, 5, 15), Color4B(0, 0, 0, 255));
    EXPECT_FALSE(harness.director()->isScreenDrawEnabled()) << "capture restores the headless setting";
}

TEST(ScreenCapture, FrameSizeFollowsTheView)
{
    engine::testing::HarnessOptions options;
    // No design size is set, so the design follows the frame and a 64 by 48 patch fills the
    // screen.
    options.frameSize = Size(64, 48);
    engine::testing::Harness harness(options);
    Scene* scene = Scene::create();
    scene->addChild(Patch::create(Size(64, 48), Color4B::BLUE));
    harness.director()->runWithScene(scene);
    harness.step();
    Image* shot = harness.captureScreen();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 64);
    // The last column and last row: a capture of the wrong size or offset would miss the patch
    // here.
    EXPECT_EQ(pixel(shot, 63, 47), Color4B::BLUE);
}
