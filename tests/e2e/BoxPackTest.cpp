/*
 * Checks the pack for the box and eating scenes without playing them: it samples the bite shape's
 * alpha at chosen points, then looks up pictures by path.
 */
#include <string>

#include "PackFixture.h"
#include "engine/render/Image.h"
#include "scenes/DecorateScene.h"
#include "scenes/MakeEatLayer.h"

namespace {

using BoxPack = PackFixture;

TEST_F(BoxPack, TheBiteIsADiscAndTheBoxAndEatingPicturesAreThere)
{
    engine::Image* shape = engine::Image::createWithImageFile(
        engine::FileUtils::getInstance()->fullPathForFilename(MakeEatLayer::kEatShapePicture));
    ASSERT_NE(shape, nullptr);
    // Stops the test before the lambda below reads a fourth byte per pixel.
    ASSERT_TRUE(shape->hasAlpha());
    const int w = shape->getWidth(), h = shape->getHeight();
    // Rows follow each other without padding, with alpha last in each pixel: at width 100, point
    // (2, 1) reads byte (100 + 2) * 4 + 3 = 411.
    auto alpha = [&](int x, int y) { return shape->getData()[(std::size_t(y) * w + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(w - 1, h - 1), 0);
    EXPECT_EQ(alpha(w / 2, h / 2), 255);
    EXPECT_EQ(alpha(w / 2, 1), 255); // round: the middle of an edge is inside

    for (const std::string& picture :
         {std::string(DecorateScene::kBoxPicture), std::string(DecorateScene::kBoxShadowPicture),
          std::string(DecorateScene::kTipPicture), std::string(DecorateScene::kEraserBrush),
          std::string(DecorateScene::kPenBrush), std::string("content/common/tte.png"), std::string("content/dec/bg.png"),
          std::string("content/dec/dec_bg.jpg")})
        EXPECT_TRUE(inPack(picture)) << picture;
    // A failed lookup does not end the loop, so one run names every absent picture.
    for (const char* name : {"bottom", "palte", "pizza", "box0", "box1", "box2", "box2_2", "rope"})
        EXPECT_TRUE(inPack(std::string("content/dec/") + name + ".png")) << name;
}

} // namespace
