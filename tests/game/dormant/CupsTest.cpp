/*
 * Checks the drink cup and the sauce cup, first alone and then served with food through
 * DecorateManager. The fixtures write small pictures of known size, so water heights, scales and
 * pixel positions can be worked out by hand. Drinking is driven by real touches and frame steps,
 * sauce by doEat calls in world coordinates. The serving tests join the two ways: the manager
 * hands out its own cups, and finishedEat stays false until the drink or sauce is nearly gone as
 * well.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Depends/Utils/DrinkUtil.h"
#include "Depends/Utils/SauceUtil.h"
#include "engine/2d/ClippingNode.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "game/dormant/TestParticle.h"
#include "game/eating/EatingFixture.h"

namespace {

using engine::Vec2;


// A glass of 100 x 150 with a drink of 80 x 140, standing at (300, 300).
class DrinkUtilTest : public EatingFixture {
protected:
    // The pictures have to exist before a cup is made from them. The 140 point height of the drink
    // is the full water height that the tests count down from.
    void SetUp() override
    {
        EatingFixture::SetUp();
        writePicture(DrinkUtil::kGlassBack, 100, 150);
        writePicture(DrinkUtil::kGlassFront, 100, 150);
        writePicture(DrinkUtil::kMask, 100, 150);
        writePicture(DrinkUtil::kCupFront, 100, 60);
        writePicture(DrinkUtil::kStraw, 10, 120);
        writePicture("content/category/drink/drink0.png", 80, 140, engine::Color4B(0, 0, 255, 255));
        writePicture("content/category/drink/soda/soda3.png", 80, 140, engine::Color4B(255, 0, 0, 255));
        writePicture("particle/star.png", 8, 8);
        writeText(DrinkUtil::kBubbles, kTestParticle);
    }
    // Index 0 as the second argument selects drink0.png, the blue picture; removing that file
    // leaves the cup without a drink.
    DrinkUtil* placedCup(bool drinkable)
    {
        DrinkUtil* cup = DrinkUtil::create();
        cup->initWithIndex(1, 0);
        cup->setPosition(kCupPoint);
        cup->setDrinkable(drinkable);
        scene->addChild(cup);
        return cup;
    }
    // Counts the backend's effect calls of whatever kind, so it equals the drinking sounds only
    // while nothing else in the test plays an effect.
    std::size_t drinkSoundsPlayed() { return h().audio()->getCalls(engine::AudioOp::PlayEffect).size(); }
    std::size_t drinkSoundsStopped() { return h().audio()->getCalls(engine::AudioOp::StopEffect).size(); }

    const Vec2 kCupPoint{300, 300};
};

TEST_F(DrinkUtilTest, ANewCupIsFullAndItsPercentageSaysSo)
{
    DrinkUtil* cup = placedCup(false);
    EXPECT_FLOAT_EQ(cup->getWaterHeight(), 140.0f);
    EXPECT_FLOAT_EQ(cup->getWaterPercent(), 100.0f);
    EXPECT_EQ(cup->getContentSize(), engine::Size(100, 150));
    // The drink sits half its own height, 140 / 2 = 70, below the cup's origin.
    EXPECT_EQ(cup->getDrink()->getPosition(), Vec2(0, -70));
}

TEST_F(DrinkUtilTest, WithoutItsDrinkPictureTheCupHoldsNoDrinkAndDoesNothing)
{
    // Removed after SetUp wrote it and before the cup is created, so the load fails inside
    // initWithIndex. Later calls must cope with a null drink, and the single missing asset line at
    // the end shows that they do not try the load again.
    std::filesystem::remove(assets.path() + "content/category/drink/drink0.png");
    DrinkUtil* cup = placedCup(true);
    EXPECT_EQ(cup->getDrink(), nullptr);
    EXPECT_EQ(cup->getClipper()->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(cup->getWaterPercent(), 0.0f);
    cup->addWater(-2.0f);
    h().step(3);
    cup->pauseAddWater();
    EXPECT_FLOAT_EQ(cup->getWaterPercent(), 0.0f);
    EXPECT_EQ(missingAssetLines(), 1u);
}

TEST_F(DrinkUtilTest, ACupThatIsNotDrinkableLetsTheTouchPass)
{
    placedCup(false);
    int reached = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // Claims what reaches it. The count of 1 therefore means that the cup saw the tap and left it
    // unclaimed, and the silent backend that no drinking began.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++reached > 0; };
    h().director()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    h().tap(kCupPoint);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(drinkSoundsPlayed(), 0u);
    h().director()->getEventDispatcher()->removeEventListener(below);
}

TEST_F(DrinkUtilTest, HoldingAFingerDrinksTwoPointsAFrameAndLeavingOrLiftingStops)
{
    DrinkUtil* cup = placedCup(true);
    h().touchDown(0, kCupPoint + Vec2(40, 60)); // inside the glass's rectangle, near its corner
    h().step(11);                               // the touch frame, then ten frames of drinking
    EXPECT_FLOAT_EQ(cup->getWaterHeight(), 140.0f - 2 * 10);
    EXPECT_EQ(drinkSoundsPlayed(), 1u);
    // The glass reaches 50 points to either side of its centre, so an offset of 60 is outside
    // while the finger stays down.
    h().touchMove(0, kCupPoint + Vec2(60, 0)); // out of the glass
    h().step(5);
    // Sampled only after some frames, since the exact frame in which the move takes effect is not
    // the point. From here the height must stand still.
    const float left = cup->getWaterHeight();
    h().step(5);
    EXPECT_FLOAT_EQ(cup->getWaterHeight(), left);
    EXPECT_GE(drinkSoundsStopped(), 1u);
    h().touchUp(0, kCupPoint + Vec2(60, 0));
    h().step();

    h().touchDown(0, kCupPoint); // drink it down to the bottom: the picture never drawn shorter than 0.2
    // At most 120 points are left, and 79 frames of drinking at 2 points would take 158, so the
    // cup is surely empty and the height must stop at 0 and not go negative.
    h().step(80);
    EXPECT_FLOAT_EQ(cup->getWaterHeight(), 0.0f);
    EXPECT_FLOAT_EQ(cup->getWaterPercent(), 0.0f);
    EXPECT_FLOAT_EQ(cup->getDrink()->getScaleY(), DrinkUtil::kLowestDrawnScale);
    h().touchUp(0, kCupPoint);
    h().step();
    EXPECT_EQ(drinkSoundsPlayed(), 2u);
    // The last stop must name the sound of the second hold, not the one started by the first.
    EXPECT_EQ(h().audio()->getCalls(engine::AudioOp::StopEffect).back().id,
              h().audio()->getCalls(engine::AudioOp::PlayEffect).back().id);
}

TEST_F(DrinkUtilTest, ATouchOutsideTheGlassIsNotClaimed)
{
    DrinkUtil* cup = placedCup(true);
    // Five points beyond the half width of 50. The log line shows that the cup did look at the
    // touch and turned it down, as opposed to never receiving it.
    h().tap(kCupPoint + Vec2(55, 0));
    EXPECT_TRUE(h().hasLogLine("dont contain"));
    EXPECT_FLOAT_EQ(cup->getWaterHeight(), 140.0f);
}

TEST_F(DrinkUtilTest, SetWaterPercentClampsAndEmptyRemovesTheBubbles)
{
    DrinkUtil* cup = placedCup(false);
    // Adds the bubbles, so that the cases below have something to keep or remove.
    cup->showFinished(true);
    ASSERT_NE(cup->getClipper()->getChildByName(DrinkUtil::kBubbleName), nullptr);
    struct Case {
        int given;
        float percent, height, scaleY;
        bool bubbles;
    };
    // The drawn scale is the clamped percentage / 100 + 0.1: 150 is cut to 100 and gives 1.1, 50
    // gives 0.6, and -5 becomes 0 and gives 0.1. The floor used while drinking does not apply on
    // this path. The cases share one cup, so the emptying one comes last; the others expect the
    // bubbles to be present.
    for (const Case& c : {Case{150, 100, 140, 1.1f, true}, Case{50, 50, 70, 0.6f, true}, Case{-5, 0, 0, 0.1f, false}}) {
        cup->setWaterPercent(c.given);
        EXPECT_FLOAT_EQ(cup->getWaterPercent(), c.percent) << c.given;
        EXPECT_FLOAT_EQ(cup->getWaterHeight(), c.height) << c.given;
        EXPECT_FLOAT_EQ(cup->getDrink()->getScaleY(), c.scaleY) << c.given;
        EXPECT_EQ(cup->getClipper()->getChildByName(DrinkUtil::kBubbleName) != nullptr, c.bubbles) << c.given;
    }
}

TEST_F(DrinkUtilTest, ShowFinishedTwiceAddsEachPieceOnce)
{
    DrinkUtil* cup = placedCup(false);
    // Lowered first, so that the 100 percent at the end proves that showFinished fills the cup
    // again.
    cup->setWaterPercent(20);
    cup->showFinished(false);
    // Counted after the first call; a second straw, cup front or bubble system would raise one of
    // the two numbers.
    const std::size_t children = cup->getChildrenCount(), clipped = cup->getClipper()->getChildrenCount();
    cup->showFinished(false);
    EXPECT_EQ(cup->getChildrenCount(), children);
    EXPECT_EQ(cup->getClipper()->getChildrenCount(), clipped);
    EXPECT_EQ(cup->getStraw()->getScaleX(), -1.0f);
    EXPECT_EQ(cup->getStraw()->getLocalZOrder(), 12);
    EXPECT_EQ(cup->getCupFront()->getLocalZOrder(), 11);
    EXPECT_FLOAT_EQ(cup->getWaterPercent(), 100.0f);
}

TEST_F(DrinkUtilTest, ChangingTheDrinkCrossFadesAndTheSameDrinkDoesNothing)
{
    DrinkUtil* cup = placedCup(false);
    // The cup was created with drink 0, so asking for it again must not start a fade or add a
    // copy.
    cup->updateWater(0);
    EXPECT_EQ(cup->getClipper()->getChildrenCount(), 1u);
    engine::Texture2D* old = cup->getDrink()->getTexture();
    cup->updateWater(3);
    ASSERT_EQ(cup->getClipper()->getChildrenCount(), 2u);
    // The copy, placed after the drink in the clipper, carries the old texture and fades, while
    // the drink itself has already taken the new one.
    auto* copy = dynamic_cast<engine::Sprite*>(cup->getClipper()->getChildren().at(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTexture(), old);
    EXPECT_NE(cup->getDrink()->getTexture(), old);
    h().advance(2.5f);
    // The faded copy is still a child of the clipper here, which is why the count below stays at 2
    // when the same drink is asked for again.
    EXPECT_EQ(copy->getOpacity(), 50);
    cup->updateWater(3);
    EXPECT_EQ(cup->getClipper()->getChildrenCount(), 2u);
}

TEST_F(DrinkUtilTest, TheDrinksPictureIsWrittenWithItsAlpha)
{
    DrinkUtil* cup = placedCup(false);
    ASSERT_TRUE(cup->saveWaterImage());
    engine::Image* image = new engine::Image();
    ASSERT_TRUE(image->initWithImageFile(h().writableDirectory() + DrinkUtil::kWaterImage));
    // The saved image has the size of the drink, 80 x 140, not that of the glass, 100 x 150.
    EXPECT_EQ(image->getWidth(), 80);
    EXPECT_EQ(image->getHeight(), 140);
    // Byte 3 is the alpha of the first pixel. The drink picture was written opaque, so it must
    // come back as 255.
    EXPECT_EQ(image->getData()[3], 255);
    image->release();
}

TEST_F(DrinkUtilTest, AServedFullCupKeepsTheFoodUnfinishedUntilDrunk)
{
    engine::Layer* boxLayer = engine::Layer::create();
    scene->addChild(boxLayer);
    DecorateManager* manager = DecorateManager::getInstance();
    manager->initWithParent(boxLayer, 2);
    manager->addDecoration(engine::Sprite::create(writeDisc("pizza.png", kStampSide)), 8, "", {300, 210}, -1);
    DrinkUtil* cup = DrinkUtil::create();
    cup->initWithIndex(1, 0);
    // The cup goes in under this name, inside a plain item node. What comes back from
    // getServedCups is drinkable although setDrinkable was not called here.
    cup->setName(DecorateManager::kDrinkCupName);
    engine::Node* item = engine::Node::create();
    item->addChild(cup);
    manager->addDecoration(item, 9, "", {600, 300}, 0);

    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    manager->showFinishedFood(parent);
    ASSERT_EQ(manager->getServedCups().size(), 1u);
    auto* served = dynamic_cast<DrinkUtil*>(manager->getServedCups().at(0));
    ASSERT_NE(served, nullptr);
    EXPECT_TRUE(served->isDrinkable());
    EXPECT_FLOAT_EQ(served->getWaterPercent(), 100.0f);
    // Bites at the pizza's own position, with a cap of 40 so that the loop ends although the full
    // cup keeps finishedEat false.
    for (int bite = 0; bite < 40 && !manager->finishedEat(); ++bite) manager->doEat({300, 210});
    EXPECT_FALSE(manager->finishedEat());

    // A position is given in the parent's space, so the parent has to convert it to the world
    // point that a touch needs.
    const Vec2 cupPoint = served->getParent()->convertToWorldSpace(served->getPosition());
    h().touchDown(0, cupPoint);
    // The touch frame and 59 frames of drinking take 118 of 140 points and leave about 16 percent,
    // well under the 30 checked below.
    h().step(60);
    h().touchUp(0, cupPoint);
    h().step();
    EXPECT_LE(served->getWaterPercent(), 30.0f);
    manager->doEat({300, 210});
    EXPECT_TRUE(manager->finishedEat());
}

// A cup of 60 x 40 with a sauce of 40 x 20 (red), placed at (200, 200).
class SauceUtilTest : public EatingFixture {
protected:
    void SetUp() override
    {
        EatingFixture::SetUp();
        writePicture(SauceUtil::kCupPicture, 60, 40);
        writePicture("content/category/sauce/sauce2.png", 40, 20, engine::Color4B(255, 0, 0, 255));
    }
    // The cup returned is autoreleased and has no parent, so a test that steps frames has to add
    // it to a node or retain it first.
    SauceUtil* newCup(int index)
    {
        auto* cup = new SauceUtil();
        cup->init();
        cup->autorelease();
        cup->initWithIndex(index);
        return cup;
    }
};

TEST_F(SauceUtilTest, TheEdibleCopyIsTheCupUnderAnEatLayerAndLeavesTheSauceInPlace)
{
    SauceUtil* cup = newCup(2);
    // An odd offset, so that the check at the end would notice if building the copy had moved the
    // sauce and not put it back.
    cup->getSauce()->setPosition(3, 4);
    engine::Node* result = cup->getDecorateResult();
    // The cup comes first and the eat layer second, so the sauce is drawn over the cup.
    ASSERT_EQ(result->getChildrenCount(), 2u);
    auto* cupPicture = dynamic_cast<engine::Sprite*>(result->getChildren().at(0));
    ASSERT_NE(cupPicture, nullptr);
    EXPECT_EQ(cupPicture->getTexture(), cup->getCup()->getTexture());
    EXPECT_EQ(cupPicture->getPosition(), Vec2(0, 0));
    EXPECT_EQ(result->getChildren().at(1)->getName(), "eatLayer");
    EXPECT_NE(dynamic_cast<MakeEatLayer*>(result->getChildren().at(1)), nullptr);
    EXPECT_EQ(cup->getSauce()->getPosition(), Vec2(3, 4));
    EXPECT_EQ(cup->getContentSize(), engine::Size(60, 40));
}

TEST_F(SauceUtilTest, BitesLandOnTheVisibleSauce)
{
    engine::Node* result = newCup(2)->getDecorateResult();
    result->setPosition(200, 200);
    scene->addChild(result);
    auto* eat = dynamic_cast<MakeEatLayer*>(result->getChildByName("eatLayer"));
    ASSERT_NE(eat, nullptr);
    // The picture is centred on the cup.
    EXPECT_EQ(eat->convertToWorldSpace(eat->getRenderTexture()->getPosition()), Vec2(200, 200));
    // (20, 10) is the middle of the 40 x 20 sauce. It must be opaque before the bite, or the zero
    // afterwards would prove nothing.
    EXPECT_EQ(alphaAt(eat->getRenderTexture(), 20, 10), 255);
    eat->doEat({200, 200}); // the cup's centre: the sauce's centre pixel goes
    EXPECT_EQ(alphaAt(eat->getRenderTexture(), 20, 10), 0);
    // The corner is about 22 points from the bite, so it stays: the bite removes a spot and not
    // the whole sauce.
    EXPECT_EQ(alphaAt(eat->getRenderTexture(), 0, 0), 255);
}

TEST_F(SauceUtilTest, ServedSauceIsBittenWithTheFoodAndMustBeEatenUp)
{
    engine::Layer* boxLayer = engine::Layer::create();
    scene->addChild(boxLayer);
    DecorateManager* manager = DecorateManager::getInstance();
    manager->initWithParent(boxLayer, 2);
    manager->addDecoration(engine::Sprite::create(writeDisc("pizza.png", kStampSide)), 8, "", {200, 200}, -1);
    SauceUtil* cup = newCup(2);
    cup->setName(DecorateManager::kSauceCupName);
    engine::Node* item = engine::Node::create();
    item->addChild(cup);
    // The sauce lies at the same point as the pizza, so one doEat call bites both.
    manager->addDecoration(item, 10, "", {200, 200}, 0);

    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    manager->showFinishedFood(parent);
    ASSERT_EQ(manager->getServedSauces().size(), 1u);
    auto* eat = dynamic_cast<MakeEatLayer*>(manager->getServedSauces().at(0)->getChildByName("eatLayer"));
    ASSERT_NE(eat, nullptr);
    for (int bite = 0; bite < 4; ++bite) manager->doEat({200, 200});
    EXPECT_EQ(eat->getPercent(), 0); // measured on the fifth bite only
    manager->doEat({200, 200});
    EXPECT_GT(eat->getPercent(), 0);
    EXPECT_FALSE(manager->finishedEat());
    // A grid of 5 x 3 bites over the sauce, which spans x 180 to 220 and y 190 to 210. With the
    // five before, they make 20, which keeps the number of bites a multiple of five, the bite at
    // which the percentage is measured.
    for (const float x : {182.0f, 190.0f, 200.0f, 210.0f, 218.0f})
        for (const float y : {192.0f, 200.0f, 208.0f}) manager->doEat({x, y});
    EXPECT_GT(eat->getPercent(), 97);
    EXPECT_TRUE(manager->finishedEat());
}

TEST_F(SauceUtilTest, AMissingSaucePictureGivesATransparentCopyThatCountsAsEaten)
{
    // Only sauce2.png was written, so index 9 finds no picture. The eat layer still gets a render
    // texture, and doEat can be called on it.
    engine::Node* result = newCup(9)->getDecorateResult();
    auto* eat = dynamic_cast<MakeEatLayer*>(result->getChildByName("eatLayer"));
    ASSERT_NE(eat, nullptr);
    ASSERT_NE(eat->getRenderTexture(), nullptr);
    // Five bites, because the percentage is not measured before the fifth.
    for (int bite = 0; bite < 5; ++bite) eat->doEat({0, 0});
    EXPECT_EQ(eat->getPercent(), 100);
    EXPECT_EQ(missingAssetLines(), 1u);
}

} // namespace
