/*
 * Puts a barrel freezer through its numbered states, lets its lid come down and then cranks it by
 * holding the grip until the frost is complete. The fixture writes the layout, the crank animation
 * and the pictures before the node's init(), and counts the start and finish callbacks. Touches
 * are refused until the lid has landed and the ring has stopped turning, so the cranking tests
 * first call closeLid() and wait. Time moves only when a test advances it, which lets the waits
 * fall just before or just after a timed change.
 */
#include <string>

#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "game/unit/UnitFixture.h"
#include "scenes/BarrelFreezerNode.h"

namespace {

using engine::Vec2;

// The handle is a child of the lid and travels with it. With the lid landed at height 200, the
// handle is at 320 + 200 + 30 = 550, and the grip bone 60 points to its right is at 480 + 60 =
// 540.
constexpr const char* kLayoutText = R"({"root": {"children": [
  {"name": "inner_barrel", "position": [0, 40], "children": [
    {"kind": "sprite", "name": "lid_down", "picture": "f/part.png", "position": [0, 80]},
    {"kind": "sprite", "name": "lid_on", "picture": "f/part.png", "position": [0, 90]},
    {"kind": "sprite", "name": "batter_down", "picture": "f/part.png"},
    {"kind": "sprite", "name": "batter_on", "picture": "f/part.png"}]},
  {"name": "lid", "position": [0, 200], "children": [{"name": "handle", "position": [0, 30]}]},
  {"name": "ice_back"}, {"name": "ice_front"},
  {"kind": "sprite", "name": "barrel_on", "picture": "f/part.png"},
  {"kind": "sprite", "name": "barrel_ring1", "picture": "f/part.png"},
  {"kind": "sprite", "name": "barrel_ring2", "picture": "f/part.png"}]}})";

// The crank's grip bone sits 60 points right of the handle point.
constexpr const char* kCrankFile = R"({"armatures": [{"name": "NewAnimation",
  "bones": [{"name": "Layer17", "displays": [{"name": "axle.png"}]},
            {"name": "Layer18", "parent": "Layer17", "x": 60, "displays": [{"name": "axle.png"}]}],
  "movements": [{"name": "turn", "duration": 30, "loop": true, "bones": {"Layer17": [{"frame": 0}, {"frame": 30}]}}]}]})";

// The freezer at (480, 320): the grip bone ends at (540, 550) once the lid has landed; its square is
// (540, 500) to (640, 600).
class BarrelFreezerNodeTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        writeText(BarrelFreezerNode::kLayout, kLayoutText);
        writePicture("f/part.png", 20, 20);
        // Each picture has its own width, 21 to 24, so the width alone tells which one the barrel
        // shows.
        for (int step = 1; step <= 4; ++step)
            writePicture(std::string(BarrelFreezerNode::kFreezeFolder) + "barrel_on_" + std::to_string(step) + ".png",
                         20 + step, 20);
        writeText("NewAnimation/NewAnimation.ExportJson", kCrankFile);
        writePicture("NewAnimation/NewAnimation0.png", 4, 4);
        writeText("NewAnimation/NewAnimation0.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>axle.png</key>"
                  "<dict><key>frame</key><string>{{0,0},{4,4}}</string></dict></dict><key>metadata</key><dict>"
                  "<key>format</key><integer>2</integer></dict></dict></plist>");
        freezer = new BarrelFreezerNode();
        freezer->init();
        freezer->autorelease();
        freezer->setPosition(480, 320);
        freezer->m_startFreezeCallback = [this] { ++starts; };
        freezer->m_finishFreezeCallback = [this] { ++finishes; };
        scene->addChild(freezer);
    }
    // Runs the states in order without waiting between them. The lid only starts its way down
    // here, so callers must advance the time before the crank can be used.
    void closeLid()
    {
        freezer->setState(0);
        freezer->setState(1);
        freezer->setState(2);
    }
    // The size of the picture now shown: 21 stands for the first frost step.
    float frostWidth() const { return freezer->getPart("barrel_on")->getContentSize().width; }
    // The step after the release lets it take effect before the caller checks anything.
    void hold(float seconds)
    {
        h().touchDown(0, kGrip);
        h().advance(seconds);
        h().touchUp(0, kGrip);
        h().step();
    }

    // 20 points inside the left edge of the grip's square and halfway up it, and only valid once
    // the lid is down.
    const Vec2 kGrip{560, 550};
    BarrelFreezerNode* freezer = nullptr;
    int starts = 0, finishes = 0;
};

TEST_F(BarrelFreezerNodeTest, StatesSetTheLook)
{
    freezer->setState(0);
    EXPECT_FLOAT_EQ(freezer->getPart("inner_barrel")->getPositionY(), 100.0f);
    EXPECT_FALSE(freezer->getPart("lid")->isVisible());
    EXPECT_FALSE(freezer->getPart("barrel_ring2")->isVisible());
    EXPECT_EQ(freezer->getPart("batter_on")->getOpacity(), 0);
    freezer->setState(1);
    // Just long enough for the batter's fade from 0 to 255 to finish.
    h().advance(2.1f);
    EXPECT_EQ(freezer->getPart("batter_on")->getOpacity(), 255);
    freezer->setState(5); // nothing
    freezer->setState(2);
    // The lid starts from far off at the upper right and ends at its place in the layout, (0,
    // 200).
    EXPECT_EQ(freezer->getPart("lid")->getPosition(), Vec2(1000, 700));
    h().advance(2.1f);
    EXPECT_EQ(freezer->getPart("lid")->getPosition(), Vec2(0, 200));
    EXPECT_FLOAT_EQ(freezer->getPart("inner_barrel")->getPositionY(), 0.0f);
    EXPECT_FALSE(freezer->getTouchEnable()); // the ring still turns
    // Touch comes on between 2.1 and 2.6 seconds after state 2, later than the landing.
    h().advance(0.5f);
    EXPECT_TRUE(freezer->getTouchEnable());
    EXPECT_TRUE(freezer->getPart("barrel_ring2")->isVisible());
    EXPECT_FALSE(freezer->getPart("barrel_ring1")->isVisible());
}

TEST_F(BarrelFreezerNodeTest, TheCrankStartsOnlyOnItsGripOnceTheLidHasLanded)
{
    closeLid();
    h().advance(1.0f);
    // This press begins 1 second into the lid's way down, and is refused.
    hold(0.1f); // the lid is still coming
    EXPECT_EQ(starts, 0);
    h().advance(2.0f);
    h().tap({480, 550}); // beside the grip
    EXPECT_EQ(starts, 0);
    // The refused touches must not have moved the handle from its place in the layout.
    EXPECT_EQ(freezer->getHandle()->getPosition(), Vec2(0, 30));
    hold(0.1f);
    EXPECT_EQ(starts, 1);
}

TEST_F(BarrelFreezerNodeTest, FrostGrowsWhileHeldKeepsItsStepAndTheThirdOpensIt)
{
    closeLid();
    h().advance(3.0f);
    hold(2.1f);
    EXPECT_EQ(freezer->getFrostStep(), 1);
    EXPECT_EQ(frostWidth(), 21);
    EXPECT_FALSE(freezer->isCranking());
    h().advance(3.0f); // released: no frost
    EXPECT_EQ(freezer->getFrostStep(), 1);
    h().touchDown(0, kGrip);
    // The step reached before the release is kept: 1 from the first hold and 2 more in these 4.1
    // seconds make 3, at about 2 seconds a step.
    h().advance(4.1f);
    EXPECT_EQ(freezer->getFrostStep(), 3);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(freezer->getTouchEnable());
    EXPECT_FALSE(freezer->isCranking()); // stopped with the last step
    // The finger is still down for longer than a step takes, yet the count stays at 3. The same
    // wait gives the lid time to fly back to where it came from.
    h().advance(2.5f);
    EXPECT_EQ(freezer->getFrostStep(), 3);
    h().touchUp(0, kGrip); // the handle is disabled: nothing to stop
    h().step();
    EXPECT_EQ(freezer->getPart("lid")->getPosition(), Vec2(1000, 700));
}

TEST_F(BarrelFreezerNodeTest, MissingLayoutPartsAreLoggedAndLeftOut)
{
    // Replaces the layout the fixture wrote; the freezer made in SetUp has already read the full
    // one, so only the new node sees this.
    writeText(BarrelFreezerNode::kLayout, R"({"root": {"children": [{"name": "lid"}]}})");
    BarrelFreezerNode* bare = new BarrelFreezerNode();
    ASSERT_TRUE(bare->init());
    bare->autorelease();
    scene->addChild(bare);
    // Each state reaches for parts that are not there, and must carry on without them.
    for (int state = 0; state < 4; ++state) bare->setState(state);
    h().advance(3.0f);
    EXPECT_TRUE(h().hasLogLine("tavel/BarrelFreezerNode.csb: no part \"inner_barrel\""));
    EXPECT_TRUE(h().hasLogLine("tavel/BarrelFreezerNode.csb: no part \"handle\""));
}

} // namespace
