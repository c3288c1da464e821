// The normal kitchen's first steps: the bowl and the five ingredients, and the whisk.
#include <vector>

#include "NormalKitchenFixture.h"
#include "Unit/DragNode.h"
#include "engine/2d/NodeGrid.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "framework/RuntimePermissionManager.h"
#include "scenes/MakeNormalPizzaScene.h"

namespace scenes_test {
namespace {

// On the 1136 x 640 screen the design area starts at x 88; the bowl stands at design (300, 350).
const engine::Vec2 kBowl(388.0f, 350.0f);

// Times the pours by watching m_bAddReady, which is false while an ingredient pours and true once
// the bowl takes the next one.
class NormalMixing : public NormalKitchenTest {
protected:
    // Frames from a drop on the bowl until the bowl takes the next ingredient.
    int pourFrames(DragNode* ingredient)
    {
        dragTo(ingredient, kBowl);
        EXPECT_FALSE(kitchen->m_bAddReady);
        int frames = 0;
        // The cap of 600 frames, 10 s at 60 a second, ends the wait if the bowl never becomes
        // ready. If the drop was not taken, the flag is still true and the result is 0.
        while (!kitchen->m_bAddReady && frames < 600) {
            step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(NormalMixing, EachIngredientPoursForItsTimeAndTheWhiskComesAfterTheFifth)
{
    startKitchen();
    ASSERT_NE(kitchen->m_pFlour, nullptr);
    EXPECT_EQ(onScreen(kitchen->m_pBowl), kBowl);
    EXPECT_TRUE(played("vo_add_ingredients.mp3"));
    EXPECT_EQ(kitchen->m_pYeast, nullptr) << "the others come after the flour";

    // Pointers to members, not node pointers: the later ingredients are still null when the table
    // is built, so each one has to be read from the kitchen in its own turn.
    struct Case {
        DragNode* MakeNormalPizzaScene::*member;
        float seconds;
    };
    const Case cases[] = {{&MakeNormalPizzaScene::m_pFlour, 3.3f}, {&MakeNormalPizzaScene::m_pYeast, 3.3f},
                          {&MakeNormalPizzaScene::m_pSalt, 2.6f},  {&MakeNormalPizzaScene::m_pSugar, 2.6f},
                          {&MakeNormalPizzaScene::m_pWater, 3.3f}};
    int poured = 0;
    for (const Case& c : cases) {
        advance(0.6f); // the later ingredients slide in
        DragNode* ingredient = kitchen->*c.member;
        ASSERT_NE(ingredient, nullptr);
        EXPECT_TRUE(ingredient->getTouchEnabled());
        const int frames = pourFrames(ingredient);
        // 3.3 s is 198 frames and 2.6 s is 156. The two frames of tolerance leave room for the
        // drag's last frame, which runs before the count starts.
        EXPECT_NEAR(frames, c.seconds * 60.0f, 2.0f) << ingredient->getTag();
        EXPECT_EQ(kitchen->m_nAddCount, ++poured);
        EXPECT_EQ(kitchen->*c.member, nullptr) << "gone at the end of its pour";
        if (poured < 5) EXPECT_EQ(kitchen->m_pWhisk, nullptr) << "the whisk waits for the end of the last pour";
    }
    EXPECT_EQ(kitchen->m_pBowlContent->getChildrenCount(), 5u);
    EXPECT_TRUE(played("vo_mix.mp3"));
    ASSERT_NE(kitchen->m_pWhisk, nullptr);
    EXPECT_FALSE(kitchen->m_pWhisk->getTouchEnabled());
    // Checked at 1.45 s and again at 1.55 s, which brackets the moment the whisk becomes
    // touchable.
    advance(1.45f);
    EXPECT_FALSE(kitchen->m_pWhisk->getTouchEnabled());
    advance(0.1f);
    EXPECT_TRUE(kitchen->m_pWhisk->getTouchEnabled());
    EXPECT_EQ(onScreen(kitchen->m_pWhisk), engine::Vec2(828.0f, 360.0f));
}

TEST_F(NormalMixing, ADropWhileOnePoursOrBesideTheBowlGoesHome)
{
    startKitchen();
    pourFrames(kitchen->m_pFlour);
    advance(0.6f);
    // The yeast's pour keeps the bowl busy for 3.3 s. The two drags and two waits that follow take
    // about 1.4 s, so all of them happen during it.
    dragTo(kitchen->m_pYeast, kBowl);
    ASSERT_FALSE(kitchen->m_bAddReady);
    DragNode* salt = kitchen->m_pSalt;
    const engine::Vec2 home = salt->getPosition();
    dragTo(salt, kBowl);
    EXPECT_TRUE(salt->getTouchEnabled()) << "not taken";
    advance(0.6f);
    EXPECT_EQ(salt->getPosition(), home);

    dragTo(kitchen->m_pSugar, engine::Vec2(1000.0f, 150.0f));
    advance(0.6f);
    // Only the flour has been counted: the yeast is still pouring, and neither the salt nor the
    // sugar was taken.
    EXPECT_EQ(kitchen->m_nAddCount, 1);
    EXPECT_EQ(kitchen->m_pSugar->getPosition(), kitchen->m_pSugar->getOrgPosition());
}

TEST_F(NormalMixing, AnIngredientDroppedWhereTheBowlWasAfterItIsGoneGoesHome)
{
    startKitchen();
    pourFrames(kitchen->m_pFlour);
    advance(0.6f);
    kitchen->m_pBowl->removeFromParent();
    // The member is cleared as well as the node removed, so the drop finds no bowl through the
    // kitchen's pointer. The flag checked at the end shows that no pour began.
    kitchen->m_pBowl = nullptr;
    DragNode* yeast = kitchen->m_pYeast;
    dragTo(yeast, kBowl);
    advance(0.6f);
    EXPECT_EQ(yeast->getPosition(), yeast->getOrgPosition());
    EXPECT_TRUE(kitchen->m_bAddReady);
}

// Goes straight to the whisk without pouring, so the bowl's content starts without the five
// ingredients' pictures. The 1.6 s wait outlasts the slide during which the whisk cannot be
// touched.
class NormalWhisk : public NormalKitchenTest {
protected:
    NormalWhisk()
    {
        startKitchen();
        kitchen->_showWhisk();
        advance(1.6f);
        whisk = kitchen->m_pWhisk;
    }
    // The whisk's action point lies 40 below its position (a 90 x 200 picture, action point (45, 60)).
    void putWhiskInBowl()
    {
        // The picture's middle is at height 100 and the action point at 60, so aiming 40 above the
        // bowl's point puts the action point right on it. The wait then lets the whisk and the
        // bowl reach the middle.
        dragTo(whisk, kBowl + engine::Vec2(0.0f, 40.0f));
        advance(0.6f);
    }
    // One touch with `moves` small moves to and fro.
    void stir(int moves)
    {
        std::vector<engine::Vec2> path;
        // Even moves go right and odd ones left, so an even number brings the finger back to its
        // start and an odd number leaves it 6 to the right.
        for (int i = 0; i < moves; ++i) path.push_back(engine::Vec2(i % 2 ? -6.0f : 6.0f, 0.0f));
        dragPath(onScreen(whisk), path);
    }
    // Null unless the content holds exactly one child and that child is a sprite; shows() then
    // answers false instead of failing on a missing picture.
    engine::Sprite* batter() const
    {
        return kitchen->m_pBowlContent->getChildrenCount() == 1
                   ? dynamic_cast<engine::Sprite*>(kitchen->m_pBowlContent->getChildren().at(0))
                   : nullptr;
    }
    DragNode* whisk = nullptr;
};

TEST_F(NormalWhisk, TheFirstMoveInTheBowlPutsItInWithTheNarrowRectangleLaterTouchesTakeTheWideOne)
{
    ASSERT_NE(whisk, nullptr);
    putWhiskInBowl();
    EXPECT_TRUE(kitchen->m_bMixStarted);
    EXPECT_EQ(kitchen->m_nMixCount, 0) << "the first move counts nothing";
    // The bowl's box at design (300, 350) before it moves: (108, 110, 560, 480).
    EXPECT_EQ(whisk->getLimitRect(), engine::Rect(338.0f, 400.0f, 280.0f, 152.0f));
    EXPECT_LT(onScreen(whisk).distance(engine::Vec2(568.0f, 420.0f)), 2.0f) << "carried to the middle, shaking";
    EXPECT_EQ(onScreen(kitchen->m_pBowl), engine::Vec2(568.0f, 350.0f));
    EXPECT_TRUE(whisk->getTouchEnabled());

    // Measured from the corner of the bowl's box, the narrow rectangle starts at (230, 290) and
    // the wide one at (190, 250). The rest of the shift in x is the 180 the bowl itself travelled,
    // from 388 to 568.
    stir(10);
    // The bowl at the middle: (288, 110, 560, 480).
    EXPECT_EQ(whisk->getLimitRect(), engine::Rect(478.0f, 360.0f, 360.0f, 192.0f));
    EXPECT_EQ(kitchen->m_nMixCount, 10);
    EXPECT_EQ(kitchen->m_pBowlContent->getRotation(), 0.0f) << "stirring stops with the touch";
}

TEST_F(NormalWhisk, BatterPicturesComeEveryEightyCountedMovesAndThe320thEndsMixing)
{
    putWhiskInBowl();
    stir(81);
    // All 81 moves count, because putting the whisk in has already used up the uncounted first
    // one.
    EXPECT_EQ(kitchen->m_nMixCount, 81);
    EXPECT_TRUE(shows(batter(), "make/batter1.png"));

    struct Case {
        int count;
        const char* picture;
    };
    for (const Case& c : {Case{160, "make/batter2.png"}, Case{240, "make/batter3.png"}, Case{320, "make/batter4.png"}}) {
        // Setting the counter skips hundreds of frames. From 158, one move gives 159 and must not
        // change the picture yet; the next gives 160 and must.
        kitchen->m_nMixCount = c.count - 2;
        stir(1);
        EXPECT_FALSE(shows(batter(), c.picture)) << c.count - 1;
        stir(1);
        EXPECT_TRUE(shows(batter(), c.picture)) << c.count;
    }
    EXPECT_NE(kitchen->m_pDoughGrid, nullptr) << "the roll step is laid out";
    EXPECT_FALSE(whisk->getTouchEnabled());
    EXPECT_EQ(kitchen->m_pDoughBall->getOpacity(), 0);
    EXPECT_FALSE(kitchen->m_pDough->isVisible());
}

TEST_F(NormalWhisk, ATapDuringStirringStopsTheLoopAndTheTurn)
{
    putWhiskInBowl();
    // The finger rests without moving for five frames, so holding the whisk is enough to set the
    // content turning.
    harness->touchDown(0, onScreen(whisk));
    step(5);
    EXPECT_GT(kitchen->m_pBowlContent->getNumberOfRunningActions(), 0u);
    harness->touchUp(0, onScreen(whisk));
    step();
    EXPECT_EQ(kitchen->m_pBowlContent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(kitchen->m_pBowlContent->getRotation(), 0.0f);
    EXPECT_FALSE(harness->audio()->getCalls(engine::AudioOp::StopEffect).empty());
}

} // namespace
} // namespace scenes_test
