/*
 * Tests the runner's input path from text to effect: command-line options, timed scripts, and the
 * touches, keys and typing they turn into. parseScript yields events ordered by time, FrameActions
 * hands them out frame by frame at 60 frames a second, and worldPointOf places their points on the
 * fitted screen. FrameActions is asked with rising frame numbers, repeatedly for each frame until
 * it has nothing more. The last tests build small node trees to check how a scene is named and
 * which edit box receives typed text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Depends/Extension/PKVisibleRect.h"
#include "EditBoxTyping.h"
#include "FrameActions.h"
#include "GameRunner.h"
#include "RunnerOptions.h"
#include "RunnerScript.h"
#include "SceneName.h"
#include "ShellFixture.h"
#include "engine/2d/TransitionFade.h"
#include "engine/ui/EditBox.h"

namespace {

using runner::FrameAction;
using runner::ScriptEvent;

// The second argument becomes the assets folder when --assets is not given, as the defaults test
// shows.
runner::ParsedOptions parse(std::vector<std::string> arguments)
{
    return runner::parseRunnerOptions(arguments, "/pack");
}

// Every action of a short script.
std::vector<FrameAction> allActions(const std::string& script)
{
    // The error is checked with EXPECT because ASSERT returns without a value and cannot be used
    // in a function that returns one.
    const runner::ParsedScript parsed = runner::parseScript(script, "s");
    EXPECT_EQ(parsed.error, "");
    runner::FrameActions source(parsed.events);
    std::vector<FrameAction> actions;
    // One frame can hold several actions, so each frame is drained before the next. lastFrame is
    // included, as the final touch up may fall on it.
    for (long frame = 0; frame <= source.lastFrame(); ++frame)
        while (std::optional<FrameAction> action = source.next(frame)) {
            EXPECT_EQ(action->frame, frame);
            actions.push_back(*action);
        }
    return actions;
}

TEST(RunnerOptions, DefaultsAndEveryOption)
{
    const runner::ParsedOptions defaults = parse({});
    ASSERT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.options.assets, "/pack");
    EXPECT_EQ(defaults.options.data, "pizza-data");
    EXPECT_EQ(defaults.options.frame.width, 1136.0f);
    EXPECT_EQ(defaults.options.frame.height, 640.0f);
    // These three test false until their option is given, so "not given" differs from any value a
    // user can pass.
    EXPECT_FALSE(defaults.options.seed);
    EXPECT_FALSE(defaults.options.seconds);
    EXPECT_FALSE(defaults.options.shotEvery);
    EXPECT_TRUE(defaults.options.grantPermissions);

    const runner::ParsedOptions all =
        parse({"--assets", "a", "--data", "d", "--frame", "1280x800", "--seed", "4294967295", "--script", "s.txt",
               "--seconds", "2.5", "--shots", "out", "--shot-every", "0.5", "--permission", "refuse"});
    ASSERT_EQ(all.error, "");
    const runner::RunnerOptions& o = all.options;
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.data, "d");
    EXPECT_EQ(o.frame.width, 1280.0f);
    EXPECT_EQ(o.frame.height, 800.0f);
    // The largest 32-bit unsigned value; reading the seed through a signed int would lose it.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.shots, "out");
    EXPECT_EQ(o.shotEvery, 0.5);
    EXPECT_FALSE(o.grantPermissions);
    EXPECT_TRUE(parse({"--help"}).options.help);
}

// The whole message is compared, so a line must yield exactly this text and nothing appended.
// Numbers must be used up to their last character ("1s" and "1136x640x2" fail), be finite and lie
// in range: 4294967296 is one past the largest seed. The 0.001 case also passes --shots, so that
// its value is the sole thing wrong, while the last case has a good value and lacks its partner.
TEST(RunnerOptions, EachBadLineIsOneErrorNamingIt)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "bad value for --seed: \"-1\""},
        {{"--seed", "4294967296"}, "bad value for --seed: \"4294967296\""},
        {{"--frame", "1136"}, "bad value for --frame: \"1136\""},
        {{"--frame", "0x640"}, "bad value for --frame: \"0x640\""},
        {{"--frame", "1136x640x2"}, "bad value for --frame: \"1136x640x2\""},
        {{"--seconds", "0"}, "bad value for --seconds: \"0\""},
        {{"--seconds", "nan"}, "bad value for --seconds: \"nan\""},
        {{"--seconds", "1s"}, "bad value for --seconds: \"1s\""},
        {{"--seconds", "7e77"}, "bad value for --seconds: \"7e77\""},
        {{"--shots", "o", "--shot-every", "0.001"}, "bad value for --shot-every: \"0.001\""},
        {{"--permission", "maybe"}, "bad value for --permission: \"maybe\""},
        {{"--data", ""}, "bad value for --data: \"\""},
        {{"--shot-every", "1"}, "--shot-every needs --shots"},
    };
    for (const auto& [arguments, error] : cases) EXPECT_EQ(parse(arguments).error, error);
}

// Events with equal times keep the order in which they are written: down stays before move at 0.5,
// and drag before key at 1. The tap comes first in the text but sixth in the result, because its
// time is 2.
TEST(RunnerScript, ReadsEveryVerbSkipsCommentsAndOrdersByTime)
{
    const runner::ParsedScript script = runner::parseScript(R"(# a play
2 tap 100 200.5
0.5 down 3 10 20   # finger 3
0.5 move 3 15 25
0.75 up 3 15 25

1 drag 0 0 100 50 0.5
1 key back
3 background
3.5 foreground
4 shot home.png
4.5 type 12.5
5 quit
)",
                                                            "play.script");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.events.size(), 11u);
    using Verb = ScriptEvent::Verb;
    const Verb order[] = {Verb::Down,       Verb::Move, Verb::Up,   Verb::Drag, Verb::KeyBack, Verb::Tap,
                          Verb::Background, Verb::Foreground, Verb::Shot, Verb::Type, Verb::Quit};
    for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(script.events[i].verb, order[i]) << i;
    const ScriptEvent& down = script.events[0];
    EXPECT_EQ(down.time, 0.5);
    EXPECT_EQ(down.id, 3);
    EXPECT_EQ(down.point, engine::Vec2(10, 20));
    EXPECT_EQ(down.line, 3);
    const ScriptEvent& drag = script.events[3];
    EXPECT_EQ(drag.point, engine::Vec2(0, 0));
    EXPECT_EQ(drag.end, engine::Vec2(100, 50));
    EXPECT_EQ(drag.duration, 0.5);
    EXPECT_EQ(script.events[5].point, engine::Vec2(100, 200.5f));
    EXPECT_EQ(script.events[8].file, "home.png");
    // Typed text stays a string, so what looks like a number is not rounded or reformatted.
    EXPECT_EQ(script.events[9].text, "12.5");
}

// Parsing is all or nothing: one bad line empties the event list, although the lines around it are
// good. Wrong counts, wrong signs, fractions where an integer is due and numbers too large all get
// the verb's usage text; 1e40, for one, is beyond the range of a float. A coords line carries no
// time, so after a time "coords" is just an unknown verb.
TEST(RunnerScript, AMalformedLineIsOneErrorNamingTheLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {"1 tap 1", "s:2: tap takes X Y"},
        {"1 tap 1 2 3", "s:2: tap takes X Y"},
        {"1 tap x 2", "s:2: tap takes X Y"},
        {"1 down -1 2 3", "s:2: down takes ID X Y"},
        {"1 move 1.5 2 3", "s:2: move takes ID X Y"},
        {"1 drag 0 0 1 1", "s:2: drag takes X1 Y1 X2 Y2 SECONDS"},
        {"1 drag 0 0 1 1 -2", "s:2: drag takes X1 Y1 X2 Y2 SECONDS"},
        {"1 key home", "s:2: key takes back"},
        {"1 shot", "s:2: shot takes FILE"},
        {"1 type", "s:2: type takes TEXT"},
        {"1 type 1 2", "s:2: type takes TEXT"},
        {"1 quit now", "s:2: quit takes nothing"},
        {"1 jump 2", "s:2: unknown verb \"jump\""},
        {"soon tap 1 2", "s:2: the time \"soon\" is not a number of seconds"},
        {"-1 tap 1 2", "s:2: the time \"-1\" is not a number of seconds"},
        {"inf tap 1 2", "s:2: the time \"inf\" is not a number of seconds"},
        {"1", "s:2: no verb after the time"},
        {"7e77 tap 1 2", "s:2: the time \"7e77\" is past 100000000 s, the longest a script may run"},
        {"1 drag 0 0 1 1 1e8", "s:2: drag takes X1 Y1 X2 Y2 SECONDS"},
        {"1 tap 1e40 2", "s:2: tap takes X Y"},
        {"1 circle 1 2 3", "s:2: circle takes X Y RADIUS SECONDS"},
        {"1 circle 1 2 -3 1", "s:2: circle takes X Y RADIUS SECONDS"},
        {"1 circle 1 2 3 -1", "s:2: circle takes X Y RADIUS SECONDS"},
        {"1 zigzag 0 0 1 1", "s:2: zigzag takes X0 Y0 X1 Y1 SECONDS [PASSES]"},
        {"1 zigzag 0 0 1 1 2 0", "s:2: zigzag takes X0 Y0 X1 Y1 SECONDS [PASSES]"},
        {"1 zigzag 0 0 1 1 2 2.5", "s:2: zigzag takes X0 Y0 X1 Y1 SECONDS [PASSES]"},
        {"1 zigzag 0 0 1 1 2 3 4", "s:2: zigzag takes X0 Y0 X1 Y1 SECONDS [PASSES]"},
        {"coords", "s:2: coords takes design or screen"},
        {"coords world", "s:2: coords takes design or screen"},
        {"1 coords design", "s:2: unknown verb \"coords\""},
    };
    for (const auto& [line, error] : cases) {
        // The good line in front puts the tested line at number 2, which is the "s:2:" in the
        // messages.
        const runner::ParsedScript script = runner::parseScript("0 tap 1 1\n" + line + "\n2 quit\n", "s");
        EXPECT_EQ(script.error, error) << line;
        EXPECT_TRUE(script.events.empty()) << "nothing runs";
    }
}

// Times become frames at 60 a second: 0.5 s is frame 30 and 1.01 s, 60.6 frames, is 61. A tap or
// key press lasts one frame. The drag takes 0.05 * 60 = 3 moves, each a third of the way, and
// lifts on the frame after the last move, so its down is at 60 and its up at 64. At 61 and 62 the
// drag's action precedes the key's, in script order.
TEST(RunnerScript, EventsBecomeFrameActions)
{
    const std::vector<FrameAction> actions =
        allActions("0.5 tap 1 2\n1 drag 0 0 30 60 0.05\n1.01 key back\n2 shot a.png\n2.5 type 12.\n");
    using Kind = FrameAction::Kind;
    const std::vector<std::tuple<long, Kind, engine::Vec2>> expected = {
        {30, Kind::TouchDown, {1, 2}}, {31, Kind::TouchUp, {1, 2}},
        {60, Kind::TouchDown, {0, 0}}, {61, Kind::TouchMove, {10, 20}},
        {61, Kind::KeyDown, {}},       {62, Kind::TouchMove, {20, 40}},
        {62, Kind::KeyUp, {}},         {63, Kind::TouchMove, {30, 60}},
        {64, Kind::TouchUp, {30, 60}}, {120, Kind::Shot, {}},
        {150, Kind::Type, {}},
    };
    ASSERT_EQ(actions.size(), expected.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i].frame, std::get<0>(expected[i]));
        EXPECT_EQ(actions[i].kind, std::get<1>(expected[i]));
        EXPECT_NEAR(actions[i].point.x, std::get<2>(expected[i]).x, 1e-4);
        EXPECT_NEAR(actions[i].point.y, std::get<2>(expected[i]).y, 1e-4);
    }
    // Index 9 is the shot and the last action the typing. The trailing dot of "12." must survive,
    // since half-typed numbers are valid text.
    EXPECT_EQ(actions[9].file, "a.png");
    EXPECT_EQ(actions.back().text, "12.");
}

// A coords line makes no event; it sets how the points of the lines below it are read, until the
// next coords line. Points are screen points before the first one, hence false for the circle.
TEST(RunnerScript, ReadsGesturesAndCoordsLines)
{
    const runner::ParsedScript script = runner::parseScript(R"(1 circle 100 200 50 2
coords design
2 zigzag 0 0 100 50 1.5
3 zigzag 0 0 100 50 1.5 3   # three sweeps
coords screen
4 tap 5 6
)",
                                                            "s");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.events.size(), 4u);
    const ScriptEvent& circle = script.events[0];
    EXPECT_EQ(circle.verb, ScriptEvent::Verb::Circle);
    EXPECT_EQ(circle.point, engine::Vec2(100, 200));
    EXPECT_EQ(circle.radius, 50.0);
    EXPECT_EQ(circle.duration, 2.0);
    const ScriptEvent& zigzag = script.events[1];
    EXPECT_EQ(zigzag.verb, ScriptEvent::Verb::Zigzag);
    EXPECT_EQ(zigzag.point, engine::Vec2(0, 0));
    EXPECT_EQ(zigzag.end, engine::Vec2(100, 50));
    EXPECT_EQ(zigzag.duration, 1.5);
    EXPECT_EQ(zigzag.passes, 8) << "the default";
    EXPECT_EQ(script.events[2].passes, 3);
    const std::pair<int, bool> lineAndDesign[] = {{1, false}, {3, true}, {4, true}, {6, false}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(script.events[i].line, lineAndDesign[i].first) << i;
        EXPECT_EQ(script.events[i].designPoints, lineAndDesign[i].second) << i;
    }
}

// A gesture of n frames gives n + 2 actions: a down, n moves and an up at the last move's point.
// The 0.05 s circle has 3 moves and so 5 actions; the one-second circle has 60 and so 62.
TEST(RunnerScript, CirclesAndZigzagsMoveOnceAFrameThenLift)
{
    using Kind = FrameAction::Kind;
    const double kDegree = 3.14159265358979 / 180.0;
    struct Case {
        const char* line;
        std::size_t actions;
        std::vector<std::tuple<std::size_t, Kind, engine::Vec2>> expected; // by index among the actions
    };
    // Expected point for an angle on the circle of centre (100, 200) and radius 60 that both
    // circle cases use.
    auto onCircle = [&](double degrees) {
        return engine::Vec2(float(100 + 60 * std::cos(degrees * kDegree)), float(200 + 60 * std::sin(degrees * kDegree)));
    };
    const Case cases[] = {
        // down at the right, six degrees a frame counter-clockwise, up where the last move was
        {"0 circle 100 200 60 0.05",
         5,
         {{0, Kind::TouchDown, {160, 200}},
          {1, Kind::TouchMove, onCircle(6)},
          {3, Kind::TouchMove, onCircle(18)},
          {4, Kind::TouchUp, onCircle(18)}}},
        // a quarter turn in a quarter second goes up; a second is one whole turn
        {"0 circle 100 200 60 1", 62, {{15, Kind::TouchMove, {100, 260}}, {60, Kind::TouchMove, {160, 200}}}},
        // two sweeps over six moves: across to x1 in three, back in three, y rising all along
        {"0 zigzag 0 0 90 60 0.1 2",
         8,
         {{0, Kind::TouchDown, {0, 0}},
          {1, Kind::TouchMove, {30, 10}},
          {3, Kind::TouchMove, {90, 30}},
          {4, Kind::TouchMove, {60, 40}},
          {6, Kind::TouchMove, {0, 60}},
          {7, Kind::TouchUp, {0, 60}}}},
        // eight sweeps by default, from x1 to x0 as well; an odd count ends at x1
        {"0 zigzag 80 0 0 80 0.8",
         50,
         {{6, Kind::TouchMove, {0, 10}}, {12, Kind::TouchMove, {80, 20}}, {48, Kind::TouchMove, {80, 80}}}},
        {"0 zigzag 0 0 80 80 0.15 3", 11, {{9, Kind::TouchMove, {80, 80}}, {10, Kind::TouchUp, {80, 80}}}},
    };
    // A zigzag splits its moves evenly over its sweeps: 0.8 s is 48 moves, 6 for each of the eight
    // default sweeps, so x turns at moves 6, 12 and so on while y gains 80 / 48 a move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<FrameAction> actions = allActions(c.line);
        ASSERT_EQ(actions.size(), c.actions);
        for (std::size_t i = 0; i < actions.size(); ++i) {
            // These gestures start at frame 0 with one action a frame, so an index into the
            // actions is also a frame number.
            EXPECT_EQ(actions[i].frame, long(i)) << "one a frame";
            EXPECT_EQ(actions[i].id, 0);
        }
        for (const auto& [index, kind, point] : c.expected) {
            SCOPED_TRACE(index);
            EXPECT_EQ(actions[index].kind, kind);
            EXPECT_NEAR(actions[index].point.x, point.x, 1e-3);
            EXPECT_NEAR(actions[index].point.y, point.y, 1e-3);
        }
    }
}

// Actions must be produced on demand: 10000000 s at 60 frames a second is 600000000 moves, far too
// many to build up front. Reading stops after frame 61, so the test stays quick.
TEST(RunnerScript, ALongDragIsMadeAsItFallsDue)
{
    const runner::ParsedScript script = runner::parseScript("0 drag 0 0 600 600 10000000\n1 tap 5 5\n", "s");
    ASSERT_EQ(script.error, "");
    runner::FrameActions source(script.events);
    EXPECT_EQ(source.lastFrame(), 600000001L) << "its up";
    std::vector<FrameAction> due;
    for (long frame = 0; frame <= 61; ++frame)
        while (std::optional<FrameAction> action = source.next(frame)) due.push_back(*action);
    ASSERT_EQ(due.size(), 64u) << "down, 61 moves, the tap's down and up";
    EXPECT_EQ(due[1].kind, FrameAction::Kind::TouchMove);
    // The first of 600000000 equal steps over 600 points is 0.000001. The tight tolerance catches
    // a step that has been rounded to 0.
    EXPECT_NEAR(due[1].point.x, 1e-6, 1e-9);
    // At frame 60 the drag's move comes before the tap's down, as the events are written.
    EXPECT_EQ(due[60].kind, FrameAction::Kind::TouchMove);
    // Frames 0 to 59 give one action each, so frame 60 fills indexes 60 and 61, and frame 61 fills
    // 62 and 63.
    EXPECT_EQ(due[61].kind, FrameAction::Kind::TouchDown);
    EXPECT_EQ(due[61].point, engine::Vec2(5, 5));
    EXPECT_EQ(due[63].kind, FrameAction::Kind::TouchUp);
}

// A design point moves by the offset of the fit: 100 + 88 = 188 in x on 1136 x 640, and 100 + 40 =
// 140 in y on 1024 x 768. A screen point passes through unchanged. The fit is made anew for each
// frame size, before any point is converted.
TEST(RunnerWorldPoint, DesignPointsSitInTheCentredDesignAreaAtAnyFrame)
{
    struct Case {
        engine::Size frame;
        engine::Vec2 design; // where design point (100, 100) lands
    };
    const Case cases[] = {{{1136, 640}, {188, 100}}, {{1024, 768}, {100, 140}}, {{960, 640}, {100, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.width);
        engine::testing::HarnessOptions options;
        options.frameSize = c.frame;
        engine::testing::Harness harness(options);
        PKVisibleRect::setupVisibleRect(960, 640);
        FrameAction action;
        action.point = engine::Vec2(100, 100);
        EXPECT_EQ(runner::worldPointOf(action), engine::Vec2(100, 100)) << "a screen point";
        action.designPoint = true;
        const engine::Vec2 world = runner::worldPointOf(action);
        EXPECT_NEAR(world.x, c.design.x, 1e-3);
        EXPECT_NEAR(world.y, c.design.y, 1e-3);
    }
}

using RunnerSceneName = shell_test::ShellTest;

// A plain scene that wraps a layer takes the layer's class name, which tells more than
// engine::Scene. A transition is named itself, not by the scene it brings in, and an empty scene
// or null has a defined answer too.
TEST_F(RunnerSceneName, IsTheClassOfTheWrappedLayerOrOfTheSceneItself)
{
    engine::Scene* scene = shell_test::OtherScene::scene();
    EXPECT_EQ(runner::sceneClassName(scene), "shell_test::StandIn<5>");
    EXPECT_EQ(runner::sceneClassName(engine::TransitionFade::create(1, scene)), "engine::TransitionFade");
    EXPECT_EQ(runner::sceneClassName(engine::Scene::create()), "engine::Scene");
    EXPECT_EQ(runner::sceneClassName(nullptr), "");
}

using RunnerTyping = shell_test::ShellTest;

// Counts what an edit box reports.
struct ChangeCounter : engine::ui::EditBoxDelegate {
    void editBoxTextChanged(engine::ui::EditBox*, const std::string& text) override { changes.push_back(text); }
    // Holds each reported text in order, so one comparison checks both how often the box reported
    // and what.
    std::vector<std::string> changes;
};

// The boxes are added as hidden, disabled, shown, editing, so the first call has to pass over two
// unusable boxes, and the second has to prefer the one being edited over an earlier usable one.
TEST_F(RunnerTyping, TypesIntoTheBoxBeingEditedElseTheFirstShownAndEnabled)
{
    engine::Node* root = engine::Node::create();
    auto box = [root] {
        engine::ui::EditBox* made = engine::ui::EditBox::create({100, 30}, nullptr);
        made->setMaxLength(5);
        root->addChild(made);
        return made;
    };
    engine::ui::EditBox* hidden = box();
    hidden->setVisible(false);
    engine::ui::EditBox* disabled = box();
    disabled->setEnabled(false);
    engine::ui::EditBox* shown = box();
    engine::ui::EditBox* editing = box();
    ChangeCounter counter;
    shown->setDelegate(&counter);

    // A tree without a box and a null root both return false, so a caller can tell that nothing
    // was typed.
    EXPECT_FALSE(runner::typeIntoEditBox(engine::Node::create(), "1"));
    EXPECT_FALSE(runner::typeIntoEditBox(nullptr, "1"));
    // Six characters meet a limit of 5, and the cut text arrives as one change rather than one for
    // each character. The box is left in editing afterwards.
    ASSERT_TRUE(runner::typeIntoEditBox(root, "123456"));
    EXPECT_STREQ(shown->getText(), "12345") << "cut to the maximum length";
    EXPECT_TRUE(shown->isEditing());
    EXPECT_EQ(counter.changes, std::vector<std::string>{"12345"}) << "one change";
    EXPECT_STREQ(hidden->getText(), "");
    EXPECT_STREQ(disabled->getText(), "");

    // Editing has to end here first, or two boxes would be in editing and the choice would prove
    // nothing.
    shown->endEditing(false);
    editing->beginEditing();
    ASSERT_TRUE(runner::typeIntoEditBox(root, "9.5"));
    EXPECT_STREQ(editing->getText(), "9.5");
    EXPECT_STREQ(shown->getText(), "12345");
}

} // namespace
