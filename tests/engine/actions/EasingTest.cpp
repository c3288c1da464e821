/*
 * Checks easing curves at two levels: first as plain functions from progress to progress, then
 * wrapped around actions that run on nodes frame by frame. The curves are driven by a table of
 * known points, and the ease actions by a table of x positions half way through a move by 100,
 * which are the curve values times 100. The later tests cover reversing, including what happens
 * when the inner action returns null for its reverse.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionTestSupport.h"
#include "engine/actions/Actions.h"

using namespace engine;
using actions_test::ActionTest;

namespace {

struct Curve {
    std::string name;
    std::function<float(float)> f;
    // The in-out curves are sampled at 0.25, because they pass through 0.5 at the middle whatever
    // their shape, and a check there would tell little.
    float at;    // a point inside (0, 1)
    float value; // the curve's value there
};

// Curves that take a second argument are wrapped in lambdas so that all rows share one signature.
// Apart from backInOut, an in-out value at 0.25 is half of the matching in value at 0.5: bounceIn
// gives 0.234375 and bounceInOut 0.1171875. The table is built on the first call and stays alive,
// so returning a reference is fine.
const std::vector<Curve>& curves()
{
    using namespace easing;
    static const std::vector<Curve> all = {
        {"rateIn 2", [](float t) { return rateIn(t, 2); }, 0.5f, 0.25f},
        {"rateOut 2", [](float t) { return rateOut(t, 2); }, 0.5f, 0.70710678f},
        {"rateInOut 2", [](float t) { return rateInOut(t, 2); }, 0.25f, 0.125f},
        {"sineIn", sineIn, 0.5f, 0.29289322f},
        {"sineOut", sineOut, 0.5f, 0.70710678f},
        {"sineInOut", sineInOut, 0.25f, 0.14644661f},
        {"backIn", backIn, 0.5f, -0.0876975f},
        {"backOut", backOut, 0.5f, 1.0876975f},
        {"backInOut", backInOut, 0.25f, -0.0996818f},
        {"bounceIn", bounceIn, 0.5f, 0.234375f},
        {"bounceOut", bounceOut, 0.5f, 0.765625f},
        {"bounceInOut", bounceInOut, 0.25f, 0.1171875f},
        {"elasticIn", [](float t) { return elasticIn(t, kElasticPeriod); }, 0.5f, -0.015625f},
        {"elasticOut", [](float t) { return elasticOut(t, kElasticPeriod); }, 0.5f, 1.015625f},
        {"elasticInOut", [](float t) { return elasticInOut(t, kElasticPeriod); }, 0.25f, -0.0078125f},
        {"exponentialIn", exponentialIn, 0.5f, 0.03125f},
        {"exponentialOut", exponentialOut, 0.5f, 0.96875f},
        {"exponentialInOut", exponentialInOut, 0.25f, 0.015625f},
    };
    return all;
}

} // namespace

TEST(Easing, CurvesRunFromZeroToOneThroughTheirUsualValues)
{
    for (const Curve& c : curves()) {
        // A bare power such as 2^(10(t - 1)), which gives the 0.03125 listed for exponentialIn, is
        // about 0.001 at 0. That is outside this tolerance, so such a curve has to treat its start
        // separately.
        EXPECT_NEAR(c.f(0), 0, 1e-6) << c.name;
        // Compared exactly, because an eased action lands on its end value only if the curve
        // returns precisely 1.
        EXPECT_EQ(c.f(1), 1) << c.name;
        EXPECT_NEAR(c.f(c.at), c.value, 1e-5) << c.name;
    }
}

class EasedActions : public ActionTest {};

TEST_F(EasedActions, AnEasingAppliesItsCurveToTheActionAndEndsExactly)
{
    struct EaseCase {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        // For a curve f this is 100 * f(0.5). It may lie outside 0 to 100, as with the back and
        // elastic curves, and is 50 for each in-out ease.
        float half; // x half way of a 1 s move by 100
    };
    // EaseElasticOut appears twice to show that the period reaches the curve: the default
    // overshoots by 1.5625 at half time, while 0.6 falls short by the same amount.
    const std::vector<EaseCase> eases = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 25},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 70.710678f},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 50},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 29.289322f},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 70.710678f},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 50},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -8.76975f},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 108.76975f},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 50},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 23.4375f},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 76.5625f},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 50},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, -1.5625f},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 101.5625f},
        {"EaseElasticOut period 0.6", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.6f); },
         98.4375f},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 3.125f},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 96.875f},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 50},
    };
    for (const EaseCase& e : eases) {
        // A new node for each ease, so that the moves start at 0 and do not add up.
        RefPtr<Node> n = makeNode();
        ActionInterval* eased = e.wrap(MoveBy::create(1, {100, 0}));
        // Easing bends progress within the action and leaves its duration alone.
        EXPECT_FLOAT_EQ(eased->getDuration(), 1.0f) << e.name;
        run(eased, n.get());
        frames(30);
        EXPECT_NEAR(n->getPositionX(), e.half, 2e-3) << e.name;
        frames(30);
        EXPECT_EQ(running(n.get()), 0u) << e.name;
        // Exact even for curves that were past 100 on the way, such as EaseBackOut at 108.77.
        EXPECT_EQ(n->getPositionX(), 100) << e.name;
    }
}

TEST_F(EasedActions, ReversesMirrorTheCurveOverTheReversedAction)
{
    // Both actions are held here because they are used again in the sequence at the end of the
    // test.
    RefPtr<ActionEase> in(EaseSineIn::create(MoveBy::create(1, {100, 0})));
    RefPtr<ActionEase> reversed(in->reverse());
    // Reversing swaps in and out, since the slow end of the motion becomes its beginning. An
    // in-out ease keeps its type, as the bounce check below shows.
    EXPECT_NE(dynamic_cast<EaseSineOut*>(reversed.get()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackIn*>(RefPtr<ActionEase>(EaseBackOut::create(DelayTime::create(1))->reverse()).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<EaseBounceInOut*>(
                  RefPtr<ActionEase>(EaseBounceInOut::create(DelayTime::create(1))->reverse()).get()),
              nullptr);
    auto* rate = dynamic_cast<EaseOut*>(RefPtr<ActionEase>(EaseIn::create(DelayTime::create(1), 3)->reverse()).get());
    ASSERT_NE(rate, nullptr);
    // The rate is carried over unchanged, not inverted to 1/3; the period below is kept in the
    // same way.
    EXPECT_EQ(rate->getParameter(), 3);
    auto* elastic = dynamic_cast<EaseElasticIn*>(
        RefPtr<ActionEase>(EaseElasticOut::create(DelayTime::create(1), 0.45f)->reverse()).get());
    ASSERT_NE(elastic, nullptr);
    EXPECT_EQ(elastic->getPeriod(), 0.45f);

    // Run forward then reversed, the node comes back along the same path.
    node->setPosition(0, 0);
    run(Sequence::create(in.get(), reversed.get(), nullptr));
    frames(75);
    // 75 frames are 1.25 s: the whole way out and a quarter of the way back. The node must be
    // where the forward run was at 0.75, so x = 100 * sineIn(0.75), about 61.7.
    EXPECT_NEAR(node->getPositionX(), 100 * easing::sineIn(0.75f), 1e-3);
    // The 120th frame completes both seconds and brings the node back to exactly 0.
    frames(45);
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(EasedActions, AnEasingOfAnUnreversibleActionHasNoReverse)
{
    // Custom actions may refuse to reverse (return null); wrappers pass that on.
    struct Stubborn : ActionInterval {
        bool init() { return initWithDuration(1); }
        void update(float) override {}
        Stubborn* clone() const override { return createWithInit<Stubborn>(); }
        Stubborn* reverse() const override { return nullptr; }
    };
    // An ease or a repeat has nothing to wrap without a reversed inner action, so the result is
    // null and callers must check for it.
    EXPECT_EQ(EaseSineOut::create(createWithInit<Stubborn>())->reverse(), nullptr);
    EXPECT_EQ(Repeat::create(createWithInit<Stubborn>(), 2)->reverse(), nullptr);
    // A sequence differs: it leaves out the step that has no reverse and returns a sequence of the
    // others, here only the delay.
    EXPECT_EQ(Sequence::create(createWithInit<Stubborn>(), DelayTime::create(1), nullptr)->reverse()->getActions().size(),
              1u);
}
