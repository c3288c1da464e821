/*
 * Tests two popups that report a choice and then take themselves off the scene: a wall with three
 * doors, where the open door is confirmed by a button, and a layer of six items, where the first
 * tap decides. The shared fixture sets the screen size both rely on and counts the touches that
 * get past them. Tests advance the time through the entrance animations, tap at fixed world points
 * and read the choices that the callbacks collect.
 */
#include <vector>

#include "Depends/Extension/PKVisibleRect.h"
#include "VisibleSize.h"
#include "engine/2d/Sprite.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/ui/Button.h"
#include "game/dormant/TestParticle.h"
#include "game/unit/UnitFixture.h"
#include "scenes/ChooseBackgroudLayer.h"
#include "scenes/ChooseLayer.h"
#include "scenes/Door.h"

namespace {

using engine::Vec2;


// The popups on a 960 x 640 screen fitted to the 960 x 640 design, with a listener below them that counts
// the touches that reach it.
class ChooserFixture : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        PKVisibleRect::setupVisibleRect(960, 640);
        // A global that outlives the test, so its old value is kept and TearDown puts it back.
        savedVisibleSize = visibleSize;
        visibleSize = h().director()->getVisibleSize();
        writePicture("particle/star.png", 8, 8);
        below = engine::EventListenerTouchOneByOne::create();
        // Counts the touch and claims it in one expression, as the raised count is above 0.
        below->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++reachedBelow > 0; };
        h().director()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    }
    void TearDown() override
    {
        // The listener's callback captures this fixture, so it must be gone from the dispatcher
        // before the fixture is.
        h().director()->getEventDispatcher()->removeEventListener(below);
        visibleSize = savedVisibleSize;
        UnitFixture::TearDown();
    }
    engine::EventListenerTouchOneByOne* below = nullptr;
    int reachedBelow = 0;
    engine::Size savedVisibleSize;
};

// The wall (860 x 400) centred at (480, 320): door i stands at (230 + 250 i, 210), its picture 150 x 250 above.
class ChooseBackgroudLayerTest : public ChooserFixture {
protected:
    void SetUp() override
    {
        ChooserFixture::SetUp();
        writePicture(ChooseBackgroudLayer::kWallPicture, 860, 400);
        writePicture(ChooseBackgroudLayer::kConfirmPicture, 100, 80);
        writePicture(Door::kLightPicture, 150, 100);
        for (int i = 0; i < 3; ++i)
            for (int state = 0; state < 2; ++state)
                writePicture("content/make/dec/choosebg/room" + std::to_string(i) + "_" + std::to_string(state) +
                                 ".png",
                             150, 250 - state);
        writeText(Door::kSparkle, kTestParticle);
        chooser = ChooseBackgroudLayer::create();
        chooser->m_chooseCallback = [this](int room) { chosen.push_back(room); };
        scene->addChild(chooser);
    }
    Door* door(int i) const { return chooser->getDoors().at(std::size_t(i)); }
    // The x values are 230, 480 and 730; 330 lies within the door pictures, which reach from 210
    // up to about 460.
    static Vec2 doorPoint(int i) { return {230.0f + 250.0f * float(i), 330.0f}; }
    // The pictures for state 1 were written one point lower, 250 - 1 = 249, so the button's height
    // tells which picture it shows.
    bool isOpen(int i) const { return door(i)->getButton()->getContentSize().height == 249; }

    ChooseBackgroudLayer* chooser = nullptr;
    std::vector<int> chosen;
};

TEST_F(ChooseBackgroudLayerTest, TheWallDropsInAndTheDoorsPopUpOneAfterTheOther)
{
    // The wall waits 1000 points above its final height of 320, and has not begun to drop at 0.45
    // seconds.
    EXPECT_FLOAT_EQ(chooser->getWall()->getPositionY(), 1320.0f);
    h().advance(0.45f);
    EXPECT_FALSE(door(0)->isVisible());
    EXPECT_FLOAT_EQ(chooser->getWall()->getPositionY(), 1320.0f);
    // The checks fall at 0.55, 0.65 and 0.75 seconds, midway between two doors, so that one is
    // already shown and the next is not.
    for (int i = 0; i < 3; ++i) { // shown at 0.5, 0.6 and 0.7 s
        h().advance(0.1f);
        EXPECT_TRUE(door(i)->isVisible()) << i;
        if (i < 2) EXPECT_FALSE(door(i + 1)->isVisible()) << i;
    }
    h().advance(1.0f);
    EXPECT_FLOAT_EQ(chooser->getWall()->getPositionY(), 320.0f);
    // Relative to the wall, whose lower-left corner is at (50, 120): 50 + 680 = 730 and 120 + 90 =
    // 210 in the world.
    EXPECT_EQ(door(2)->getPosition(), Vec2(680, 90));
    EXPECT_FLOAT_EQ(door(2)->getScale(), 1.0f);
}

TEST_F(ChooseBackgroudLayerTest, TheLastDoorTappedIsTheOneOpenAndConfirmReportsIt)
{
    h().advance(2.0f);
    EXPECT_FALSE(chooser->getConfirmButton()->isVisible());
    EXPECT_FALSE(chooser->getConfirmButton()->isEnabled());
    h().tap({900, 590}); // where confirm will be: nothing yet
    EXPECT_TRUE(chosen.empty());

    h().tap(doorPoint(2));
    EXPECT_TRUE(isOpen(2));
    EXPECT_NE(door(2)->getButton()->getChildByName(Door::kSparkleName), nullptr);
    h().tap(doorPoint(0));
    EXPECT_TRUE(isOpen(0));
    // The open door's button is disabled, so it cannot be tapped again until another door opens
    // and this one closes.
    EXPECT_FALSE(door(0)->getButton()->isEnabled());
    EXPECT_FALSE(isOpen(2));
    EXPECT_TRUE(door(2)->getButton()->isEnabled());
    EXPECT_EQ(door(2)->getButton()->getChildByName(Door::kSparkleName), nullptr);
    // Time for one light to fade in while the other fades out.
    h().advance(0.6f);
    EXPECT_EQ(door(0)->getLight()->getOpacity(), 255);
    EXPECT_EQ(door(2)->getLight()->getOpacity(), 0);
    ASSERT_TRUE(chooser->getConfirmButton()->isVisible());

    // The popup leaves the scene by itself, which gives up the scene's reference; without this
    // one, getParent() below could read a freed object.
    chooser->retain();
    h().tap(chooser->getConfirmButton()->getPosition());
    EXPECT_EQ(chosen, std::vector<int>{0});
    // Hidden at once by the tap, while the popup itself stays for its way out.
    EXPECT_FALSE(chooser->getConfirmButton()->isVisible());
    h().advance(1.1f);
    EXPECT_EQ(chooser->getParent(), nullptr);
    chooser->release();
    // Not even the early tap on the hidden confirm button got through the popup.
    EXPECT_EQ(reachedBelow, 0);
}

// Items of 120 x 120.
class ChooseLayerTest : public ChooserFixture {
protected:
    void SetUp() override
    {
        ChooserFixture::SetUp();
        writePicture(ChooseLayer::kFrostingTitle, 300, 80);
        writePicture(ChooseLayer::kIcingTitle, 300, 80);
        writePicture(ChooseLayer::kFrostingBackground, 140, 140);
        for (int i = 0; i < 6; ++i) {
            writePicture("content/common/make/frosting_" + std::to_string(i) + ".png", 120, 120);
            writePicture("content/common/make/icing_" + std::to_string(i) + ".png", 120, 120);
        }
        writeText(ChooseLayer::kSparkle, kTestParticle);
        chooser = ChooseLayer::create();
        chooser->m_pickCallback = [this](int item) { picked.push_back(item); };
        // Kept for the whole test, because the layer removes itself after a pick and the tests
        // still ask for its parent.
        chooser->retain();
        scene->addChild(chooser);
    }
    void TearDown() override
    {
        chooser->release();
        ChooserFixture::TearDown();
    }
    ChooseLayer* chooser = nullptr;
    std::vector<int> picked;
};

TEST_F(ChooseLayerTest, AFrostingIsTappableOnlyOnceInPlaceAndTheFirstTapWins)
{
    chooser->showChooseFrosing();
    h().advance(2.0f); // the last item is in place but not yet tappable (2.1 s)
    h().tap({746, 260});
    // Brings the time to 3 seconds, which shows that the early tap was dropped and not merely
    // delayed.
    h().advance(1.0f);
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(chooser->getParent(), scene);

    // Both taps hit an item, but only the first counts. The pick is reported, and the layer
    // removed, between the 0.7 and 0.8 second waits that follow.
    h().tap({746, 260});
    h().tap({473, 260});
    h().advance(0.7f);
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(chooser->getParent(), scene);
    h().advance(0.1f);
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(chooser->getParent(), nullptr);
    EXPECT_EQ(reachedBelow, 0);
}

TEST_F(ChooseLayerTest, IcingsStandInTwoRowsOfThree)
{
    chooser->showChooseIcing();
    h().advance(3.1f);
    std::vector<Vec2> positions, expected;
    for (int i = 0; i < 6; ++i) {
        // The tags 0 to 5 give the items in order.
        positions.push_back(chooser->getChildByTag(i)->getPosition());
        // Three columns 270 apart, the first three items in the upper row. Item 5 is in column 2
        // of the lower row: 230 + 540 = 770 at height 200, the point tapped below.
        expected.push_back({230.0f + 270.0f * float(i % 3), i < 3 ? 400.0f : 200.0f});
    }
    EXPECT_EQ(positions, expected);
    h().tap({770, 200});
    h().advance(0.9f);
    EXPECT_EQ(picked, std::vector<int>{5});
}

} // namespace
