#include <cmath>

#include "Depends/Utils/FillMaterialModel.h"
#include "Depends/Utils/RefText.h"
#include "engine/event/NotificationCenter.h"
#include "engine/ui/ControlButton.h"
#include "game/unit/UnitFixture.h"

namespace {

using engine::Vec2;

// A small sticker (frame 115 x 115) at (480, 320): its own space starts at world (422.5, 262.5); the zoom
// handle stands on its bottom-right corner, the close button on its top-left one.
class FillMaterialModelTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        writePicture("content/common/decorate/public_frame_small.png", 115, 115);
        writePicture("content/common/decorate/transparent_small.png", 115, 115, {0, 0, 0, 0});
        writePicture(FillMaterialModel::kCloseButton, 40, 40);
        writePicture(FillMaterialModel::kZoomHandle, 40, 40);
        writePicture("item.png", 60, 60);
        sticker = FillMaterialModel::create("item.png", true);
        sticker->setPosition(kCentre);
        scene->addChild(sticker, 5);
    }
    void post(const char* text)
    {
        engine::NotificationCenter::getInstance()->postNotification(FillMaterialModel::kShotScreenEvent,
                                                                    RefText::create(text));
    }
    const Vec2 kCentre{480, 320};
    const Vec2 kHandle{537.5f, 262.5f};
    FillMaterialModel* sticker = nullptr;
};

TEST_F(FillMaterialModelTest, TapsToggleTheFrameAndAFramedStickerHidesLater)
{
    EXPECT_TRUE(sticker->isTipsFrameVisible());
    h().tap(kCentre); // framed: a tap hides it at once
    EXPECT_FALSE(sticker->isTipsFrameVisible());
    EXPECT_FALSE(sticker->getZoomHandle()->isVisible());
    h().tap(kCentre + Vec2(45, 0)); // plain: only the item's box counts, and this is beside it
    EXPECT_FALSE(sticker->isTipsFrameVisible());
    h().tap(kCentre); // on the item: framed until 1.5 s after the lift
    EXPECT_TRUE(sticker->isTipsFrameVisible());
    h().advance(1.4f);
    EXPECT_TRUE(sticker->isTipsFrameVisible());
    h().advance(0.2f);
    EXPECT_FALSE(sticker->isTipsFrameVisible());
}

TEST_F(FillMaterialModelTest, ADragMovesWithinTheLimitAndRaisesTheStickerMeanwhile)
{
    sticker->m_moveLimitRect = engine::Rect(400, 300, 100, 100);
    h().touchDown(0, kCentre);
    h().step();
    EXPECT_EQ(sticker->getLocalZOrder(), 55);
    h().touchMove(0, kCentre + Vec2(15, 10));
    h().step();
    EXPECT_EQ(sticker->getPosition(), Vec2(495, 330));
    h().touchMove(0, kCentre + Vec2(40, 10)); // (520, 330) is outside the limit: it stays
    h().step();
    EXPECT_EQ(sticker->getPosition(), Vec2(495, 330));
    h().touchUp(0, kCentre + Vec2(40, 10));
    h().step();
    EXPECT_EQ(sticker->getLocalZOrder(), 5);
}

TEST_F(FillMaterialModelTest, TheHandleScalesWithinItsClampsAndTurnsOnlyBetweenThem)
{
    const struct {
        Vec2 to;
        float scale, rotation;
    } cases[] = {
        {{510, 320}, 0.55f, 0.0f},                        // 30 points from the centre: ratio 0.37
        {{580, 320}, 100.0f / std::sqrt(115.0f * 115.0f * 0.5f), -45.0f}, // a quarter turn left of the handle's line
        {{610, 320}, 1.45f, 0.0f},                        // ratio 1.6
    };
    for (const auto& c : cases) {
        sticker->setRotation(0);
        h().drag(kHandle, c.to, 0.0f, 1);
        EXPECT_NEAR(sticker->getScale(), c.scale, 1e-4) << c.to.x;
        EXPECT_NEAR(sticker->getRotation(), c.rotation, 1e-3) << c.to.x;
        EXPECT_NEAR(sticker->getZoomHandle()->getScale(), 1 / c.scale, 1e-4) << c.to.x;
        sticker->setScale(1);
        sticker->getZoomHandle()->setScale(1);
        sticker->updateTipsFrameStatusToVisibal();
    }
}

TEST_F(FillMaterialModelTest, NoOnTheShotScreenEventHidesTheFrameAtEveryDrawingPass)
{
    post("No");
    h().step(); // a frame is drawn
    EXPECT_FALSE(sticker->isTipsFrameVisible());
    h().tap(kCentre); // a tap on the item frames it, and the next drawing pass hides it again
    EXPECT_FALSE(sticker->isTipsFrameVisible());
    post("Maybe"); // anything else changes nothing
    h().tap(kCentre);
    EXPECT_FALSE(sticker->isTipsFrameVisible());
    post("Yes");
    h().tap(kCentre);
    EXPECT_TRUE(sticker->isTipsFrameVisible());
}

TEST_F(FillMaterialModelTest, TheCloseButtonReportsAndRemovesTheSticker)
{
    int deleted = 0;
    sticker->m_deleteCallback = [&] { ++deleted; };
    sticker->retain();
    h().tap({422.5f, 377.5f});
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(sticker->getParent(), nullptr);
    sticker->release();
}

} // namespace
