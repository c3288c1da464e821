#include <vector>

#include "EatingFixture.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "scenes/EatLayer.h"

namespace {

using engine::Vec2;

class MakeEatLayerTest : public EatingFixture {
protected:
    // An eat layer in the scene at `origin`, both textures 100 x 100 opaque, centred on the layer's (50, 50).
    MakeEatLayer* servedLayer(const Vec2& origin = Vec2::ZERO)
    {
        MakeEatLayer* layer = MakeEatLayer::create();
        layer->setPosition(origin);
        scene->addChild(layer);
        MyRenderTexture* food = filledTexture(100, 100);
        MyRenderTexture* inner = filledTexture(100, 100);
        food->setPosition(50, 50);
        inner->setPosition(50, 50);
        layer->setRenderTexture(food);
        layer->setRenderTextureInner(inner);
        return layer;
    }
};

TEST_F(MakeEatLayerTest, ABiteErasesExactlyTheStampFromTheFoodAndASmallerHoleFromTheInnerCopy)
{
    const Vec2 origin(30, 20);
    MakeEatLayer* layer = servedLayer(origin);
    EXPECT_EQ(layer->getRenderTexture()->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getRenderTextureInner()->getLocalZOrder(), -1);

    layer->doEat(origin + Vec2(50, 50)); // the world point of the textures' centre
    engine::Image* food = layer->getRenderTexture()->newImage(true);
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool inStamp = x >= 40 && x < 60 && y >= 40 && y < 60 && inDisc(x - 40, y - 40, kStampSide);
            const int alpha = food->getData()[(std::size_t(y) * 100 + x) * 4 + 3];
            if (alpha != (inStamp ? 0 : 255)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);

    engine::RenderTexture* inner = layer->getRenderTextureInner();
    EXPECT_EQ(alphaAt(inner, 50, 50), 0);   // the centre is gone
    EXPECT_EQ(alphaAt(inner, 50, 41), 255); // 9 from the centre: inside the bite, outside the 0.8 hole
    EXPECT_EQ(alphaAt(inner, 59, 50), 255);
    EXPECT_EQ(alphaAt(layer->getRenderTexture(), 50, 41), 0);
}

TEST_F(MakeEatLayerTest, ThePercentageIsMeasuredOnEveryFifthBiteOnly)
{
    MakeEatLayer* layer = servedLayer();
    const std::vector<int> expected = {0, 0, 0, 0}; // four bites: nothing measured yet
    const Vec2 points[] = {{10, 10}, {30, 10}, {50, 10}, {70, 10}, {90, 10}, {10, 90}, {-500, -500}};
    for (int bite = 0; bite < 4; ++bite) {
        layer->doEat(points[bite]);
        EXPECT_EQ(layer->getPercent(), expected[bite]) << "bite " << bite + 1;
    }
    layer->doEat(points[4]);
    const int afterFive = layer->getPercent();
    EXPECT_GT(afterFive, 0);
    EXPECT_LT(afterFive, 50);
    layer->doEat(points[5]);
    EXPECT_EQ(layer->getPercent(), afterFive); // held until the tenth
    layer->doEat(points[6]);                   // outside the texture: nothing visible, still counted
    EXPECT_EQ(layer->getEatCount(), 7);

    // A texture that holds nothing reads 100 after its fifth bite; two bites at one point count twice.
    MakeEatLayer* empty = MakeEatLayer::create();
    scene->addChild(empty);
    MyRenderTexture* nothing = MyRenderTexture::create(50, 50);
    nothing->setPosition(25, 25);
    empty->setRenderTexture(nothing);
    for (int bite = 0; bite < 5; ++bite) empty->doEat({25, 25});
    EXPECT_EQ(empty->getPercent(), 100);
    EXPECT_EQ(empty->getEatCount(), 5);
}

TEST_F(MakeEatLayerTest, WithoutTexturesOrStampABiteDoesNothing)
{
    MakeEatLayer* bare = MakeEatLayer::create();
    scene->addChild(bare);
    bare->doEat({10, 10});
    EXPECT_EQ(bare->getEatCount(), 0);
    EXPECT_EQ(bare->getPercent(), 0);
}

TEST_F(MakeEatLayerTest, EatLayerReportsTheBeginAndEndOfATouchAndLetsItGoOn)
{
    EatLayer* eat = EatLayer::create();
    scene->addChild(eat);
    std::vector<std::pair<Vec2, bool>> began;
    std::vector<Vec2> ended;
    eat->m_eatBeganCallback = [&](Vec2 p, bool inDrink) { began.emplace_back(p, inDrink); };
    eat->m_eatEndedCallback = [&](Vec2 p) { ended.push_back(p); };
    int below = 0; // a listener under the eat layer still sees the touches
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { ++below; return false; };
    h().director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);

    h().touchDown(0, {100, 100});
    h().step();
    h().touchMove(0, {150, 120});
    h().step();
    h().touchUp(0, {200, 140});
    h().step();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].first, Vec2(100, 100));
    EXPECT_FALSE(began[0].second);
    EXPECT_EQ(ended, std::vector<Vec2>{Vec2(200, 140)});
    EXPECT_EQ(below, 1);

    h().tap({0, 0}); // the zero drink rectangle holds only the world origin
    EXPECT_TRUE(began.back().second);
    eat->m_drinkRect = engine::Rect(90, 90, 20, 20);
    h().tap({110, 110}); // edges count
    EXPECT_TRUE(began.back().second);

    h().touchDown(1, {300, 300});
    h().step();
    h().touchCancel(1, {310, 300});
    h().step();
    EXPECT_EQ(ended.back(), Vec2(310, 300));
    h().director()->getEventDispatcher()->removeEventListener(listener);
}

} // namespace
