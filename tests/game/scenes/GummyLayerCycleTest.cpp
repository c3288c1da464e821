/*
 * Plays a gummy layer from its first ingredient to the frozen pan and checks what the scene shows,
 * counts and refuses on the way: the order and length of the pours, the stirring, the spin and its
 * sound, the travelling oven and freezer, and drops that miss. The tests act through the fixture's
 * steps and read the scene's own fields through the probe. The steps build on each other, so
 * pouring, stirring, baking, oiling and freezing have to come in that order. Each sits in
 * ASSERT_NO_FATAL_FAILURE because a fatal failure inside a helper ends only that helper, not the
 * test.
 */
#include <string>
#include <vector>

#include "GummyKitchenFixture.h"
#include "Unit/DragNode.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "scenes/gummy/FreezerNode.h"
#include "scenes/gummy/OvenNode.h"

namespace scenes_test {
namespace {

// Cuts the texture's cache key after the gummy folder, so a key ending in
// content/make/gummy/make1/mixture1.png gives make1/mixture1.png. A key without that folder comes
// back whole, and a null sprite or one without a texture gives an empty string.
std::string pictureOf(const engine::Sprite* sprite)
{
    if (!sprite || !sprite->getTexture()) return "";
    const std::string key = engine::Director::getInstance()->getTextureCache()->getKeyForTexture(sprite->getTexture());
    const std::size_t at = key.find("content/make/gummy/");
    return at == std::string::npos ? key : key.substr(at + std::string("content/make/gummy/").size());
}

// The bowl's contents pictures, bottom first.
std::vector<std::string> bowlPictures(GummyKitchenProbe* probe)
{
    std::vector<std::string> pictures;
    // A child that is no sprite casts to null and adds an empty string, so it still counts in the
    // size and breaks a comparison of the lists.
    for (engine::Node* child : probe->m_pBowlContent()->getChildren())
        pictures.push_back(pictureOf(dynamic_cast<engine::Sprite*>(child)));
    return pictures;
}

// First drops the gelatin while the water is due and expects it back at its start, then pours the
// four ingredients of the layer in order and times each pour.
TEST_F(GummyKitchen, AnIngredientOutOfOrderGoesHomeAndEachPourTakesItsTime)
{
    ASSERT_TRUE(waitFor([&] { return probe->m_pGelatin() && probe->m_pGelatin()->getTouchEnabled(); }));
    DragNode* gelatin = probe->m_pGelatin();
    const engine::Vec2 home = world(gelatin);
    dropAt(gelatin, world(probe->m_pBowl()));
    advance(0.6f);
    EXPECT_EQ(world(gelatin), home);
    EXPECT_TRUE(gelatin->getTouchEnabled());
    EXPECT_EQ(pictureOf(gelatin->getDragSprite()), "make1/gelatin_1.png"); // its resting look again
    EXPECT_EQ(probe->m_nAddedCount(), 0);

    // From the drop to the done step: liquids and tilted ones 2.8 s, powders 2.3 s.
    const float seconds[] = {2.8f, 2.8f, 2.3f, 2.8f};
    for (int tag = 0; tag < 4; ++tag) {
        // The node must also have no running actions, because an ingredient still moving into
        // place would be picked up at the wrong point.
        ASSERT_TRUE(waitFor([&] {
            DragNode* next = probe->layerIngredients()[tag];
            return next && next->getTouchEnabled() && next->getNumberOfRunningActions() == 0;
        }));
        DragNode* node = probe->layerIngredients()[tag];
        dropAt(node, world(probe->m_pBowl()));
        EXPECT_FALSE(node->getTouchEnabled());
        // Simulated frames are counted, not wall time, at 60 to the second. A pour of 2.3 s is 138
        // frames, and the tolerance of 0.05 s allows three frames either way.
        const std::uint64_t dropped = harness->framesStepped();
        ASSERT_TRUE(waitFor([&] { return probe->m_nAddedCount() == tag + 1; }));
        EXPECT_NEAR((harness->framesStepped() - dropped) / 60.0f, seconds[tag], 0.05f) << "tag " << tag;
    }
    // Children are listed bottom first, so this also proves that later ingredients lie over
    // earlier ones.
    EXPECT_EQ(bowlPictures(probe), (std::vector<std::string>{"make1/bowl_water.png", "make1/bowl_gelatin.png",
                                                              "make1/bowl_jelly powder.png",
                                                              "make1/bowl_corn syrup.png"}));
    EXPECT_EQ(pictureOf(probe->m_pJellyPowder()->getDragSprite()), "make1/jelly powde1.png");
    EXPECT_EQ(probe->m_pJellyPowder()->getActionPoint(), engine::Vec2(26, 70));
    // An accepted ingredient never takes touches again.
    EXPECT_TRUE(waitFor([&] { return probe->m_pSpoon() != nullptr; }));
    EXPECT_FALSE(probe->m_pWater()->getTouchEnabled());
}

// Stops one move short of every fiftieth and then makes that move, so a picture that changes early
// or late fails.
TEST_F(GummyKitchen, StirringCountsMovesInsideTheBowlAndShowsAPictureEveryFifty)
{
    // The red layer (5 pictures, 250 moves), then the white one (6, 300).
    auto checkStirring = [this](const std::string& prefix, int pictures, std::size_t poured) {
        ASSERT_NO_FATAL_FAILURE(pourIngredients());
        ASSERT_NO_FATAL_FAILURE(stir(0));
        EXPECT_TRUE(probe->m_bStirStarted());
        EXPECT_EQ(probe->m_nStirCount(), 0); // the first contact counts nothing
        for (int n = 1; n <= pictures; ++n) {
            ASSERT_NO_FATAL_FAILURE(stir(49));
            // Up to move 49 the bowl still holds the poured ingredients, four in the red layer and
            // five in the white. From move 50 on, a single mixture picture replaces them all, so
            // at move 99 the size is 1.
            EXPECT_EQ(bowlPictures(probe).size(), n == 1 ? poured : 1u) << "move " << 50 * n - 1;
            EXPECT_TRUE(probe->m_pSpoon()->getTouchEnabled());
            ASSERT_NO_FATAL_FAILURE(stir(1));
            EXPECT_EQ(bowlPictures(probe), std::vector<std::string>{prefix + std::to_string(n) + ".png"})
                << "move " << 50 * n;
        }
        EXPECT_EQ(probe->m_nStirCount(), 50 * pictures);
        EXPECT_FALSE(probe->m_pSpoon()->getTouchEnabled()); // finished: the spoon leaves
    };
    checkStirring("make1/mixture", 5, 4);
    // A fatal failure inside the lambda returns only from the lambda, so the test has to stop here
    // itself.
    if (HasFatalFailure()) return;
    // The rest of the red layer is played through to reach stage 3, where the white one starts
    // with a stir count of 0 again.
    ASSERT_NO_FATAL_FAILURE(bakeInOven());
    ASSERT_NO_FATAL_FAILURE(oilAndPour());
    ASSERT_NO_FATAL_FAILURE(freeze());
    ASSERT_NO_FATAL_FAILURE(cutWithRing());
    ASSERT_NO_FATAL_FAILURE(cutWithKnife());
    ASSERT_TRUE(waitFor([&] { return probe->m_nStage() == 3; }));
    checkStirring("make2/mixture1_", 6, 5);
}

// Leaves the stirring unfinished at 20 moves, so that the spin can only have ended through the
// release and not because the mixture was done.
TEST_F(GummyKitchen, ReleasingOrTappingTheSpoonStopsTheSpinAndTheLoopAndTheCountStays)
{
    ASSERT_NO_FATAL_FAILURE(pourIngredients());
    ASSERT_NO_FATAL_FAILURE(stir(20));
    EXPECT_EQ(probe->m_pBowlContent()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(probe->m_nStirCount(), 20);
    DragNode* spoon = probe->m_pSpoon();
    // Taps: each one starts and stops the spin; none is left running and none stacks.
    for (int i = 0; i < 3; ++i) {
        // Clears the recorded calls so that the stop found below belongs to this tap and not to an
        // earlier one.
        harness->audio()->clearCalls();
        tap(world(spoon));
        EXPECT_EQ(probe->m_pBowlContent()->getNumberOfRunningActions(), 0u) << "tap " << i;
        EXPECT_FALSE(harness->audio()->getCalls(engine::AudioOp::StopEffect).empty());
    }
    // Held: one spin, however often the spoon is touched.
    harness->touchDown(0, world(spoon));
    step();
    EXPECT_EQ(probe->m_pBowlContent()->getNumberOfRunningActions(), 1u);
    harness->touchUp(0, world(spoon));
    step();
    // Neither the three taps nor the hold moved the spoon through the bowl, so none of them counts
    // as a move.
    EXPECT_EQ(probe->m_nStirCount(), 20);
}

// Follows one bake and one freeze by position: each appliance comes from its waiting place to its
// working place and returns, while the other's door reports must not set off a step twice.
TEST_F(GummyKitchen, TheViewPansToEachApplianceAndBackAndTheDoorsReportInOrder)
{
    OvenNode* oven = probe->m_pOven();
    FreezerNode* freezer = probe->m_pFreezer();
    const engine::Vec2 ovenWaits = probe->designPoint(100, 800), freezerWaits = probe->designPoint(748, 800);
    EXPECT_EQ(oven->getPosition(), ovenWaits);
    EXPECT_EQ(freezer->getPosition(), freezerWaits);
    ASSERT_NO_FATAL_FAILURE(pourIngredients());
    ASSERT_NO_FATAL_FAILURE(stir());
    // Gives the pan of the view time to end before positions are compared exactly.
    advance(1.0f);
    EXPECT_EQ(oven->getPosition(), probe->designPoint(450, 450));
    EXPECT_EQ(probe->m_pBowlFront()->getScale(), 1.0f); // new in the red layer
    ASSERT_NO_FATAL_FAILURE(bakeInOven());
    // Taken out: the door closes; its report comes after the reset and changes nothing.
    EXPECT_FALSE(probe->m_pBowlFront()->getTouchEnabled());
    advance(1.15f);
    EXPECT_FALSE(oven->getBaked());
    EXPECT_FALSE(oven->getSwitch()->isTouchEnabled());
    EXPECT_FALSE(probe->m_pBowlFront()->getTouchEnabled());
    advance(1.0f);
    // The shake leaves the appliances where it stopped, a few points off.
    EXPECT_LE((oven->getPosition() - ovenWaits).length(), 3.0f);
    EXPECT_EQ(freezer->getPosition(), freezerWaits);

    ASSERT_NO_FATAL_FAILURE(oilAndPour());
    // The freezer's position is read only once its door is open, when the view has arrived.
    ASSERT_TRUE(waitFor([freezer] { return freezer->getIsOpen(); }));
    EXPECT_EQ(freezer->getPosition(), probe->designPoint(398, 450));
    ASSERT_NO_FATAL_FAILURE(freeze());
    // Out of the refrigerator: its door report ("closed, frozen") starts nothing; the reset follows.
    advance(0.6f);
    EXPECT_FALSE(freezer->getChildByName("freezerin"));
    EXPECT_FALSE(probe->m_pPanFront()->getTouchEnabled());
    advance(1.5f);
    EXPECT_FALSE(freezer->getFreezed());
    EXPECT_LE((freezer->getPosition() - freezerWaits).length(), 4.0f);
    // The pan is back at its working place with the set red gummy as its lowest content picture,
    // ready for the cutting.
    EXPECT_EQ(probe->m_pPan()->getPosition(), probe->designPoint(320, 300));
    EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(probe->m_pPanContent()->getChildren().at(0))),
              "make1/plate_pizza_red.png");
    const std::vector<std::string> effects = effectsPlayed();
    for (const char* voice : {"sound/vo_put_into_microwave.mp3", "sound/vo_put_into_refrigerator.mp3"})
        EXPECT_NE(std::find(effects.begin(), effects.end(), voice), effects.end()) << voice;
}

TEST_F(GummyKitchen, FrontViewsDroppedBesideTheirTargetGoBackAndTheBowlPoursOnce)
{
    ASSERT_NO_FATAL_FAILURE(pourIngredients());
    ASSERT_NO_FATAL_FAILURE(stir());
    OvenNode* oven = probe->m_pOven();
    // Both conditions are needed: the door has to be open and the bowl's front view has to accept
    // a touch before a drop can be judged.
    ASSERT_TRUE(waitFor([&] { return oven->getIsOpen() && probe->m_pBowlFront()->getTouchEnabled(); }));
    const engine::Vec2 home = world(probe->m_pBowlFront());
    // The point lies away from the oven, so the front view must return and the door must stay open
    // for the next try.
    dropAt(probe->m_pBowlFront(), engine::Vec2(100, 150));
    advance(0.6f);
    EXPECT_EQ(world(probe->m_pBowlFront()), home);
    EXPECT_TRUE(oven->getIsOpen());
    ASSERT_NO_FATAL_FAILURE(bakeInOven());
    ASSERT_NO_FATAL_FAILURE(oilAndPour());
    // The oil, then the batter, in the pan.
    const engine::Vector<engine::Node*>& inPan = probe->m_pPanContent()->getChildren();
    ASSERT_EQ(inPan.size(), 2u);
    EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(inPan.at(0))), "make1/plate_small_oil.png");
    EXPECT_EQ(inPan.at(1)->getName(), "mixture");
    EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(inPan.at(1))), "make1/plate_mixture.png");
    // A second drop of the bowl after the pour was accepted: the bowl takes no touches.
    EXPECT_FALSE(probe->m_pBowl()->getTouchEnabled());
    const engine::Vec2 bowlAt = world(probe->m_pBowl());
    // Drags through the harness directly, because dropAt first waits for the node to take touches
    // and this bowl no longer does.
    harness->drag(bowlAt, centreOf(probe->dropBox(probe->m_pPan())), 0.2f, 12);
    ASSERT_NO_FATAL_FAILURE(freeze());
    advance(2.5f);
    // A second accepted pour would start the trip again and leave the pan or the freezer
    // elsewhere. The ring mould shows that the play went on to the cutting.
    EXPECT_EQ(probe->m_pPan()->getPosition(), probe->designPoint(320, 300));
    EXPECT_LE((probe->m_pFreezer()->getPosition() - probe->designPoint(748, 800)).length(), 4.0f);
    EXPECT_NE(probe->m_pRingMould(), nullptr);
}

} // namespace
} // namespace scenes_test
