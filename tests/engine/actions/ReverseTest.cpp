/*
 * Plays actions together with what their reverse() gives and checks what is left on the node. The
 * main test makes an action from a table, runs it and its reverse in one Sequence, and compares
 * State snapshots taken before and after through expectSame. The other tests check the order and
 * path of reversed composites, the concrete class a reversed fade or visibility action has, and
 * the actions that answer with a copy and a log line. A frame is 1/60 s, so a frame count over 60
 * gives the seconds played.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/platform/LogCapture.h"

using namespace engine;
using actions_test::ActionTest;

namespace {

// A snapshot held by value, so it stays put while the node moves on. `of` fills it by position, so
// its initialiser list must keep the order of these fields.
struct State {
    Vec2 position;
    float rotation;
    Vec3 rotation3D;
    float scaleX, scaleY, skewX, skewY;
    int opacity;
    Color3B color;
    bool visible;

    static State of(const Node* n)
    {
        return {n->getPosition(), n->getRotation(), n->getRotation3D(), n->getScaleX(), n->getScaleY(),
                n->getSkewX(), n->getSkewY(), n->getOpacity(), n->getColor(), n->isVisible()};
    }
};

// Floats get a tolerance because stepping there and back leaves rounding; opacity, colour and
// visibility must match exactly. `what` names the table entry in a failure message.
void expectSame(const State& a, const State& b, const std::string& what)
{
    EXPECT_NEAR(a.position.x, b.position.x, 1e-3) << what;
    EXPECT_NEAR(a.position.y, b.position.y, 1e-3) << what;
    EXPECT_NEAR(a.rotation3D.x, b.rotation3D.x, 1e-3) << what;
    EXPECT_NEAR(a.rotation3D.y, b.rotation3D.y, 1e-3) << what;
    EXPECT_NEAR(a.rotation, b.rotation, 1e-3) << what;
    EXPECT_NEAR(a.scaleX, b.scaleX, 1e-5) << what;
    EXPECT_NEAR(a.scaleY, b.scaleY, 1e-5) << what;
    EXPECT_NEAR(a.skewX, b.skewX, 1e-3) << what;
    EXPECT_NEAR(a.skewY, b.skewY, 1e-3) << what;
    EXPECT_EQ(a.opacity, b.opacity) << what;
    EXPECT_EQ(a.color, b.color) << what;
    EXPECT_EQ(a.visible, b.visible) << what;
}

} // namespace

class Reverse : public ActionTest {};

TEST_F(Reverse, AnActionFollowedByItsReverseLeavesTheNodeAsItWas)
{
    // Factories, so each action is made in the loop right before it runs. No entry lasts longer
    // than 0.5 s, which keeps an action plus its reverse within 1 s.
    const std::vector<std::pair<std::string, std::function<FiniteTimeAction*()>>> actions = {
        {"MoveBy", [] { return MoveBy::create(0.5f, {30, -20}); }},
        {"JumpBy", [] { return JumpBy::create(0.5f, {30, 10}, 50, 3); }},
        {"BezierBy", [] { return BezierBy::create(0.5f, {{40, 0}, {0, 80}, {40, 80}}); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 270); }},
        {"RotateBy 3D", [] { return RotateBy::create(0.5f, Vec3(10, -130, 10)); }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 4, 0.5f); }},
        {"SkewBy", [] { return SkewBy::create(0.5f, 15, -5); }},
        {"TintBy", [] { return TintBy::create(0.5f, 50, -60, 70); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }},
        {"Hide", [] { return Hide::create(); }},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); }},
        {"DelayTime", [] { return DelayTime::create(0.5f); }},
        {"Blink", [] { return Blink::create(0.5f, 3); }},
        {"Sequence", [] { return Sequence::create(MoveBy::create(0.2f, {10, 0}), Hide::create(),
                                                  RotateBy::create(0.3f, 40), nullptr); }},
        {"Spawn", [] { return Spawn::create(MoveBy::create(0.2f, {10, 0}), ScaleBy::create(0.5f, 2), nullptr); }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.25f, {10, 5}), 2); }},
        {"eased", [] { return EaseBackOut::create(MoveBy::create(0.5f, {10, 5})); }},
    };
    for (const auto& [name, make] : actions) {
        RefPtr<Node> n = makeNode();
        n->setPosition(5, 6);
        // Mid grey leaves TintBy room: 100 + (50, -60, 70) is (150, 40, 170), all inside 0..255,
        // so no clamping loses what the reverse has to undo.
        n->setColor(Color3B(100, 100, 100));
        const State before = State::of(n.get());
        FiniteTimeAction* action = make();
        // reverse() is called before the action has started, so it can't draw on a start state
        // captured at run time.
        run(Sequence::create(action, action->reverse(), nullptr), n.get());
        // 60 frames are the 1 s that the longest pair needs; a leftover running action would mean
        // the reverse has another duration.
        frames(60);
        EXPECT_EQ(running(n.get()), 0u) << name;
        expectSame(State::of(n.get()), before, name);
    }
}

TEST_F(Reverse, ReversedCompositesRunTheirPartsBackwards)
{
    std::vector<std::string> calls;
    // The inner lambda copies `name`, a parameter that ends with this call, but refers to `calls`,
    // which outlives the run.
    auto call = [&](std::string name) { return CallFunc::create([&calls, name] { calls.push_back(name); }); };
    run(Sequence::create(call("a"), DelayTime::create(0.1f), call("b"), nullptr)->reverse());
    // Six frames cover the 0.1 s delay between the two calls.
    frames(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));

    // The reversed curve passes the same points backwards.
    BezierBy* curve = BezierBy::create(1, {{100, 0}, {0, 100}, {100, 100}});
    RefPtr<Node> forward = makeNode();
    RefPtr<Node> backward = makeNode();
    backward->setPosition(100, 0);
    run(curve, forward.get());
    run(curve->reverse(), backward.get());
    frames(15);
    Vec2 quarter = forward->getPosition();
    // `forward` was read after 15 frames, at t = 0.25. With these 30 more, `backward` is at t =
    // 0.75, which is 0.25 from its own end and so the same point.
    frames(30);
    EXPECT_TRUE(backward->getPosition().fuzzyEquals(quarter, 1e-3f));

    RefPtr<Node> other = makeNode();
    run(TargetedAction::create(other.get(), MoveBy::create(0.5f, {10, 0}))->reverse());
    run(Speed::create(MoveBy::create(1, {0, 10}), 2)->reverse());
    run(RepeatForever::create(RotateBy::create(0.25f, 10))->reverse());
    // Half a second: the targeted move ends at -10 on `other`, the 1 s move at speed 2 just
    // finishes at -10, and the 0.25 s turn of -10 degrees runs twice, giving -20.
    frames(30);
    EXPECT_EQ(other->getPositionX(), -10);
    EXPECT_EQ(node->getPositionY(), -10);
    EXPECT_NEAR(node->getRotation(), -20, 1e-3);
}

TEST_F(Reverse, FadesAndVisibilitySwapTheirDirection)
{
    // The static type is only the base class, so a dynamic_cast tells which concrete class came
    // back. The temporary RefPtr holds the result until the whole expression ends.
    EXPECT_NE(dynamic_cast<FadeOut*>(RefPtr<FadeTo>(FadeIn::create(1)->reverse()).get()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(RefPtr<FadeTo>(FadeOut::create(1)->reverse()).get()), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(RefPtr<ActionInstant>(Show::create()->reverse()).get()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(RefPtr<ActionInstant>(Hide::create()->reverse()).get()), nullptr);
}

TEST_F(Reverse, AbsoluteActionsHaveNoReverseAndGiveACopyWithALogLine)
{
    const std::vector<std::function<FiniteTimeAction*()>> absolute = {
        [] { return MoveTo::create(0.5f, {30, 0}); },
        [] { return JumpTo::create(0.5f, {30, 0}, 10, 1); },
        [] { return BezierTo::create(0.5f, {{30, 0}, {0, 10}, {10, 10}}); },
        [] { return ScaleTo::create(0.5f, 2); },
        [] { return RotateTo::create(0.5f, 90); },
        [] { return SkewTo::create(0.5f, 10, 0); },
        [] { return FadeTo::create(0.5f, 10); },
        [] { return TintTo::create(0.5f, 1, 2, 3); },
        [] { return Place::create({1, 2}); },
        [] { return RemoveSelf::create(); },
    };
    testing_support::LogCapture log;
    for (const auto& make : absolute) {
        FiniteTimeAction* action = make();
        RefPtr<FiniteTimeAction> reversed(action->reverse());
        ASSERT_NE(reversed.get(), nullptr);
        // typeid of a dereferenced polymorphic object gives its run-time class, so a copy sliced
        // to a base class would fail here.
        EXPECT_EQ(typeid(*reversed), typeid(*action));
        EXPECT_EQ(reversed->getDuration(), action->getDuration());
    }
    // The total is compared after the loop: one line for each reverse() call, ten in all.
    EXPECT_EQ(log.lines().size(), absolute.size());
}
