/*
 * Shows the hints of GuideLayer and steps through their animations, checking position, scale,
 * visibility and picture at chosen frames, with 60 frames to the second. A show call replaces the
 * hint before it, so tests must fetch the sprite again through hint() afterwards. The scroll
 * arrows are separate children found by name, which live beside the hint until removeGuide()
 * clears them all.
 */
#include <algorithm>
#include <string>

#include "UnitFixture.h"
#include "Unit/GuideLayer.h"
#include "engine/2d/Sprite.h"
#include "engine/render/TextureCache.h"

using engine::Vec2;

namespace {

class GuideLayerTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        for (const char* name : {"finger.png", "shake.png", "arrow.png", "arrow2.png", "arrows_0.png", "arrows_1.png",
                                 "btn_1.png", "btn_2.png"})
            writePicture(std::string("content/common/tip/") + name, 40, 60);
        guide = GuideLayer::create();
        scene->addChild(guide);
    }

    engine::Sprite* hint() const
    {
        // Gives null unless the layer has exactly one child, so a non-null result also proves that
        // the previous hint is gone. It cannot be used while the scroll arrows are shown.
        return guide->getChildrenCount() == 1 ? dynamic_cast<engine::Sprite*>(guide->getChildren().at(0)) : nullptr;
    }
    std::string pictureOf(engine::Sprite* sprite)
    {
        const std::string key = h().director()->getTextureCache()->getKeyForTexture(sprite->getTexture());
        return key.substr(key.rfind('/') + 1);
    }

    GuideLayer* guide = nullptr;
};

TEST_F(GuideLayerTest, EachShowReplacesTheHintAndStartsItsCycleAfresh)
{
    guide->showGuideTap(Vec2(100, 100), 0.0f);
    // Stops partway through the first cycle. If the second show call carried on with that cycle,
    // the frames checked below would fall 45 frames late in it.
    h().step(45);
    guide->showGuideTap(Vec2(200, 100), 0.0f);
    engine::Sprite* finger = hint();
    ASSERT_NE(finger, nullptr) << "exactly one finger";
    // This anchor puts a spot near the picture's upper-left corner on the target point.
    EXPECT_EQ(finger->getAnchorPoint(), Vec2(0.1f, 0.96f));
    h().step(60);
    EXPECT_FLOAT_EQ(finger->getScale(), 1.1f) << "first step: scale to 1.1 in 1 s";
    // Frame 240 of the cycle falls in the pause, and 180 frames later, at 420, the finger is back.
    h().step(180);
    EXPECT_FALSE(finger->isVisible()) << "hidden for the pause";
    h().step(180);
    EXPECT_TRUE(finger->isVisible());
}

TEST_F(GuideLayerTest, MoveCycleRepeatsRightAfterTheFingerReappears)
{
    const Vec2 from(100, 100), to(400, 100);
    guide->showGuideMove(from, to, 0.0f);
    engine::Sprite* finger = hint();
    ASSERT_NE(finger, nullptr);
    h().step();
    EXPECT_GT(finger->getPositionX(), from.x) << "no delay: moving at once";
    // Completes 60 frames, the one second that the move takes. Half a second later the finger is
    // hidden and already back at its start.
    h().step(59);
    EXPECT_EQ(finger->getPosition(), to);
    h().step(30);
    EXPECT_FALSE(finger->isVisible());
    EXPECT_EQ(finger->getPosition(), from);
    h().step(180); // 4.5 s: the cycle ends with the finger shown again
    EXPECT_TRUE(finger->isVisible());
    EXPECT_EQ(finger->getPosition(), from);
    h().step();
    EXPECT_GT(finger->getPositionX(), from.x) << "the next cycle starts at once";

    // With a delay the wait comes first in every cycle.
    guide->showGuideMove(from, to, 1.0f);
    finger = hint();
    h().step(60);
    EXPECT_EQ(finger->getPosition(), from);
    // With the delay a cycle lasts 60 + 60 + 30 + 180 = 330 frames. The 60 frames already run and
    // these 330 make 390, which is the end of the second cycle's wait.
    h().step(60 + 30 + 180 + 60);
    EXPECT_EQ(finger->getPosition(), from) << "second cycle's wait";
}

TEST_F(GuideLayerTest, ScrollArrowsLiveBesideTheHintAndGoWithRemoveGuide)
{
    guide->showGuideTap(Vec2(100, 100), 0.0f);
    guide->showGuideScrollHorizonal(Vec2(480, 320), 0.0f);
    guide->showGuideScrollHorizonal(Vec2(480, 320), 0.0f);
    // One finger and one pair of arrows: the second scroll call replaced the first pair and left
    // the tap hint alone.
    EXPECT_EQ(guide->getChildrenCount(), 3u);
    auto* left = guide->getChildByName<engine::Sprite*>("leftArraw");
    auto* right = guide->getChildByName<engine::Sprite*>("rightArraw");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->getPosition(), Vec2(450, 320));
    EXPECT_EQ(right->getPosition(), Vec2(510, 320));
    // The right arrow is the left picture mirrored by a negative x scale. Its growth has to keep
    // the sign, hence -1.1 and not 1.1 below.
    EXPECT_EQ(right->getScaleX(), -1.0f);
    h().step(60);
    // The arrows start 30 points either side of x 480 and move 50 further out in one second, to
    // 400 and 560.
    EXPECT_FLOAT_EQ(left->getPositionX(), 400.0f);
    EXPECT_FLOAT_EQ(right->getPositionX(), 560.0f);
    EXPECT_FLOAT_EQ(right->getScaleX(), -1.1f);

    guide->removeGuide();
    EXPECT_EQ(guide->getChildrenCount(), 0u);
    // A second removal finds nothing to remove and must leave the layer empty.
    guide->removeGuide();
    EXPECT_EQ(guide->getChildrenCount(), 0u);
}

TEST_F(GuideLayerTest, ArrowPictureAndAnchorByType)
{
    struct Case { int type; const char* picture; Vec2 anchor; bool flippedY; };
    // Types 2 and -2 share a picture: 2 is anchored at its bottom edge and flipped, so it stands
    // above the point, while -2 hangs below it. The values 0 and 3 both give btn_2.png, anchored
    // at its right edge.
    const Case cases[] = {
        {1, "arrows_0.png", {0.5f, 0.5f}, false}, {-1, "arrows_1.png", {0.5f, 0.5f}, false},
        {2, "btn_1.png", {0.5f, 0.0f}, true},     {-2, "btn_1.png", {0.5f, 1.0f}, false},
        {0, "btn_2.png", {1.0f, 0.5f}, false},    {3, "btn_2.png", {1.0f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        guide->showGuideArrow(Vec2(300, 300), c.type, 0.0f);
        engine::Sprite* arrow = hint();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(pictureOf(arrow), c.picture) << c.type;
        EXPECT_EQ(arrow->getAnchorPoint(), c.anchor) << c.type;
        EXPECT_EQ(arrow->isFlippedY(), c.flippedY) << c.type;
        EXPECT_EQ(arrow->getScale(), 0.0f) << "pops up from nothing";
    }
    // Only the arrow of the last case is left, and it reaches full size in half a second.
    h().step(30);
    EXPECT_FLOAT_EQ(hint()->getScale(), 1.0f);
}

TEST_F(GuideLayerTest, RotatingFingerNeverHides)
{
    guide->showGuideRotateRight(Vec2(300, 300), 0.5f);
    engine::Sprite* finger = hint();
    ASSERT_NE(finger, nullptr);
    bool alwaysVisible = true;
    float widest = 0.0f;
    for (int frame = 0; frame < 2 * 390; ++frame) {
        h().step();
        // Sampled after every frame for 13 s, because a check at the end alone would miss a short
        // hide or the largest rotation.
        alwaysVisible = alwaysVisible && finger->isVisible();
        widest = std::max(widest, finger->getRotation());
    }
    EXPECT_TRUE(alwaysVisible);
    EXPECT_FLOAT_EQ(widest, 30.0f);
}

TEST_F(GuideLayerTest, MissingPictureShowsNothingAndIsReported)
{
    guide->showGuide("content/none.png", Vec2(10, 10), 0.0f);
    EXPECT_EQ(guide->getChildrenCount(), 0u);
    EXPECT_EQ(h().countLogLines("missing asset: content/none.png"), 1u);
    // Nothing was shown, so this removal also has to work without a hint.
    guide->removeGuide();

    writePicture("content/glow.png", 20, 20);
    guide->showGuide("content/glow.png", Vec2(10, 10), 0.0f);
    h().step(60);
    ASSERT_NE(hint(), nullptr);
    // One second in, the hint has an opacity of 200 out of 255, so it is not fully opaque at this
    // point.
    EXPECT_EQ(hint()->getOpacity(), 200);
}

} // namespace
