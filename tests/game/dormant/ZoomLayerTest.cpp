#include <cmath>

#include "engine/2d/Sprite.h"
#include "framework/ZoomLayer.h"
#include "game/unit/UnitFixture.h"

namespace {

using engine::EventTouch;
using engine::Vec2;

// A 400 x 300 picture in a zoom layer whose space is the world's.
class ZoomLayerTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        picture = engine::Sprite::create(writePicture("photo.png", 400, 300));
        zoom = ZoomLayer::create(picture);
        zoom->setAnchorPoint(Vec2::ZERO);
        scene->addChild(zoom);
    }
    // Two fingers down at a and b, moved to c and d, lifted.
    void pinch(Vec2 a, Vec2 b, Vec2 c, Vec2 d)
    {
        h().touches(EventTouch::EventCode::BEGAN, {{0, a}, {1, b}});
        h().step();
        h().touches(EventTouch::EventCode::MOVED, {{0, c}, {1, d}});
        h().step();
        h().touches(EventTouch::EventCode::ENDED, {{0, c}, {1, d}});
        h().step();
    }
    engine::Sprite* picture = nullptr;
    ZoomLayer* zoom = nullptr;
};

TEST_F(ZoomLayerTest, AtScaleOneOneFingerCannotMoveTheContent)
{
    h().drag({200, 150}, {260, 90}, 0.2f, 4);
    EXPECT_EQ(picture->getPosition(), Vec2(0, 0));
    EXPECT_EQ(zoom->getContentCorner(), Vec2(0, 0));
}

TEST_F(ZoomLayerTest, PinchScalesAroundTheMidPointWithinOneToFour)
{
    pinch({150, 150}, {250, 150}, {100, 150}, {300, 150}); // twice the distance
    EXPECT_FLOAT_EQ(picture->getScale(), 2.0f);
    EXPECT_EQ(picture->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(picture->getPosition(), Vec2(200, 150));
    EXPECT_EQ(zoom->getContentCorner(), Vec2(-200, -150));

    pinch({150, 150}, {250, 150}, {50, 150}, {350, 150}); // three times at scale 2: 4, not 6
    EXPECT_FLOAT_EQ(picture->getScale(), 4.0f);
    pinch({100, 150}, {300, 150}, {190, 150}, {210, 150}); // a tenth: back to 1, no lower
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    pinch({190, 150}, {210, 150}, {199, 150}, {201, 150});
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
}

TEST_F(ZoomLayerTest, FingersThatWereTogetherKeepTheScale)
{
    pinch({200, 150}, {200, 150}, {150, 150}, {250, 150});
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    EXPECT_FALSE(std::isnan(zoom->getContentCorner().x));
    EXPECT_FALSE(std::isnan(picture->getPosition().x));
}

TEST_F(ZoomLayerTest, APanStopsAtTheEdgesAndTheCornerKeepsItsXThere)
{
    pinch({150, 150}, {250, 150}, {100, 150}, {300, 150}); // scale 2, corner (-200, -150)
    h().drag({200, 150}, {230, 160}, 0.1f, 1);            // within the limits: corner follows
    EXPECT_EQ(zoom->getContentCorner(), Vec2(-170, -140));
    EXPECT_EQ(picture->getPosition(), Vec2(230, 160));
    h().drag({200, 150}, {600, 150}, 0.1f, 1); // far right: the left edge stops at the layer's
    EXPECT_EQ(picture->getPosition(), Vec2(400, 160));
    EXPECT_FLOAT_EQ(zoom->getContentCorner().x, -170.0f);
}

TEST_F(ZoomLayerTest, TheContentKnowsWhetherTheTouchMoved)
{
    h().tap({100, 100});
    EXPECT_EQ(picture->getUserData(), reinterpret_cast<void*>(1));
    h().drag({100, 100}, {120, 100}, 0.1f, 1);
    EXPECT_EQ(picture->getUserData(), nullptr);
}

} // namespace
