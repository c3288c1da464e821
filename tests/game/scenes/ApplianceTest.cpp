/*
 * Builds an oven node and a refrigerator node from small layout and picture files, puts both into
 * one running scene, and checks their geometry, door movement, touch handling, baking, freezing
 * and reset. The fixture's constructor writes the files, creates the nodes and hooks their
 * callbacks, which append to the fixture's vectors; the tests then compare those vectors. Time
 * moves by step() and advance(), so many checks come in pairs: one just before a moment at which
 * nothing may have happened yet, and one just after it. Both nodes stay in the scene for the whole
 * test, so a tap can reach either of them.
 */
#include <string>

#include "SceneFixture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "scenes/gummy/FreezerNode.h"
#include "scenes/gummy/OvenNode.h"

namespace scenes_test {
namespace {

// The appliances as the pack lays them out: the oven's body centred on the node, the refrigerator's body
// centred on its origin.
class Appliance : public SceneTest {
protected:
    // The files have to exist before create() is called, since the nodes are built from these
    // layouts and pictures. The node positions come from member initialisers, which run before
    // this body although they are declared further down.
    Appliance()
    {
        // oven_2 is anchored at its bottom edge and oven_4 at its top edge, both at (-45, -125),
        // so the two share one horizontal hinge line: the first stands above it and the second
        // hangs below it.
        writeText("res/OvenNode.csb", R"({"root": {"name": "OvenNode", "children": [
          {"name": "oven_1", "position": [0, 0]},
          {"name": "oven_2", "anchor": [0.5, 0], "position": [-45, -125]},
          {"name": "oven_4", "anchor": [0.5, 1], "position": [-45, -125]},
          {"name": "oven_button1", "anchor": [0.5, 0.5], "position": [160, 10]}]}})");
        // The two door pictures share the vertical line x = -130: the closed one is anchored at
        // its left edge and reaches to the right, the open one at its right edge and reaches to
        // the left.
        writeText("res/FreezerNode.csb", R"({"root": {"name": "FreezerNode", "children": [
          {"name": "refrigerator_closed", "anchor": [0, 0.5], "position": [-130, 0]},
          {"name": "refrigerator_open", "anchor": [1, 0.5], "position": [-130, 0]}]}})");
        // The rectangle test depends on the body sizes: 480 x 420 centred on the node puts the
        // lower left corner at (-240, -210).
        writePicture(OvenNode::kBodyPicture, 480, 420);
        writePicture(OvenNode::kDoorClosedPicture, 340, 310);
        writePicture(OvenNode::kDoorBakingPicture, 340, 310);
        writePicture(OvenNode::kDoorOpenPicture, 340, 130);
        writePicture(OvenNode::kSwitchPicture, 60, 60);
        writePicture(FreezerNode::kBodyPicture, 720, 440);
        writePicture(FreezerNode::kDoorClosedPicture, 480, 350);
        writePicture(FreezerNode::kDoorOpenPicture, 240, 400);
        writePicture(std::string(FreezerNode::kFrostPrefix) + "0.png", 480, 350);
        writePicture(std::string(FreezerNode::kFrostPrefix) + "1.png", 480, 350);
        for (const char* sound : {"fridge_on.mp3", "fridge_off.mp3"}) writeSound(sound);
        engine::Scene* scene = engine::Scene::create();
        harness->director()->runWithScene(scene);
        oven = OvenNode::create();
        freezer = FreezerNode::create();
        oven->setPosition(kOvenAt);
        freezer->setPosition(kFreezerAt);
        scene->addChild(oven);
        scene->addChild(freezer);
        // The callbacks record the state that the node has when the report comes, not the state it
        // had when the movement was started. Two reports for one opening therefore both read true.
        oven->m_doorCallback = [this](OvenNode* node) { ovenDoorCalls.push_back(node->getIsOpen()); };
        oven->m_bakeCallback = [this](OvenNode*, int event) { bakeEvents.push_back(event); };
        freezer->m_doorCallback = [this](FreezerNode* node) { freezerDoorCalls.push_back(node->getIsOpen()); };
        step();
    }

    // Cuts the cache key down to the part from "content/" on, so that it can be compared with the
    // picture constants. A key without that folder makes substr() throw, as find() then returns
    // npos.
    std::string picture(const engine::Sprite* sprite) const
    {
        const std::string key = harness->director()->getTextureCache()->getKeyForTexture(sprite->getTexture());
        return key.substr(key.find("content/"));
    }

    const engine::Vec2 kOvenAt{500, 300};
    const engine::Vec2 kFreezerAt{600, 320};
    OvenNode* oven = nullptr;
    FreezerNode* freezer = nullptr;
    std::vector<bool> ovenDoorCalls;
    std::vector<int> bakeEvents;
    std::vector<bool> freezerDoorCalls;
};

// Compares the x and y turns within a thousandth of a degree; z is not looked at.
void expectTurn(const engine::Node* node, const engine::Vec3& turn)
{
    EXPECT_NEAR(node->getRotation3D().x, turn.x, 1e-3f);
    EXPECT_NEAR(node->getRotation3D().y, turn.y, 1e-3f);
}

TEST_F(Appliance, DoorRectanglesAreTheBodysBoxesWithTheirOriginCarriedToTheWorld)
{
    ASSERT_NE(oven, nullptr);
    ASSERT_NE(freezer, nullptr);
    // Half scale separates what is converted from what is not: the body's corner moves from (-240,
    // -210) to (-120, -105), while the expected rectangle sizes stay in unscaled points.
    oven->setScale(0.5f); // the size is not converted
    // Oven body 480 x 420 centred on the node; refrigerator body 720 x 440 centred on its origin.
    const engine::Vec2 ovenBody = kOvenAt + engine::Vec2(-120, -105);
    // The refrigerator keeps its scale of 1, so its corner is simply half of 720 x 440 away from
    // the node: (600 - 360, 320 - 220) = (240, 100).
    const engine::Vec2 freezerBody = kFreezerAt + engine::Vec2(-360, -220);
    // With the body's corner at (380, 195) the door starts at (388, 240.5). The offset (8, 45.5)
    // is already halved by the scale; 440 x 310 is not.
    EXPECT_EQ(oven->getDoorWorldRect(), engine::Rect(ovenBody + engine::Vec2(8, 45.5f), {440, 310}));
    // While the door is closed, the rectangle that takes taps is the door rectangle itself.
    EXPECT_EQ(oven->getDoorTouchWorldRect(), oven->getDoorWorldRect());
    EXPECT_EQ(freezer->getDoorWorldRect(), engine::Rect(freezerBody + engine::Vec2(265, 88), {450, 330}));
    oven->openDoor();
    freezer->openDoor();
    // Opening changes the tap rectangle to one that starts at the body's corner, whereas the door
    // rectangle checked next does not depend on the door's state.
    EXPECT_EQ(oven->getDoorTouchWorldRect(), engine::Rect(ovenBody, {480, 140}));
    EXPECT_EQ(oven->getDoorWorldRect(), engine::Rect(ovenBody + engine::Vec2(8, 45.5f), {440, 310}));
    EXPECT_EQ(freezer->getDoorTouchWorldRect(), engine::Rect(freezerBody, {250, 400}));
    // The layout puts the button at (160, 10), which the scale of 0.5 turns into (80, 5).
    EXPECT_EQ(oven->getSwitchWorldPos(), kOvenAt + engine::Vec2(80, 5));
    EXPECT_EQ(missingAssets(), 0u);
}

TEST_F(Appliance, OvenDoorFoldsAboutXAndReportsTheNewState1_1SecondsLater)
{
    oven->openDoor();
    // The state flips at the call, before anything has moved; the callback follows when the fold
    // is over.
    EXPECT_TRUE(oven->getIsOpen());
    // Half a second in, the pictures have just been swapped, and the open one starts at 80 degrees
    // to unfold to 0.
    advance(0.5f);
    EXPECT_FALSE(oven->getDoorClosed()->isVisible());
    EXPECT_TRUE(oven->getDoorOpen()->isVisible());
    expectTurn(oven->getDoorOpen(), {80, 0, 0});
    advance(0.55f);
    expectTurn(oven->getDoorOpen(), {0, 0, 0});
    EXPECT_TRUE(ovenDoorCalls.empty());
    // 0.5 + 0.55 + 0.05 makes 1.1 s. The picture already lies flat at 1.05 s, yet the report must
    // not have come by then.
    advance(0.05f);
    EXPECT_EQ(ovenDoorCalls, std::vector<bool>{true});

    oven->closeDoor();
    EXPECT_FALSE(oven->getIsOpen());
    advance(1.1f);
    EXPECT_TRUE(oven->getDoorClosed()->isVisible());
    EXPECT_FALSE(oven->getDoorOpen()->isVisible());
    expectTurn(oven->getDoorClosed(), {0, 0, 0});
    EXPECT_EQ(ovenDoorCalls, (std::vector<bool>{true, false}));
}

TEST_F(Appliance, FreezerDoorFoldsAboutYAndReportsAtThePictureSwap)
{
    freezer->openDoor();
    // Unlike the oven, the refrigerator reports in the middle of its movement, at 0.5 s, when the
    // open picture appears and still stands at 80 degrees. The two advances of 0.45 and 0.05 s
    // enclose that moment.
    advance(0.45f);
    EXPECT_TRUE(freezerDoorCalls.empty());
    advance(0.05f);
    EXPECT_EQ(freezerDoorCalls, std::vector<bool>{true});
    EXPECT_TRUE(freezer->getDoorOpen()->isVisible());
    expectTurn(freezer->getDoorOpen(), {0, 80, 0});
    advance(0.5f);
    expectTurn(freezer->getDoorOpen(), {0, 0, 0});
    freezer->closeDoor();
    advance(1.0f);
    EXPECT_EQ(freezerDoorCalls, (std::vector<bool>{true, false}));
    expectTurn(freezer->getDoorClosed(), {0, 0, 0});
}

TEST_F(Appliance, DoorTapsMoveTheDoorOnlyWhileTouchIsOnAndAlwaysReportAfterTheirDelay)
{
    // Touch is off after creation for the oven, on for the refrigerator.
    EXPECT_FALSE(oven->getTouchEnable());
    EXPECT_TRUE(freezer->getTouchEnable());
    freezer->setTouchEnable(false); // it would hear every tap: its listener claims touches anywhere
    const engine::Vec2 ovenDoor = oven->getDoorWorldRect().origin + engine::Vec2(20, 20);
    tap(ovenDoor);
    // Longer than both the 1 s report delay and the 1.1 s fold, so a late report would show up
    // here.
    advance(1.5f);
    EXPECT_FALSE(oven->getIsOpen());
    EXPECT_TRUE(ovenDoorCalls.empty());

    // Inside: the door opens; reported 1 s after the tap and 1.1 s after the door started.
    oven->setTouchEnable(true);
    // One tap gives two reports, one from the tap's own delay and one from the door's movement.
    // The tap also switches touch off, so the next tap needs setTouchEnable(true) again.
    tap(ovenDoor);
    EXPECT_TRUE(oven->getIsOpen());
    EXPECT_FALSE(oven->getTouchEnable());
    advance(1.2f);
    EXPECT_EQ(ovenDoorCalls, (std::vector<bool>{true, true}));

    // Outside the tap rectangle: nothing moves, still one report.
    ovenDoorCalls.clear();
    oven->setTouchEnable(true);
    // The door is open, so the tap rectangle is 140 high from the body's corner; a point 300 above
    // its origin misses it.
    tap(oven->getDoorTouchWorldRect().origin + engine::Vec2(0, 300));
    EXPECT_TRUE(oven->getIsOpen());
    advance(0.95f);
    EXPECT_TRUE(ovenDoorCalls.empty());
    advance(0.1f);
    EXPECT_EQ(ovenDoorCalls, std::vector<bool>{true});

    // The refrigerator's tap that opens reports twice, both at 0.5 s.
    freezer->setTouchEnable(true);
    // The offset (420, 300) lies just inside the 450 x 330 door rectangle, near its upper right
    // corner.
    tap(freezer->getDoorWorldRect().origin + engine::Vec2(420, 300));
    EXPECT_TRUE(freezer->getIsOpen());
    advance(0.5f);
    EXPECT_EQ(freezerDoorCalls, (std::vector<bool>{true, true}));
}

TEST_F(Appliance, TheSwitchBakesOnTouchEndedOnlyWhenEnabledAndReportsStartAndEnd)
{
    const engine::Vec2 switchAt = oven->getSwitchWorldPos();
    tap(switchAt);
    EXPECT_TRUE(bakeEvents.empty());

    oven->setSwitchEnable(true);
    // Press and release are sent separately to show that the bake starts with the release and not
    // with the press.
    harness->touchDown(0, switchAt);
    step(3);
    EXPECT_TRUE(bakeEvents.empty()); // pressed, not released
    harness->touchUp(0, switchAt);
    step();
    // Event 0 marks the start of a bake and event 1 its end.
    EXPECT_EQ(bakeEvents, std::vector<int>{0});
    EXPECT_TRUE(oven->isBaking());
    EXPECT_EQ(picture(oven->getDoorClosed()), OvenNode::kDoorBakingPicture);
    EXPECT_NEAR(oven->getSwitch()->getRotation(), 90.0f, 2.0f);

    oven->setSwitchEnable(true); // ignored while baking
    EXPECT_FALSE(oven->getSwitch()->isTouchEnabled());
    // 4.9 s and then 0.1 s enclose the end of the bake, so event 1 and the baked flag have to
    // arrive between the two checks.
    advance(4.9f);
    EXPECT_EQ(bakeEvents, std::vector<int>{0});
    EXPECT_FALSE(oven->getBaked());
    advance(0.1f);
    EXPECT_EQ(bakeEvents, (std::vector<int>{0, 1}));
    EXPECT_TRUE(oven->getBaked());
    EXPECT_FALSE(oven->isBaking());
    EXPECT_NEAR(oven->getSwitch()->getRotation(), 0.0f, 1e-3f);
    EXPECT_EQ(picture(oven->getDoorClosed()), OvenNode::kDoorClosedPicture);
    // The shake stopped where it was, at most 2 points off.
    EXPECT_LE((oven->getPosition() - kOvenAt).length(), 2.0f * 1.5f);
}

TEST_F(Appliance, FreezingFrostsTheDoorInTwoFramesAndOnlyStopFreezeSetsFrozen)
{
    freezer->doFreeze();
    EXPECT_FALSE(freezer->getFreezed());
    step();
    EXPECT_EQ(picture(freezer->getDoorClosed()), std::string(FreezerNode::kFrostPrefix) + "0.png");
    advance(2.0f);
    EXPECT_EQ(picture(freezer->getDoorClosed()), std::string(FreezerNode::kFrostPrefix) + "1.png");
    // Eight seconds of freezing still leave the flag unset; it takes stopFreeze() to set it.
    advance(6.0f);
    EXPECT_FALSE(freezer->getFreezed());
    freezer->stopFreeze();
    EXPECT_TRUE(freezer->getFreezed());
    const engine::Vec2 stoppedAt = freezer->getPosition();
    // Ten more frames would reveal a shake that is still running.
    step(10);
    EXPECT_EQ(freezer->getPosition(), stoppedAt);
    EXPECT_LE((stoppedAt - kFreezerAt).length(), 3.0f);
    freezer->reset();
    EXPECT_FALSE(freezer->getFreezed());
    // reset() clears the flag but leaves the last frost picture on the closed door.
    EXPECT_EQ(picture(freezer->getDoorClosed()), std::string(FreezerNode::kFrostPrefix) + "1.png");
}

TEST_F(Appliance, ResetLeavesBothClosedIdleAndUntouchable)
{
    oven->openDoor();
    // The baked and frozen flags are set directly, so reset() has something to clear without a
    // full bake or freeze.
    oven->setBaked(true);
    oven->setSwitchEnable(true);
    freezer->openDoor();
    freezer->setFreezed(true);
    // Lets both door movements finish, 1.1 s and 1 s long, so that reset() starts from doors at
    // rest.
    advance(1.2f);
    oven->reset();
    freezer->reset();
    EXPECT_FALSE(oven->getIsOpen());
    EXPECT_FALSE(oven->getBaked());
    EXPECT_FALSE(oven->getTouchEnable());
    EXPECT_FALSE(oven->getDoorOpen()->isVisible());
    EXPECT_FALSE(oven->getSwitch()->isTouchEnabled());
    EXPECT_FALSE(freezer->getIsOpen());
    EXPECT_FALSE(freezer->getFreezed());
    // The refrigerator accepts touches after creation but not after reset(), so a reset node
    // differs from a new one.
    EXPECT_FALSE(freezer->getTouchEnable());
    EXPECT_FALSE(freezer->getDoorOpen()->isVisible());
}

} // namespace
} // namespace scenes_test
