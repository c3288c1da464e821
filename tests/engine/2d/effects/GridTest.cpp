// NodeGrid, its grids and the grid actions: the picture through a flat grid, waves bending it, reuse and
// StopGrid.
#include "engine/2d/effects/EffectsTestSupport.h"

#include "engine/2d/Grid3D.h"
#include "engine/2d/NodeGrid.h"
#include "engine/2d/TiledGrid3D.h"
#include "engine/actions/GridControl.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Waves.h"

namespace {
using namespace engine;
using effectstest::ColorRect;

class GridTest : public effectstest::EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        root = Node::create();
        grid = NodeGrid::create();
        root->addChild(grid);
        // A red block with a blue one on it, away from the edges.
        ColorRect* red = ColorRect::create(Size(30, 20), Color4B(255, 0, 0, 255));
        red->setPosition(10, 10);
        ColorRect* blue = ColorRect::create(Size(8, 6), Color4B(0, 0, 255, 255));
        blue->setPosition(4, 4);
        red->addChild(blue);
        grid->addChild(red);
        root->onEnter();
    }
    void TearDown() override
    {
        root->onExit();
        EffectsTest::TearDown();
    }
    // Steps the grid node's actions by whole frames.
    void step(int frames)
    {
        for (int i = 0; i < frames; ++i) Director::getInstance()->getScheduler()->update(1.0f / 60);
    }
    std::vector<std::uint8_t> plainPicture()
    {
        drawOnScreen(root);
        return screenPixels();
    }

    Node* root = nullptr;
    NodeGrid* grid = nullptr;
};

TEST_F(GridTest, AFlatGridDrawsExactlyThePictureOfItsChildren)
{
    const std::vector<std::uint8_t> plain = plainPicture();
    for (GridBase* g : {static_cast<GridBase*>(Grid3D::create(Size(4, 3))),
                        static_cast<GridBase*>(TiledGrid3D::create(Size(5, 2)))}) {
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getGridRect(), Rect(0, 0, kWidth, kHeight));
        g->setActive(true);
        grid->setGrid(g);
        renderer.resetStats();
        drawOnScreen(root);
        EXPECT_EQ(countDifferent(plain, screenPixels()), 0u);
        EXPECT_EQ(renderer.getStats().drawCalls, 2u) << "the children (one batch) into the picture, then the mesh";
    }
    // Switched off, the children draw straight to the screen again.
    grid->getGrid()->setActive(false);
    renderer.resetStats();
    drawOnScreen(root);
    EXPECT_EQ(countDifferent(plain, screenPixels()), 0u);
}

TEST_F(GridTest, WavesBendTheVerticesAndStopGridRestoresThePicture)
{
    const std::vector<std::uint8_t> plain = plainPicture();
    grid->runAction(Waves::create(1.0f, Size(8, 6), 1, 5.0f, true, true));
    auto* g = dynamic_cast<Grid3D*>(grid->getGrid());
    ASSERT_NE(g, nullptr) << "the action gives the node its grid at start";
    EXPECT_TRUE(g->isActive());
    EXPECT_EQ(g->getGridSize(), Size(8, 6));

    step(15); // a quarter of the way: sin(pi/2 + coordinate / 100) is near 1
    const Vec3 original = g->getOriginalVertex(Vec2(4, 3));
    const Vec3 moved = g->getVertex(Vec2(4, 3));
    EXPECT_EQ(original, Vec3(32, 24, 0));
    EXPECT_NEAR(moved.x - original.x, 5.0f * std::sin(1.5707964f + original.y * 0.01f), 1e-3f);
    EXPECT_NEAR(moved.y - original.y, 5.0f * std::sin(1.5707964f + original.x * 0.01f), 1e-3f);
    drawOnScreen(root);
    EXPECT_GT(countDifferent(plain, screenPixels()), 50u) << "the blocks moved by about 5 points";

    // Ended, the grid keeps its last shape; StopGrid switches it off.
    step(60);
    EXPECT_EQ(grid->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(g->isActive());
    grid->runAction(StopGrid::create());
    step(1);
    EXPECT_FALSE(g->isActive());
    drawOnScreen(root);
    EXPECT_EQ(countDifferent(plain, screenPixels()), 0u);
}

TEST_F(GridTest, AGridMarkedForReuseCarriesItsShapeIntoTheNextAction)
{
    grid->runAction(Sequence::create(Waves::create(0.25f, Size(4, 4), 1, 5.0f, false, true), ReuseGrid::create(1),
                                     Waves::create(0.25f, Size(4, 4), 1, 5.0f, false, true), nullptr));
    GridBase* first = grid->getGrid();
    step(15); // the first waves end a whole wave on: x shifted by sin(2 pi + y / 100) * 5
    EXPECT_EQ(grid->getGrid(), first) << "reused, not replaced";
    auto* g = dynamic_cast<Grid3D*>(first);
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(g->getOriginalVertex(Vec2(2, 4)).x, 32.0f + 5.0f * std::sin(0.48f), 1e-3f);

    // Without a reuse mark the next action starts from a flat grid of its own.
    grid->stopAllActions();
    grid->runAction(Waves::create(0.25f, Size(4, 4), 1, 5.0f, false, true));
    EXPECT_NE(grid->getGrid(), first);
    EXPECT_FALSE(first->isActive());
    EXPECT_EQ(dynamic_cast<Grid3D*>(grid->getGrid())->getOriginalVertex(Vec2(2, 4)), Vec3(32, 48, 0));
}

TEST_F(GridTest, GridActionsOnOtherNodesAndImpossibleGridsLogAndDoNothing)
{
    Node* plain = Node::create();
    root->addChild(plain);
    harness->clearLog();
    plain->runAction(Waves::create(0.5f, Size(4, 4), 1, 5.0f, true, true));
    step(3);
    EXPECT_EQ(harness->countLogLines("GridAction:"), 1u);

    harness->clearLog();
    EXPECT_EQ(Grid3D::create(Size(0, 4)), nullptr);
    EXPECT_EQ(TiledGrid3D::create(Size(200, 200)), nullptr) << "more vertices than 16-bit indices reach";
    EXPECT_EQ(harness->countLogLines("Grid:"), 2u);
    grid->runAction(Waves::create(0.5f, Size(0, 0), 1, 5.0f, true, true));
    step(3);
    EXPECT_EQ(grid->getGrid(), nullptr);
}

TEST_F(GridTest, TilesMoveApartAndAreAddressedFromTheLowerLeft)
{
    TiledGrid3D* tiles = TiledGrid3D::create(Size(4, 2));
    ASSERT_NE(tiles, nullptr);
    const Quad3 corner = tiles->getOriginalTile(Vec2(3, 1));
    EXPECT_EQ(corner.bl, Vec3(48, 24, 0));
    EXPECT_EQ(corner.tr, Vec3(64, 48, 0));
    EXPECT_EQ(tiles->getTile(Vec2(4, 0)), Quad3{}) << "outside";

    // The right half of the picture slides off to the right: what showed there is gone.
    const std::vector<std::uint8_t> plain = plainPicture();
    tiles->setActive(true);
    grid->setGrid(tiles);
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 2; ++y) {
            Quad3 q = tiles->getOriginalTile(Vec2(float(x), float(y)));
            for (Vec3* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->x += 40;
            tiles->setTile(Vec2(float(x), float(y)), q);
        }
    drawOnScreen(root);
    EXPECT_EQ(pixelAt(20, 20), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(35, 20), Color4B(0, 0, 0, 0));
}

} // namespace
