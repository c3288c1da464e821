// The normal kitchen's rolling: flour on the table, the dough lump rolled into a sheet, the sheet into the pan.
#include <vector>

#include "NormalKitchenFixture.h"
#include "Unit/DragNode.h"
#include "engine/2d/NodeGrid.h"
#include "engine/2d/Sprite.h"
#include "scenes/MakeNormalPizzaScene.h"
#include "v2.0/ScribbleNode.h"

namespace scenes_test {
namespace {

// Design (480, 320): where the lump lies and the rolling pin rests; the pan comes to design (300, 320).
const engine::Vec2 kTable(568.0f, 320.0f);
const engine::Vec2 kPan(388.0f, 320.0f);

// Enters the step through _finishMix() with no pouring or stirring, so the waits in these tests
// are counted from that call. The rolling pin can be touched from about 7.6 s on, and every test
// that rolls waits that long first.
class NormalRolling : public NormalKitchenTest {
protected:
    NormalRolling()
    {
        startKitchen();
        kitchen->_finishMix();
    }
    // Starts from wherever the pin is now. An odd number of moves leaves the finger 6 to the right
    // of its start.
    void roll(int moves)
    {
        std::vector<engine::Vec2> path;
        for (int i = 0; i < moves; ++i) path.push_back(engine::Vec2(i % 2 ? -6.0f : 6.0f, 0.0f));
        dragPath(onScreen(kitchen->m_pRollingPin), path);
    }
    // Staged past the rolling: the pan in, the sheet ready to carry.
    void finishRolling()
    {
        // The first roll only starts the rolling and counts nothing, so the counter is set after
        // it. The second roll takes 239 to 240, which ends the step, and 0.9 s then brings in the
        // pan and the sheet.
        advance(7.6f);
        roll(1);
        kitchen->m_nRollCount = 239;
        roll(1);
        advance(0.9f);
    }
};

TEST_F(NormalRolling, TheLumpShowsAfterTheBowlTipsAndThePinComesAfterIt)
{
    // The lump is still hidden at 6.2 s and fully shown at 6.4 s; the pin is there by 7.3 s and
    // can be touched by 7.6 s.
    advance(6.2f);
    EXPECT_EQ(kitchen->m_pDoughBall->getOpacity(), 0);
    advance(0.2f);
    EXPECT_EQ(kitchen->m_pDoughBall->getOpacity(), 255);
    EXPECT_EQ(kitchen->m_pFlourDust->getOpacity(), 255) << "faded in from 3 s to 5 s";
    advance(0.9f);
    EXPECT_EQ(kitchen->m_pBowl, nullptr) << "the bowl has gone after pouring";
    ASSERT_NE(kitchen->m_pRollingPin, nullptr);
    EXPECT_TRUE(played("vo_roll_dough.mp3"));
    EXPECT_FALSE(kitchen->m_pRollingPin->getTouchEnabled()) << "sliding in";
    advance(0.3f);
    EXPECT_TRUE(kitchen->m_pRollingPin->getTouchEnabled());
    EXPECT_EQ(onScreen(kitchen->m_pRollingPin), kTable);
}

TEST_F(NormalRolling, RollsGrowTheLumpThenTheSheetToItsFullSize)
{
    advance(7.6f);
    roll(1);
    EXPECT_TRUE(kitchen->m_bRollStarted);
    EXPECT_EQ(kitchen->m_nRollCount, 0) << "the first roll counts nothing";
    roll(3);
    EXPECT_EQ(kitchen->m_nRollCount, 3);
    // Each counted roll adds 1/300 to the lump's scale and takes 1 from the dust's opacity: 3
    // rolls give 1.01 and 255 - 3 = 252.
    EXPECT_FLOAT_EQ(kitchen->m_pDoughBall->getScale(), static_cast<float>(3 / 300.0 + 1.0));
    EXPECT_EQ(kitchen->m_pFlourDust->getOpacity(), 252);

    // Roll 150 is the swap: the lump reaches 150 / 300 + 1 = 1.5 and hides, and the sheet appears
    // at 0.7.
    kitchen->m_nRollCount = 149;
    roll(1);
    EXPECT_EQ(kitchen->m_pDoughBall->getScale(), 1.5f);
    EXPECT_FALSE(kitchen->m_pDoughBall->isVisible());
    EXPECT_TRUE(kitchen->m_pDough->isVisible());
    EXPECT_EQ(kitchen->m_pDough->getScale(), 0.7f) << "the swap does not scale the sheet by the formula";
    roll(1);
    // The sheet's growth counts from the swap, so roll 151 adds 1/300 to 0.7.
    EXPECT_EQ(kitchen->m_pDough->getScale(), static_cast<float>(1 / 300.0 + 0.7));

    kitchen->m_nRollCount = 199;
    roll(1);
    EXPECT_EQ(kitchen->m_pFlourDust->getOpacity(), 55);
    EXPECT_FLOAT_EQ(kitchen->m_pDoughBall->getScale(), static_cast<float>(200 / 300.0 + 1.0)) << "still growing";

    // At 239 the sheet is at 89 / 300 + 0.7, just under 1. Roll 240 ends the step: the dust goes,
    // the pin is locked and the pan appears.
    kitchen->m_nRollCount = 238;
    roll(1);
    EXPECT_LT(kitchen->m_pDough->getScale(), 1.0f);
    EXPECT_NE(kitchen->m_pFlourDust, nullptr);
    roll(1);
    EXPECT_EQ(kitchen->m_pFlourDust, nullptr) << "the dust is gone";
    EXPECT_FALSE(kitchen->m_pRollingPin->getTouchEnabled());
    ASSERT_NE(kitchen->m_pPan, nullptr);
    EXPECT_EQ(kitchen->m_pPan->getScale(), 0.7f);
}

TEST_F(NormalRolling, MovesOutsideTheLumpCountNothing)
{
    advance(7.6f);
    roll(1);
    // The lump (160 x 120 at scale 1) reaches 80 either side of the table point: a pin 100 to the right is off it.
    dragPath(onScreen(kitchen->m_pRollingPin), {engine::Vec2(100.0f, 0.0f)});
    // Read after the pin has been carried off, so that whatever the way out counted does not
    // matter. The roll before it is needed too: without it, the uncounted first roll could hide a
    // wrong count.
    const int counted = kitchen->m_nRollCount;
    dragPath(onScreen(kitchen->m_pRollingPin), {engine::Vec2(6.0f, 0.0f), engine::Vec2(-6.0f, 0.0f)});
    EXPECT_EQ(kitchen->m_nRollCount, counted);
}

TEST_F(NormalRolling, TheSheetDroppedBesideThePanStaysThereOnThePanItLands)
{
    finishRolling();
    DragNode* sheet = kitchen->m_pRolledDough;
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->getTouchEnabled());
    EXPECT_EQ(onScreen(kitchen->m_pPan), kPan);
    EXPECT_EQ(onScreen(sheet), kTable + engine::Vec2(300.0f, 0.0f));

    const engine::Vec2 beside(700.0f, 500.0f);
    // 25 moves make 27 frames, 0.45 s; the default 4 would give only 0.1 s.
    dragTo(sheet, beside, 25); // held longer than the 0.3 s lift
    advance(0.4f);
    EXPECT_EQ(onScreen(sheet), beside);
    EXPECT_NEAR(sheet->getScale(), 0.72f, 1e-4f);
    EXPECT_EQ(kitchen->m_pOilScribble, nullptr);

    dragTo(sheet, kPan);
    // The carried sheet hides as soon as it is dropped; from here the landing is followed on
    // m_pDoughGrid and m_pDough.
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(kitchen->m_pPan->getLocalZOrder(), -1);
    // The checks at 0.9 s and 1.1 s bracket the end of the landing, when the oil and sauce step is
    // built.
    advance(0.9f);
    EXPECT_EQ(kitchen->m_pOilScribble, nullptr) << "still landing";
    advance(0.2f);
    EXPECT_EQ(onScreen(kitchen->m_pDoughGrid), kPan);
    EXPECT_EQ(kitchen->m_pPan->getScale(), 1.0f);
    EXPECT_EQ(kitchen->m_pDough->getScale(), 1.0f);
    ASSERT_NE(kitchen->m_pOilScribble, nullptr) << "the oil and sauce step";
    EXPECT_EQ(onScreen(kitchen->m_pOilScribble), kPan);
}

} // namespace
} // namespace scenes_test
