#include <string>
#include <vector>

#include "UnitFixture.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Sprite.h"

using engine::Color4B;
using engine::Vec2;

namespace {

class MyRenderTextureTest : public UnitFixture {
protected:
    // A 2 x 2 texture holding the picture (rows top first), drawn at once.
    MyRenderTexture* filled(const std::vector<Color4B>& pixels)
    {
        MyRenderTexture* texture = MyRenderTexture::create(2, 2);
        EXPECT_NE(texture, nullptr);
        scene->addChild(texture); // kept past the frame
        // A new name each time: the texture cache keeps pictures by path.
        const std::string name = "fill" + std::to_string(++pictures) + ".png";
        engine::Sprite* picture = engine::Sprite::create(writePicture(name, 2, 2, pixels));
        picture->setPosition(1, 1);
        texture->begin();
        picture->visit(h().director()->getRenderer(), engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK);
        texture->end();
        h().step(); // the frame renders the queue
        return texture;
    }
    int pictures = 0;
};

TEST_F(MyRenderTextureTest, PercentageOfFullyTransparentPixels)
{
    const Color4B clear(0, 0, 0, 0), solid(255, 255, 255, 255), faint(255, 255, 255, 1);
    struct Case { std::vector<Color4B> pixels; float percentage; };
    const Case cases[] = {
        {{clear, clear, clear, clear}, 100.0f},
        {{solid, solid, solid, solid}, 0.0f},
        {{solid, clear, solid, solid}, 25.0f},
        {{faint, faint, faint, faint}, 0.0f}, // alpha 1 is not transparent
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(filled(c.pixels)->getPercentageTransparent(), c.percentage);

    // A new texture is transparent everywhere.
    MyRenderTexture* fresh = MyRenderTexture::create(3, 5);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->getPercentageTransparent(), 100.0f);
}

TEST_F(MyRenderTextureTest, AlphaAtALocationFromTheBottomLeft)
{
    // Top row 10, 20; bottom row 30, 40.
    MyRenderTexture* texture = filled({Color4B(255, 0, 0, 10), Color4B(255, 0, 0, 20), Color4B(255, 0, 0, 30),
                                       Color4B(255, 0, 0, 40)});
    struct Case { Vec2 p; float alpha; };
    const Case cases[] = {
        {{0, 0}, 30}, {{1, 0}, 40}, {{0, 1}, 10}, {{1, 1}, 20}, // (w - 1, h - 1) is the last pixel
        {{0.7f, 0.9f}, 30},                                        // truncated
        {{2, 0}, 0}, {{-0.5f, 0}, 0}, {{1.5f, 0}, 0}, {{0, -1}, 0}, // outside
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(texture->getAlphaWithLocation(c.p), c.alpha) << c.p.x << "," << c.p.y;
}

TEST_F(MyRenderTextureTest, SizesThatCannotBeMadeGiveNull)
{
    EXPECT_EQ(MyRenderTexture::create(0, 4), nullptr);
    EXPECT_EQ(MyRenderTexture::create(4, -1), nullptr);
}

} // namespace
