#include <cmath>
#include <string>
#include <vector>

#include "GummyKitchenFixture.h"
#include "Unit/DragNode.h"
#include "engine/2d/Sprite.h"

namespace scenes_test {
namespace {

class GummyCuts : public GummyKitchen {
protected:
    // The red slab is out of the refrigerator and the ring mould waits on the tray.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(playTo(0));
        ASSERT_TRUE(waitFor([&] { return probe->m_pRingMould() && probe->m_pRingMould()->getTouchEnabled(); }));
    }
    // Drops the ring with its position at the point (its action point, the centre, is the print's point).
    void dropRingAt(const engine::Vec2& point)
    {
        DragNode* ring = probe->m_pRingMould();
        ring->stopAllActions();
        ring->setPosition(point);
        kitchen->dragNodeTouchEnded(ring, ring->getWorldSpaceActionPoint());
    }
    engine::Vec2 slab() { return probe->m_pPan()->getPosition() - engine::Vec2(0, 15); }
};

TEST_F(GummyCuts, TheRingPrintsWithin110OfTheSlabAndAPrintWidthFromEveryOtherPrint)
{
    struct Case {
        engine::Vec2 offset;
        bool printed;
    };
    // A print is 100 wide; the first one lies on the edge of the reach, the last exactly a width from it.
    for (const Case& c : {Case{{110.0f, 0.0f}, true}, Case{{0.0f, -110.01f}, false}, Case{{40.0f, 60.0f}, false},
                          Case{{-10.0f, 100.0f}, true}, Case{{0.0f, 10.0f}, false}, Case{{0.0f, 140.0f}, false},
                          Case{{10.0f, 0.0f}, true}}) {
        const std::size_t before = probe->m_vMouldPrints().size();
        dropRingAt(slab() + c.offset);
        EXPECT_EQ(probe->m_vMouldPrints().size(), before + c.printed) << c.offset.x << ", " << c.offset.y;
        // In every case it goes home.
        EXPECT_GT(probe->m_pRingMould()->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(probe->m_vMouldPrints().size(), 3u);
    EXPECT_TRUE(probe->m_pRingMould()->getTouchEnabled());
}

TEST_F(GummyCuts, TheFourthPrintEndsTheRingWhichTakesNoMoreDropsAndFourDiscsReplaceTheSlab)
{
    const engine::Vec2 offsets[] = {{-55, -55}, {55, -55}, {-55, 55}, {55, 55}};
    for (const engine::Vec2& offset : offsets) dropRingAt(slab() + offset);
    EXPECT_FALSE(probe->m_pRingMould()->getTouchEnabled());
    advance(0.6f);
    // The prints went with the slab: the list holds nothing removed.
    EXPECT_TRUE(probe->m_vMouldPrints().empty());
    const engine::Vector<engine::Node*>& content = probe->m_pPanContent()->getChildren();
    ASSERT_EQ(content.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(content.at(i)->getPosition(),
                  probe->m_pPanContent()->convertToNodeSpace(slab() + offsets[i]))
            << i;
    advance(2.5f);
    EXPECT_NE(probe->m_pBoard(), nullptr);
    EXPECT_EQ(probe->m_vGreenGummies().size(), 3u);
}

TEST_F(GummyCuts, GreenGummiesTakeFourStrokesYellowThreeAndThePlateComesAtTheFirstCut)
{
    ASSERT_NO_FATAL_FAILURE(cutWithRing());
    struct Colour {
        int kind;
        int strokes;
    };
    for (const Colour& colour : {Colour{0, 4}, Colour{1, 3}}) {
        std::vector<DragNode*>& waiting = colour.kind == 0 ? probe->m_vGreenGummies() : probe->m_vYellowGummies();
        ASSERT_TRUE(waitFor([&] { return probe->m_pBoard() && probe->m_pBoard()->getNumberOfRunningActions() == 0; }));
        for (int gummy = 0; gummy < 3; ++gummy) {
            ASSERT_TRUE(waitFor([&] { return waiting.size() == std::size_t(3 - gummy) && waiting.back()->getTouchEnabled(); }));
            dropAt(waiting.back(), world(probe->m_pBoard()));
            EXPECT_TRUE(probe->m_bBoardBusy());
            // A second gummy is refused while one lies on the board.
            if (waiting.size() > 0) {
                DragNode* other = waiting.back();
                dropAt(other, world(probe->m_pBoard()));
                EXPECT_EQ(waiting.size(), std::size_t(2 - gummy));
                advance(0.6f);
            }
            ASSERT_TRUE(waitFor([&] { return probe->m_pKnife() && probe->m_pKnife()->getTouchEnabled(); }));
            const engine::Vec2 plateBefore = world(probe->m_pPiecePlate());
            // A stroke beside the gummy does nothing.
            dropAt(probe->m_pKnife(), world(probe->m_pBoard()) + engine::Vec2(0, 260), true);
            EXPECT_EQ(probe->m_nCutCount(), 0);
            int strokes = 0;
            while (probe->m_bBoardBusy() && strokes < 10) {
                dropAt(probe->m_pKnife(), centreOf(probe->dropBox(probe->m_pBoardGummy())), true);
                ++strokes;
            }
            EXPECT_EQ(strokes, colour.strokes);
            advance(0.6f);
            // The piece plate slides in only at the first cut-through of a colour.
            EXPECT_EQ(world(probe->m_pPiecePlate()) == plateBefore, gummy > 0) << "gummy " << gummy;
            EXPECT_TRUE(probe->m_pBoardGummy()->getTouchEnabled());
            // Beside the plate it goes back to the board, still takeable.
            dropAt(probe->m_pBoardGummy(), engine::Vec2(100, 500));
            advance(0.6f);
            EXPECT_EQ(world(probe->m_pBoardGummy()), world(probe->m_pBoard()));
            dropAt(probe->m_pBoardGummy(), world(probe->m_pPiecePlate()));
            engine::Node* pieces = colour.kind == 0 ? probe->m_pGreenPieces() : probe->m_pYellowPieces();
            EXPECT_EQ(pieces->getChildrenCount(), std::size_t(gummy + 1));
            EXPECT_EQ(probe->m_nCutCount(), 0);
        }
    }
    ASSERT_TRUE(waitFor([&] { return probe->m_nStage() == 3; }));
    const std::vector<std::string> effects = effectsPlayed();
    for (const char* voice : {"sound/vo_first_step_done.mp3", "sound/vo_next_step.mp3", "sound/vo_cut_gummy_candy.mp3"})
        EXPECT_NE(std::find(effects.begin(), effects.end(), voice), effects.end()) << voice;
}

} // namespace
} // namespace scenes_test
