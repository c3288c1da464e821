/*
 * Checks the TipLayer, which shows one tip picture at a time and moves it across the screen: a
 * wait of 0.5 s, a slide in of 1 s, a hold of 3 s and a slide out of 1 s. SetUp fixes the visible
 * size at 960 x 640, on which the start place and the slide distance depend. The tests advance
 * time and read the position of the layer's only child.
 */
#include "UnitFixture.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "Unit/TipLayer.h"
#include "engine/2d/Sprite.h"

using engine::Vec2;

namespace {

class TipLayerTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        PKVisibleRect::setupVisibleRect(960, 640);
        writePicture("content/dec/tip_a.png", 200, 80);
        writePicture("content/dec/tip_b.png", 100, 40);
        tips = TipLayer::create();
        scene->addChild(tips);
    }
    // Gives null unless the layer has exactly one child, so a leftover tip fails the checks too.
    engine::Sprite* tip() const
    {
        return tips->getChildrenCount() == 1 ? dynamic_cast<engine::Sprite*>(tips->getChildren().at(0)) : nullptr;
    }

    TipLayer* tips = nullptr;
};

TEST_F(TipLayerTest, DefaultPlaceStartsOffScreenRightAndSlidesIn)
{
    // The point (0, 0) asks for the default place: x is 960 + 320 = 1280, and each slide moves it
    // left by 960.
    tips->showTip("content/dec/tip_a.png", Vec2(0, 0));
    engine::Sprite* sprite = tip();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), Vec2(1280, 640 - 50 - 40)) << "its top 50 below the visible top";
    h().advance(0.5f);
    EXPECT_EQ(sprite->getPositionX(), 1280.0f) << "waits 0.5 s";
    h().advance(1.0f);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 320.0f);
    h().advance(3.0f);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 320.0f) << "held for 3 s";
    h().advance(1.0f);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), -640.0f);
    h().advance(2.0f);
    EXPECT_EQ(tip(), sprite) << "kept off screen until replaced";
}

TEST_F(TipLayerTest, GivenPlaceSlidesLeftByTheVisibleWidthTwice)
{
    tips->showTip("content/dec/tip_b.png", Vec2(100, 200));
    engine::Sprite* sprite = tip();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 200));
    h().advance(1.5f);
    EXPECT_EQ(sprite->getPosition(), Vec2(-860, 200));
    // These 4 s are the hold and the second slide: -860 - 960 = -1820.
    h().advance(4.0f);
    EXPECT_EQ(sprite->getPosition(), Vec2(-1820, 200));
}

TEST_F(TipLayerTest, NextTipReplacesTheLastAndAMissingOneShowsNothing)
{
    tips->showTip("content/dec/tip_a.png", Vec2(0, 0));
    tips->showTip("content/dec/tip_b.png", Vec2(0, 0));
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(tip()->getContentSize(), engine::Size(100, 40));

    // The previous tip goes even though the new picture cannot be shown.
    tips->showTip("content/dec/none.png", Vec2(0, 0));
    EXPECT_EQ(tips->getChildrenCount(), 0u);
    EXPECT_EQ(h().countLogLines("missing asset: content/dec/none.png"), 1u);
    tips->showTip("content/dec/tip_a.png", Vec2(10, 10));
    EXPECT_NE(tip(), nullptr);
}

} // namespace
