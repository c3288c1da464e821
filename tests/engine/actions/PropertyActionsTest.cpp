/*
 * Checks actions that animate one property of a node, such as position, scale, rotation, skew,
 * opacity, colour or visibility. A table gives each case an action factory, a reader that turns
 * the property into floats, and the values expected at half time and at the end; one test runs
 * them all frame by frame. The remaining tests look at what a table cannot show: exact end values,
 * changes made by others while an action runs, and blinking. Relative actions must keep such
 * changes, while absolute ones overwrite them.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionTestSupport.h"
#include "engine/actions/Actions.h"

using namespace engine;
using actions_test::ActionTest;

namespace {

// The readers return a list of floats whatever the property, so one comparison serves all cases.
std::vector<float> position(const Node* n) { return {n->getPositionX(), n->getPositionY()}; }
std::vector<float> scale(const Node* n) { return {n->getScaleX(), n->getScaleY()}; }
std::vector<float> rotation(const Node* n) { return {n->getRotation()}; }
std::vector<float> rotation3D(const Node* n)
{
    Vec3 r = n->getRotation3D();
    return {r.x, r.y, r.z};
}
std::vector<float> skew(const Node* n) { return {n->getSkewX(), n->getSkewY()}; }
std::vector<float> opacity(const Node* n) { return {float(n->getOpacity())}; }
std::vector<float> color(const Node* n) { return {float(n->getColor().r), float(n->getColor().g), float(n->getColor().b)}; }

// Every case lasts 1 s from the node state below: half way after 30 frames, done on the 60th.
struct Case {
    std::string name;
    // A factory and not an action, because the table is static while an action belongs to a single
    // run.
    std::function<FiniteTimeAction*()> make;
    std::function<std::vector<float>(const Node*)> read;
    std::vector<float> half;
    std::vector<float> end;
    // Runs after the common start state is set, so it can override it; null means the case needs
    // nothing special.
    std::function<void(Node*)> setup = nullptr;
};

// The rows start at position (10, 20), colour 100 and scale 1 unless setup says otherwise. In the
// Bezier rows the first point is the end and the other two are the controls: y at half time is 20
// + 3/8 * 100 + 3/8 * 100 = 95. RotateTo shifts the start by whole turns so that the way is short
// and the end reads as given: 350 counts as -10, -170 as 190 and -840 as -120. FadeIn starts at
// 101 so that its middle, 178, is a whole number.
const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"MoveBy", [] { return MoveBy::create(1, {60, -30}); }, position, {40, 5}, {70, -10}},
        {"MoveTo", [] { return MoveTo::create(1, {110, 120}); }, position, {60, 70}, {110, 120}},
        {"JumpBy", [] { return JumpBy::create(1, {60, 0}, 40, 1); }, position, {40, 60}, {70, 20}},
        {"JumpBy two hops", [] { return JumpBy::create(1, {60, 0}, 40, 2); }, position, {40, 20}, {70, 20}},
        {"JumpTo", [] { return JumpTo::create(1, {110, 20}, 40, 1); }, position, {60, 60}, {110, 20}},
        {"BezierBy", [] { return BezierBy::create(1, {{100, 0}, {0, 100}, {100, 100}}); }, position, {60, 95},
         {110, 20}},
        {"BezierTo", [] { return BezierTo::create(1, {{110, 20}, {10, 120}, {110, 120}}); }, position, {60, 95},
         {110, 20}},
        {"ScaleTo", [] { return ScaleTo::create(1, 3, 2); }, scale, {2, 1.5f}, {3, 2}},
        {"ScaleTo uniform", [] { return ScaleTo::create(1, 0); }, scale, {0.5f, 0.5f}, {0, 0}},
        {"ScaleBy multiplies", [] { return ScaleBy::create(1, 3); }, scale, {4, 4}, {6, 6},
         [](Node* n) { n->setScale(2); }},
        {"ScaleBy per axis", [] { return ScaleBy::create(1, 3, 0.5f); }, scale, {2, 0.75f}, {3, 0.5f}},
        {"RotateBy", [] { return RotateBy::create(1, -90); }, rotation, {-45}, {-90}},
        {"RotateBy 3D", [] { return RotateBy::create(1, Vec3(0, -130, 10)); }, rotation3D, {0, -65, 5},
         {0, -130, 10}},
        {"RotateTo", [] { return RotateTo::create(1, 90); }, rotation, {45}, {90}},
        {"RotateTo goes the short way up", [] { return RotateTo::create(1, 10); }, rotation, {0}, {10},
         [](Node* n) { n->setRotation(350); }},
        {"RotateTo goes the short way down", [] { return RotateTo::create(1, 170); }, rotation, {180}, {170},
         [](Node* n) { n->setRotation(-170); }},
        {"RotateTo from several turns", [] { return RotateTo::create(1, 0); }, rotation, {-60}, {0},
         [](Node* n) { n->setRotation(-840); }},
        {"RotateTo 3D", [] { return RotateTo::create(1, Vec3(30, 60, -90)); }, rotation3D, {15, 30, -45},
         {30, 60, -90}},
        {"SkewTo", [] { return SkewTo::create(1, 20, 10); }, skew, {10, 5}, {20, 10}},
        {"SkewBy", [] { return SkewBy::create(1, 20, -10); }, skew, {15, -3}, {25, -8},
         [](Node* n) { n->setSkewX(5); n->setSkewY(2); }},
        {"FadeIn from the current opacity", [] { return FadeIn::create(1); }, opacity, {178}, {255},
         [](Node* n) { n->setOpacity(101); }},
        {"FadeOut from the current opacity", [] { return FadeOut::create(1); }, opacity, {100}, {0},
         [](Node* n) { n->setOpacity(200); }},
        {"FadeTo", [] { return FadeTo::create(1, 50); }, opacity, {150}, {50}, [](Node* n) { n->setOpacity(250); }},
        {"TintTo", [] { return TintTo::create(1, 200, 0, 100); }, color, {150, 50, 100}, {200, 0, 100}},
        {"TintBy", [] { return TintBy::create(1, 100, -100, 50); }, color, {150, 50, 125}, {200, 0, 150}},
        {"TintBy clamps", [] { return TintBy::create(1, 300, -300, 0); }, color, {250, 0, 100}, {255, 0, 100}},
        {"DelayTime", [] { return DelayTime::create(1); }, position, {10, 20}, {10, 20}},
    };
    return all;
}

void expectValues(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what)
{
    // A failed ASSERT leaves only this helper, which is enough to keep the loop from reading past
    // the shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]";
}

} // namespace

class PropertyActions : public ActionTest {};

TEST_F(PropertyActions, EachActionPassesItsMidpointAndEndsOnTheFrameItsDurationIsReached)
{
    for (const Case& c : cases()) {
        RefPtr<Node> n = makeNode();
        n->setPosition(10, 20);
        n->setColor(Color3B(100, 100, 100));
        if (c.setup) c.setup(n.get());
        // Read after setup and before run, so the next check compares with the true start state.
        const std::vector<float> before = c.read(n.get());

        run(c.make(), n.get());
        EXPECT_EQ(c.read(n.get()), before) << c.name << ": running the action changes nothing yet";
        frames(30);
        expectValues(c.read(n.get()), c.half, c.name + " half way");
        // 59 frames in total, one before the end. Together with the next step this pins the finish
        // to frame 60, neither early nor late.
        frames(29);
        EXPECT_EQ(running(n.get()), 1u) << c.name << " is still running after 59 frames";
        frames(1);
        EXPECT_EQ(running(n.get()), 0u) << c.name << " is done on the 60th frame";
        expectValues(c.read(n.get()), c.end, c.name + " at the end");
    }
}

TEST_F(PropertyActions, EndStatesAreExact)
{
    node->setPosition(0.1f, 0.2f);
    run(MoveBy::create(0.7f, {0.3f, 0.7f}));
    run(RotateTo::create(0.7f, 33.3f));
    run(ScaleTo::create(0.7f, 1.7f));
    // 0.7 s at 60 frames a second is 42 frames.
    frames(42);
    EXPECT_EQ(running(), 0u);
    // The expected value is a single addition of start and offset. Summing 42 small steps could
    // drift from it by rounding, and this comparison allows no difference.
    EXPECT_EQ(node->getPosition(), Vec2(0.1f, 0.2f) + Vec2(0.3f, 0.7f));
    EXPECT_EQ(node->getRotation(), 33.3f);
    EXPECT_EQ(node->getScaleX(), 1.7f);
}

TEST_F(PropertyActions, RelativeMovesComposeWithADragAndWithEachOther)
{
    run(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->setPosition(node->getPosition() + Vec2(100, 50)); // a drag in between
    // Takes the remaining 0.5 s, so both moves end on the same frame: x is 30 + 100 + 30 = 160 and
    // y is 50 + 30 = 80.
    run(MoveBy::create(0.5f, {0, 30}));
    frames(30);
    EXPECT_EQ(running(), 0u);
    EXPECT_NEAR(node->getPositionX(), 160, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 80, 1e-3);
}

TEST_F(PropertyActions, EveryRelativeActionKeepsChangesMadeByOthers)
{
    node->setScale(1);
    run(JumpBy::create(1, {60, 0}, 40, 3));
    run(BezierBy::create(1, {{0, 60}, {30, 0}, {30, 60}}));
    run(RotateBy::create(1, 90));
    run(ScaleBy::create(1, 2));
    run(SkewBy::create(1, 10, 0));
    // A third of the way in, the next lines change each property from outside, and the actions
    // have to carry those changes to the end.
    frames(20);
    node->setPosition(node->getPosition() + Vec2(5, 5));
    node->setRotation(node->getRotation() + 10);
    node->setScale(node->getScaleX() + 1, node->getScaleY() + 1);
    node->setSkewX(node->getSkewX() + 3);
    frames(40);
    EXPECT_EQ(running(), 0u);
    // The jump adds 60 to x and the Bezier curve adds 60 to y; the 5 added by hand stays in both.
    EXPECT_NEAR(node->getPositionX(), 65, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 65, 1e-3);
    EXPECT_NEAR(node->getRotation(), 100, 1e-3);
    // The scaling adds the growth worked out from its start, 2 - 1 = 1, so the result is 1 + 1 + 1
    // = 3. Multiplying the changed scale would give something else.
    EXPECT_NEAR(node->getScaleX(), 3, 1e-3);
    EXPECT_NEAR(node->getSkewX(), 13, 1e-3);
}

TEST_F(PropertyActions, AbsoluteMoveIgnoresADragAndEndsOnItsPosition)
{
    run(MoveTo::create(1, {60, 0}));
    frames(30);
    node->setPosition(500, 500);
    frames(1);
    // The position is computed from the start and the end alone: 60 * 31 / 60 = 31, with no trace
    // of the 500.
    EXPECT_NEAR(node->getPositionX(), 31, 1e-3);
    frames(29);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
}

TEST_F(PropertyActions, JumpToAimsAtItsEndFromThePositionAtStart)
{
    node->setPosition(100, 100);
    run(JumpTo::create(0.5f, {0, 0}, 30, 2));
    frames(30);
    // Both hops are over at the end, so no height is left and the position is exact.
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(PropertyActions, BlinkHidesThenShowsEachTimeAndRestoresTheVisibility)
{
    run(Blink::create(1, 2));
    std::vector<bool> seen;
    for (int frame = 1; frame <= 59; frame += 1) {
        frames(1);
        // Each of the two blinks takes 30 frames, hidden for the first 15 and shown for the next
        // 15. Frames 10, 20, 40 and 50 lie well inside those halves; frame 30 falls on the border
        // between two blinks, where rounding decides, and is skipped.
        if (frame % 10 == 0 && frame != 30) seen.push_back(node->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    frames(1);
    EXPECT_TRUE(node->isVisible());

    node->setVisible(false);
    Action* blink = run(Blink::create(1, 4));
    // Four blinks in a second take 15 frames each, so frame 25 is 10 frames into the second one,
    // past its hidden half of 7.5. The node is therefore visible although it began hidden.
    frames(25);
    EXPECT_TRUE(node->isVisible());
    blink->stop(); // as a sequence stopping it would
    EXPECT_FALSE(node->isVisible()) << "stop restores the visibility from the start";
    manager->removeAction(blink);
}
