/*
 * Checks a puzzle of four pieces in which a piece is accepted when both its tag and the area it is
 * dropped on match its place. The fixture builds the named nodes the manager looks up, then calls
 * init, sets the callback and calls beginPuzzle, in that order. The tests place pieces through
 * addPuzzleUnit, watch which backgrounds are shown, and count how often the finish callback runs.
 */
#include <string>

#include "Depends/Utils/PuzzleLayerManager.h"
#include "engine/2d/Sprite.h"
#include "game/unit/UnitFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Puzzle 0 in a root at (100, 0): piece i (tag i - 1) has its place at world (100 + 100 i, 300).
class PuzzleLayerManagerTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        writePicture("p.png", 10, 10);
        root = engine::Node::create();
        root->setPosition(100, 0);
        scene->addChild(root);
        engine::Node* puzzle = engine::Node::create();
        puzzle->setName("puzzle0");
        root->addChild(puzzle);
        for (const char* name : {"bg1", "bg1_1", "bg1_2", "shape"}) add(puzzle, name, {50, 50});
        for (int i = 1; i <= 4; ++i) add(puzzle, "puzzle1_" + std::to_string(i), {100.0f * float(i), 300});
        // The named parts must exist before this call, and the callback is set after it because
        // init drops an earlier one.
        manager.init(root, 0);
        manager.m_finishCallback = [this] { ++finishes; };
        manager.beginPuzzle();
    }
    engine::Sprite* add(engine::Node* parent, const std::string& name, Vec2 at)
    {
        engine::Sprite* sprite = engine::Sprite::create("p.png");
        sprite->setName(name);
        sprite->setPosition(at);
        parent->addChild(sprite);
        return sprite;
    }
    engine::Node* part(const std::string& name) { return root->getChildByName("puzzle0")->getChildByName(name); }
    // A 40 x 40 area centred on (x, 300). The places are 100 apart, so it reaches one at most;
    // around(250) spans 230 to 270 and misses the places at 200 and 300.
    static Rect around(float x) { return Rect(x - 20, 280, 40, 40); }

    engine::Node* root = nullptr;
    PuzzleLayerManager manager;
    int finishes = 0;
};

TEST_F(PuzzleLayerManagerTest, PiecesArePlacedByTagAndAreaOnceEach)
{
    EXPECT_FALSE(part("bg1")->isVisible());
    EXPECT_TRUE(part("bg1_2")->isVisible());
    EXPECT_FALSE(part("puzzle1_1")->isVisible());

    EXPECT_EQ(manager.addPuzzleUnit(around(200), 1), nullptr); // piece 1's place, piece 2's tag
    EXPECT_EQ(manager.addPuzzleUnit(around(250), 0), nullptr); // beside it
    // The accepted piece is the hidden sprite from the layout itself, now made visible, not a new
    // one. It also leaves the remaining list, so a second try gives null.
    engine::Sprite* first = manager.addPuzzleUnit(around(200), 0);
    EXPECT_EQ(first, part("puzzle1_1"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(manager.addPuzzleUnit(around(200), 0), nullptr); // already placed
    EXPECT_EQ(manager.getRemaining().size(), 3u);
}

TEST_F(PuzzleLayerManagerTest, TheFourthPieceFinishesThePuzzle)
{
    for (int tag = 0; tag < 3; ++tag) ASSERT_NE(manager.addPuzzleUnit(around(200.0f + 100.0f * float(tag)), tag), nullptr);
    EXPECT_EQ(finishes, 0);
    ASSERT_NE(manager.addPuzzleUnit(around(500), 3), nullptr);
    EXPECT_EQ(finishes, 1);
    // Finishing swaps the backgrounds, bg1_1 for bg1_2, and hides the piece just placed, since the
    // finished picture takes over.
    EXPECT_TRUE(part("bg1_1")->isVisible());
    EXPECT_FALSE(part("bg1_2")->isVisible());
    EXPECT_FALSE(part("puzzle1_4")->isVisible());
    EXPECT_EQ(manager.addPuzzleUnit(around(500), 3), nullptr);

    manager.init(root, 0); // no callback now: finishing still shows the finished picture
    manager.beginPuzzle();
    for (int tag = 0; tag < 4; ++tag) manager.addPuzzleUnit(around(200.0f + 100.0f * float(tag)), tag);
    // The count stays at 1 from the first round, which shows that init removed the callback.
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(part("bg1_1")->isVisible());
}

TEST_F(PuzzleLayerManagerTest, TheShapeCopyStandsWhereTheShapeIs)
{
    engine::Sprite* copy = manager.copeShape();
    ASSERT_NE(copy, nullptr);
    // The copy has no parent, so the caller has to add it. Its position is in world space: root
    // (100, 0) plus shape (50, 50).
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getPosition(), Vec2(150, 50));
}

TEST_F(PuzzleLayerManagerTest, AMissingPuzzleIsLoggedAndPlacesNothing)
{
    PuzzleLayerManager other;
    other.init(root, 3);
    other.beginPuzzle();
    other.finish();
    EXPECT_TRUE(h().hasLogLine("puzzle layout: no part \"puzzle3\""));
    // The area covers the whole 960 x 640 screen, so null here comes from the missing puzzle and
    // not from a missed place.
    EXPECT_EQ(other.addPuzzleUnit(Rect(0, 0, 960, 640), 0), nullptr);
    EXPECT_EQ(other.copeShape(), nullptr);
}

} // namespace
