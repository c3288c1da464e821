/*
 * Drives the ice machine through its button, lid and box, and records what it reports. The fixture
 * writes the layout and pictures before init, then hooks up the callbacks: event numbers are
 * collected in order and full reports are counted. From there a press starts the work, steps of
 * the clock raise the ice, and either a second press or a full box ends it. Expected positions
 * follow from the layout text and the picture sizes.
 */
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "game/dormant/TestParticle.h"
#include "game/unit/UnitFixture.h"
#include "scenes/MachineNode.h"

namespace {

using engine::Vec2;
using TouchType = engine::ui::Widget::TouchEventType;

// The two machine parts have no position here. The cap has its anchor near its left end, and the
// lid turns about that point.
constexpr const char* kLayoutText = R"({"root": {"children": [
  {"name": "machine0"}, {"name": "machine1"}, {"name": "box0", "position": [0, -200]},
  {"name": "cap", "anchor": [0.1, 0.5], "position": [0, 150]}, {"name": "btn_on", "position": [150, 0]}]}})";

// The using declaration makes the button callback public, so tests can pass it touch types
// directly.
class TestMachine : public MachineNode {
public:
    using MachineNode::_onButtonCallback;
};

// The machine at (480, 320); its box ice (140 x 120) starts at y -70 and is full at 0.
class MachineNodeTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        writeText(MachineNode::kLayout, kLayoutText);
        const std::string folder = MachineNode::kFolder;
        for (const char* name : {"machine0.png", "machine1.png"}) writePicture(folder + name, 200, 300);
        for (const char* name : {"box0.png", "box1.png", "box_mask.png"}) writePicture(folder + name, 160, 100);
        writePicture(folder + "box_ice.png", 140, 120);
        writePicture(folder + "cap.png", 160, 40);
        // The two button pictures differ in width, 60 and 62, so a test can tell from the content
        // size which one is shown.
        writePicture(folder + "btn_on.png", 60, 60);
        writePicture(folder + "btn_on_h.png", 62, 62);
        writePicture("particle/star.png", 8, 8);
        writeText(MachineNode::kIceParticle, kTestParticle);
        machine = new TestMachine();
        machine->init();
        machine->autorelease();
        machine->setPosition(480, 320);
        machine->m_eventCallback = [this](int event) { events.push_back(event); };
        machine->m_iceFullCallback = [this] { ++fullReports; };
        scene->addChild(machine);
    }
    void press()
    {
        // A switch disarms the button, so it has to be armed again before another press can count.
        machine->setButtonEnable(true);
        machine->_onButtonCallback(machine->getButton(), TouchType::ENDED);
    }
    float iceY() const { return machine->getBoxIce()->getPositionY(); }
    std::size_t iceSystems() const
    {
        std::size_t count = 0;
        for (engine::Node* child : machine->getChildren()) count += child->getName() == MachineNode::kIceParticleName;
        return count;
    }

    TestMachine* machine = nullptr;
    std::vector<int> events;
    int fullReports = 0;
};

TEST_F(MachineNodeTest, TheLayoutPlacesTheParts)
{
    EXPECT_EQ(machine->getBoxNode()->getPosition(), Vec2(0, -200));
    EXPECT_EQ(machine->getButton()->getPosition(), Vec2(150, 0));
    EXPECT_EQ(machine->getLid()->getAnchorPoint(), Vec2(0.1f, 0.5f));
    EXPECT_FLOAT_EQ(machine->getLid()->getRotation(), 156.0f);
    EXPECT_FLOAT_EQ(iceY(), -70.0f);
}

TEST_F(MachineNodeTest, IcePercentIsClampedAndSharesFullWithTheRisingIce)
{
    const struct {
        // The height is -70 + 70 x percent / 100 after clamping: 50 gives -35, and 150 is cut to
        // 100 and gives 0.
        int percent;
        float y;
    } cases[] = {{-5, -70}, {0, -70}, {50, -35}, {100, 0}, {150, 0}};
    for (const auto& c : cases) {
        machine->setIcePercent(c.percent);
        EXPECT_FLOAT_EQ(iceY(), c.y) << c.percent;
    }
    machine->setIcePercent(100);
    // setIcePercent has reported nothing by itself; the report comes from the first step of work.
    press(); // full already: the first step reports it and stops
    EXPECT_EQ(fullReports, 1);
    EXPECT_EQ(events, (std::vector<int>{2, 4}));
}

TEST_F(MachineNodeTest, OnlyAnArmedEndedPressSwitches)
{
    for (const TouchType type : {TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED}) {
        // Armed anew for each type, so that the type alone can be the reason for the refusal.
        machine->setButtonEnable(true);
        machine->_onButtonCallback(machine->getButton(), type);
    }
    EXPECT_TRUE(events.empty());
    machine->setButtonEnable(false);
    machine->_onButtonCallback(machine->getButton(), TouchType::ENDED);
    EXPECT_TRUE(events.empty());
    press();
    EXPECT_TRUE(machine->getIsOn());
    EXPECT_FALSE(machine->getButtonEnable());
    EXPECT_EQ(machine->getButton()->getContentSize().width, 62);
}

TEST_F(MachineNodeTest, WorkRaisesTheIceShakesAndStopsWhereItStarted)
{
    press();
    EXPECT_FLOAT_EQ(iceY(), -68.0f); // one step at once
    h().advance(0.55f);
    // One step at the press and five more within 0.55 s make six steps of 2 points: -70 + 12 =
    // -58.
    EXPECT_NEAR(iceY(), -58.0f, 0.01f);
    EXPECT_EQ(iceSystems(), 1u);
    press(); // off
    // Event 3 appears when a press ends the work; when the full box ends it, the list is just 2
    // and 4.
    EXPECT_EQ(events, (std::vector<int>{2, 3, 4}));
    // Work shakes the whole node, so stopping has to put it back on its exact starting point or it
    // would drift with each run.
    EXPECT_EQ(machine->getPosition(), Vec2(480, 320));
    const float stopped = iceY();
    h().advance(0.5f);
    EXPECT_FLOAT_EQ(iceY(), stopped);
    press(); // on again: the ice system is restarted, not doubled
    EXPECT_EQ(iceSystems(), 1u);
}

TEST_F(MachineNodeTest, FullIceEndsWorkOnceSwitchesOffAndReportsOnce)
{
    press();
    // 35 steps are needed and the first comes at once, so the box is full after about 3.4 s; the
    // rest of the 4 s would expose a second report.
    h().advance(4.0f); // 70 points at 2 per 0.1 s
    EXPECT_FLOAT_EQ(iceY(), 0.0f);
    EXPECT_EQ(fullReports, 1);
    EXPECT_EQ(events, (std::vector<int>{2, 4}));
    EXPECT_FALSE(machine->getIsOn());
    EXPECT_FALSE(machine->isWorking());
    EXPECT_EQ(machine->getPosition(), Vec2(480, 320));
    EXPECT_EQ(machine->getButton()->getContentSize().width, 60);
    press(); // on again, and at once stopped by the full box: no second report
    EXPECT_EQ(fullReports, 1);
    EXPECT_EQ(events, (std::vector<int>{2, 4, 2, 4}));
}

TEST_F(MachineNodeTest, TheLidOpensAndClosesOnlyWhenTouchIsEnabled)
{
    // The machine's position plus the cap's (0, 150). This is the lid's anchor, which stays put
    // while the lid turns, so the same point hits it open or closed.
    const Vec2 lid(480, 470);
    h().tap(lid);
    h().advance(0.6f);
    EXPECT_FLOAT_EQ(machine->getLid()->getRotation(), 156.0f);
    EXPECT_TRUE(events.empty());
    machine->setTouchEnable(true);
    h().tap(lid);
    h().advance(0.6f);
    EXPECT_TRUE(machine->getIsOpen());
    EXPECT_NEAR(machine->getLid()->getRotation(), 0.0f, 1e-3);
    h().tap(lid);
    h().advance(0.6f);
    EXPECT_NEAR(machine->getLid()->getRotation(), 156.0f, 1e-3);
    EXPECT_EQ(events, (std::vector<int>{0, 1}));
}

TEST_F(MachineNodeTest, CupsAndPiecesRunTheirMoves)
{
    bool filled = false;
    engine::Sprite* cup = engine::Sprite::create(writePicture("cup.png", 40, 40));
    machine->getIce(cup, [&] { filled = true; });
    EXPECT_EQ(cup->getParent(), machine->getBoxNode());
    EXPECT_EQ(cup->getPosition(), Vec2(48, 20));
    // The callback writes to a local, so the move has to finish before the test returns.
    h().advance(0.65f);
    EXPECT_TRUE(filled);
    engine::Sprite* piece = engine::Sprite::create("cup.png");
    machine->addIce(piece, {480, 320});
    // The point is given in world coordinates. (480, 320) is where the machine stands, hence (0,
    // 0) in its own space.
    EXPECT_EQ(piece->getPosition(), Vec2(0, 0));
    h().advance(1.7f);
    EXPECT_EQ(piece->getPosition(), Vec2(55, 50));
}

TEST_F(MachineNodeTest, UnitsAddTheirPartsAndSeparationMovesTheMachineAwayFromTheBox)
{
    // The count shows whether addUnit did anything: a part already there and an unknown number
    // must both leave it unchanged.
    const std::size_t children = machine->getChildrenCount();
    machine->addUnit(5); // clip and ice exist already
    machine->addUnit(9); // no such unit
    EXPECT_EQ(machine->getChildrenCount(), children);
    machine->addUnit(3);
    EXPECT_EQ(machine->getChildrenCount(), children + 1);
    EXPECT_EQ(machine->getChildren().back()->getPosition(), Vec2(0, 510));

    const Vec2 lid = machine->getLid()->getPosition();
    machine->separateBox();
    h().advance(0.95f);
    EXPECT_LT(machine->getBoxNode()->getPositionY(), -300.0f); // the box goes down first
    EXPECT_EQ(machine->getLid()->getPosition(), lid);           // the rest waits 1 s
    h().advance(0.6f);
    // The box ends 150 points below its layout position of -200. By now 1.55 s have passed, so the
    // parts that waited 1 s have finished their move too.
    EXPECT_EQ(machine->getBoxNode()->getPosition(), Vec2(0, -350));
    EXPECT_EQ(machine->getLid()->getPosition(), lid + Vec2(1000, 100));
}

} // namespace
