/*
 * Drives DragNode with simulated touches and checks which touches it claims, how it follows the
 * finger and what it reports. The fixture places a 100 x 80 picture centred on (300, 200), so it
 * covers x 250 to 350 and y 160 to 240, and attaches a Reports object to the node's four
 * callbacks. Tests send a touch through drag() or event by event, then compare the recorded lines
 * with the node's position and offset. Expected positions are local to the parent, whereas reports
 * and touch points are in world space.
 */
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "Unit/DragNode.h"
#include "engine/2d/Sprite.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"

using engine::Vec2;

namespace {

// What the four callbacks saw, as "kind x,y" with the world action point.
struct Reports {
    std::vector<std::string> lines;
    void attach(DragNode* node)
    {
        // Builds one recorder per kind. Each recorder keeps a pointer to this Reports, which must
        // therefore stay in place while the node can still call back. Coordinates are cut to whole
        // numbers, so 310.5 is recorded as 310.
        auto record = [this](const char* kind) {
            return [this, kind](DragNode*, Vec2 p) {
                lines.push_back(std::string(kind) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
            };
        };
        node->m_touchBeginCallback = record("began");
        node->m_touchMovedCallback = record("moved");
        node->m_touchEndedCallback = record("ended");
        node->m_clickedCallback = record("clicked");
    }
    std::size_t count(const std::string& kind) const
    {
        std::size_t n = 0;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test; the added space keeps a kind from matching a longer word.
        for (const std::string& line : lines) n += line.rfind(kind + " ", 0) == 0;
        return n;
    }
    std::string last() const { return lines.empty() ? "" : lines.back(); }
};

class DragNodeTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        writePicture("content/drag.png", 100, 80);
        node = DragNode::create("content/drag.png");
        // A fatal failure in SetUp() makes googletest skip the test body, so the tests can use
        // node without checking it.
        ASSERT_NE(node, nullptr);
        node->setPosition(300, 200);
        scene->addChild(node);
        reports.attach(node);
    }

    // Down at `from`, one move per point (a frame each), up at the last point.
    void drag(Vec2 from, const std::vector<Vec2>& moves)
    {
        // A step follows each event, so events are handled in separate frames. With no moves the
        // finger lifts where it went down.
        h().touchDown(0, from);
        h().step();
        for (const Vec2& p : moves) {
            h().touchMove(0, p);
            h().step();
        }
        h().touchUp(0, moves.empty() ? from : moves.back());
        h().step();
    }

    DragNode* node = nullptr;
    Reports reports;
};

TEST_F(DragNodeTest, TakesItsPictureSizeAndReportsTheWorldActionPoint)
{
    EXPECT_EQ(node->getContentSize(), engine::Size(100, 80));
    EXPECT_EQ(node->getActionPoint(), Vec2(50, 40));
    EXPECT_EQ(node->getWorldSpaceActionPoint(), Vec2(300, 200));

    // Under a moved parent the callbacks get world positions.
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 50);
    scene->addChild(parent);
    node->removeFromParent();
    // The parent's (100, 50) plus (200, 150) gives the same world centre as before, (300, 200).
    // Taking half the picture size off it puts the lower-left corner at (250, 160), the point both
    // reports must carry.
    node->setPosition(200, 150);
    parent->addChild(node);
    node->setActionPoint(Vec2(0, 0)); // the picture's lower-left corner
    h().tap(Vec2(300, 200));
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"began 250,160", "clicked 250,160"}));
}

TEST_F(DragNodeTest, ClaimsOnlyTouchesOnItsPictureEdgesIncluded)
{
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) { return ++below, true; };
    h().director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    struct Case { Vec2 point; bool claimed; };
    // Two opposite corners of the picture count as hits, while half a point past the right edge or
    // one point below the bottom misses.
    const Case cases[] = {
        {{300, 200}, true}, {{250, 160}, true}, {{350, 240}, true}, {{350.5f, 200}, false}, {{300, 159}, false},
    };
    for (const Case& c : cases) {
        reports.lines.clear();
        below = 0;
        h().clearLog();
        h().tap(c.point);
        EXPECT_EQ(reports.count("began"), c.claimed ? 1u : 0u) << c.point.x << "," << c.point.y;
        // The listener sits on the scene beneath the node, so it sees exactly the touches that the
        // node leaves alone.
        EXPECT_EQ(below, c.claimed ? 0 : 1) << "a claim swallows the touch";
        EXPECT_TRUE(h().hasLogLine(c.claimed ? "contain" : "dont contain"));
    }

    // Touch off: not claimed, the touch goes on to what lies below.
    node->setTouchEnabled(false);
    below = 0;
    reports.lines.clear();
    h().tap(Vec2(300, 200));
    EXPECT_TRUE(reports.lines.empty());
    EXPECT_EQ(below, 1);
}

TEST_F(DragNodeTest, AMoveCountsAfterTenPointsOnEitherAxis)
{
    struct Case { Vec2 end; const char* report; };
    // The limit is strict and applies per axis: 10 is still a click and 10.5 is a move. The last
    // case goes 10 on both axes, about 14.1 in a straight line, and stays a click.
    const Case cases[] = {
        {{310, 205}, "clicked"}, {{310.5f, 200}, "ended"}, {{295, 190}, "clicked"},
        {{300, 189.5f}, "ended"}, {{290, 210}, "clicked"},
    };
    for (const Case& c : cases) {
        // The previous case has moved the node, and the next touch has to land on it again.
        node->setPosition(300, 200);
        reports.lines.clear();
        drag(Vec2(300, 200), {c.end});
        EXPECT_EQ(reports.count(c.report), 1u) << c.end.x << "," << c.end.y;
        // Checks that the opposite kind is absent, so a touch ends as a click or as a move and not
        // as both.
        EXPECT_EQ(reports.count(c.report == std::string("ended") ? "clicked" : "ended"), 0u);
    }
    // Out past the threshold and back still ends as a move.
    node->setPosition(300, 200);
    reports.lines.clear();
    drag(Vec2(300, 200), {{320, 200}, {300, 200}});
    EXPECT_EQ(reports.last(), "ended 300,200");
}

TEST_F(DragNodeTest, FollowsTheFingerAndReportsEachMove)
{
    drag(Vec2(300, 200), {{305, 203}, {340, 180}});
    EXPECT_EQ(node->getPosition(), Vec2(340, 180));
    // The offset is the last event's delta and not the whole drag: (340 - 305, 180 - 203) = (35,
    // -23).
    EXPECT_EQ(node->getOffset(), Vec2(35, -23));
    EXPECT_EQ(reports.lines,
              (std::vector<std::string>{"began 300,200", "moved 305,203", "moved 340,180", "ended 340,180"}));
}

TEST_F(DragNodeTest, LimitRectangleIsInWorldSpaceAndDropsMovesOutsideIt)
{
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 0);
    scene->addChild(parent);
    node->removeFromParent();
    node->setPosition(200, 200); // world (300, 200)
    parent->addChild(node);
    node->setLimitRect(engine::Rect(250, 150, 100, 100)); // world x 250..350, y 150..250

    h().touchDown(0, Vec2(300, 200));
    h().step();
    h().touchMove(0, Vec2(350, 200)); // candidate exactly on the right edge: passes
    h().step();
    // World x 350 less the parent's 100 gives the local 250. A limit compared with local positions
    // would have judged this move differently.
    EXPECT_EQ(node->getPosition(), Vec2(250, 200));
    EXPECT_EQ(node->getOffset(), Vec2(50, 0));
    h().touchMove(0, Vec2(351, 200)); // one point outside: dropped
    h().step();
    EXPECT_EQ(node->getPosition(), Vec2(250, 200));
    // A dropped move leaves the offset of the last accepted move in place.
    EXPECT_EQ(node->getOffset(), Vec2(50, 0));
    EXPECT_EQ(reports.count("moved"), 1u);
    // The next event's delta is from where the finger was, not from where the node stayed.
    h().touchMove(0, Vec2(341, 240));
    h().step();
    // The finger went from (351, 200) to (341, 240), a delta of (-10, 40), which takes the node
    // from (250, 200) to (240, 240). Measured from the last accepted finger position, 350, x would
    // be 241.
    EXPECT_EQ(node->getPosition(), Vec2(240, 240));
    h().touchUp(0, Vec2(341, 240));
    h().step();
    // The report gives the node's action point, local 240 plus the parent's 100, and not the
    // finger's x of 341.
    EXPECT_EQ(reports.last(), "ended 340,240");
}

TEST_F(DragNodeTest, NotMovableReportsAClickAndStays)
{
    node->setMovable(false);
    // The finger travels far beyond the 10 point limit, but a node that cannot move neither
    // reports moves nor loses its click.
    drag(Vec2(300, 200), {{400, 300}, {600, 500}});
    EXPECT_EQ(node->getPosition(), Vec2(300, 200));
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"began 300,200", "clicked 300,200"}));
}

TEST_F(DragNodeTest, TouchSwitchedOffMidTouchIgnoresItsMovesAndEnd)
{
    h().touchDown(0, Vec2(300, 200));
    h().step();
    node->setTouchEnabled(false);
    // Cleared after the touch began, so the log checks below cover just the part of the touch that
    // follows the switch.
    h().clearLog();
    h().touchMove(0, Vec2(350, 200));
    h().step();
    h().touchUp(0, Vec2(350, 200));
    h().step();
    EXPECT_EQ(node->getPosition(), Vec2(300, 200));
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"began 300,200"}));
    EXPECT_FALSE(h().hasLogLine("=========dragNodeMoveEnd ==="));
    EXPECT_FALSE(h().hasLogLine("=========dragNodeClicked ==="));
}

TEST_F(DragNodeTest, IgnoringMovedCallbackStillMovesTheNode)
{
    node->m_bIgnoreMovedCallback = true;
    drag(Vec2(300, 200), {{320, 200}, {330, 210}});
    EXPECT_EQ(node->getPosition(), Vec2(330, 210));
    // Still updated by each move: the last step is from (320, 200) to (330, 210). The final
    // "ended" shows that the move limit is tracked without the callback too.
    EXPECT_EQ(node->getOffset(), Vec2(10, 10));
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"began 300,200", "ended 330,210"}));
}

TEST_F(DragNodeTest, ScaledNodeIsHitInABoxScaledTwice)
{
    node->setScale(0.5f); // drawn 50 x 40; hit box 25 x 20 around the centre
    struct Case { Vec2 point; bool hit; };
    // The box is 100 * 0.5 * 0.5 = 25 wide and 80 * 0.5 * 0.5 = 20 high, so it spans 287.5 to
    // 312.5 by 190 to 210. The last point, (320, 215), lies on the drawn picture and still misses.
    for (const Case& c : {Case{{312.5f, 210}, true}, Case{{287.5f, 190}, true}, Case{{313, 200}, false},
                          Case{{300, 211}, false}, Case{{320, 215}, false}}) {
        reports.lines.clear();
        h().tap(c.point);
        EXPECT_EQ(reports.count("began"), c.hit ? 1u : 0u) << c.point.x << "," << c.point.y;
    }
    // At scale 1 applying the factor twice changes nothing, so a point just inside the picture's
    // corner hits.
    node->setScale(1.0f);
    reports.lines.clear();
    h().tap(Vec2(349, 239));
    EXPECT_EQ(reports.count("began"), 1u);
}

TEST_F(DragNodeTest, DirectionModesPickUpByTheirAxisOnly)
{
    struct Case {
        int mode;
        std::vector<Vec2> moves; // finger positions from (300, 200)
        Vec2 end;                // node position afterwards
        std::size_t movedReports;
    };
    // In the second case the node follows y to 202 and then 206, where 6 up decides vertical; that
    // move itself still leaves x at 300. The next delta of (16, 24) applies in full and ends at
    // (316, 230).
    const Case cases[] = {
        // Vertical pick-up: small moves follow y only; 5 up decides vertical, then free.
        {1, {{303, 202}}, {300, 202}, 1},
        {1, {{303, 202}, {304, 206}, {320, 230}}, {316, 230}, 3},
        // 5..19 to the side while undecided holds the node; 20 decides horizontal: held for the touch.
        {1, {{306, 201}}, {300, 200}, 1},
        {1, {{321, 203}, {330, 260}}, {300, 200}, 2},
        // The mirror for the horizontal pick-up.
        {2, {{302, 203}}, {302, 200}, 1},
        {2, {{302, 203}, {306, 204}, {330, 230}}, {330, 226}, 3},
        {2, {{303, 221}, {360, 230}}, {300, 200}, 2},
        // Free.
        {0, {{303, 202}}, {303, 202}, 1},
    };
    for (const Case& c : cases) {
        node->setPosition(300, 200);
        node->m_iDirectionMode = c.mode;
        reports.lines.clear();
        drag(Vec2(300, 200), c.moves);
        EXPECT_EQ(node->getPosition(), c.end) << "mode " << c.mode << ", " << c.moves.size() << " moves";
        // A held node still reports: in all these cases the count equals the number of finger
        // moves.
        EXPECT_EQ(reports.count("moved"), c.movedReports) << "mode " << c.mode;
    }
}

TEST_F(DragNodeTest, BackGlidesHomeThenSetsZAndCallsBack)
{
    // Stores the current (300, 200) as home. It has to come before the drag, because back()
    // returns to this stored point.
    node->setOrgPositionDefault();
    drag(Vec2(300, 200), {{400, 260}});
    ASSERT_EQ(node->getPosition(), Vec2(400, 260));

    int called = 0;
    node->back(7, [&called] { ++called; });
    // The glide takes 0.5 s, or 30 frames. One frame short of that, position, z-order and callback
    // must all still be pending.
    h().step(29);
    EXPECT_NE(node->getPosition(), Vec2(300, 200));
    EXPECT_EQ(node->getLocalZOrder(), 0);
    EXPECT_EQ(called, 0);
    h().step();
    EXPECT_EQ(node->getPosition(), Vec2(300, 200));
    EXPECT_EQ(node->getLocalZOrder(), 7);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(node->getTouchEnabled());
    // No callback: just the glide and the z-order.
    node->setPosition(10, 10);
    // Home is unaffected by setPosition() and by the earlier glide, so the node returns to (300,
    // 200) from here as well.
    node->back(3);
    h().advance(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(300, 200));
    EXPECT_EQ(node->getLocalZOrder(), 3);
}

TEST_F(DragNodeTest, SwappedDragSpriteKeepsTheActionPoint)
{
    writePicture("content/other.png", 40, 30);
    engine::Sprite* other = engine::Sprite::create("content/other.png");
    engine::Sprite* first = node->getDragSprite();
    node->setDragSprite(other);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(other->getParent(), node);
    EXPECT_EQ(other->getLocalZOrder(), -1);
    EXPECT_EQ(node->getContentSize(), engine::Size(40, 30));
    // Content size follows the new picture, but the action point stays at the first picture's
    // centre and is not reset to (20, 15).
    EXPECT_EQ(node->getActionPoint(), Vec2(50, 40));
}

TEST_F(DragNodeTest, MissingPictureIsReportedOnceAndGivesANodeWithoutPicture)
{
    DragNode* missing = DragNode::create("content/none.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), engine::Size(0, 0));
    // A second request for the same absent picture: it yields a node again, but the log count
    // below stays at 1.
    ASSERT_NE(DragNode::create("content/none.png"), nullptr);
    ASSERT_NE(DragNode::createWithSpriteFrameName("no_frame.png"), nullptr);
    ASSERT_NE(DragNode::create(static_cast<engine::Texture2D*>(nullptr)), nullptr);
    EXPECT_EQ(h().countLogLines("missing asset: content/none.png"), 1u);
    EXPECT_EQ(h().countLogLines("missing asset: no_frame.png"), 1u);
}

} // namespace
