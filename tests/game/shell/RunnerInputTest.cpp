#include <gtest/gtest.h>

#include "RunnerOptions.h"
#include "RunnerScript.h"
#include "SceneName.h"
#include "ShellFixture.h"
#include "engine/2d/TransitionFade.h"

namespace {

using runner::FrameAction;
using runner::ScriptEvent;

runner::ParsedOptions parse(std::vector<std::string> arguments)
{
    return runner::parseRunnerOptions(arguments, "/pack");
}

TEST(RunnerOptions, DefaultsAndEveryOption)
{
    const runner::ParsedOptions defaults = parse({});
    ASSERT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.options.assets, "/pack");
    EXPECT_EQ(defaults.options.data, "pizza-data");
    EXPECT_EQ(defaults.options.frame.width, 1136.0f);
    EXPECT_EQ(defaults.options.frame.height, 640.0f);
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
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.shots, "out");
    EXPECT_EQ(o.shotEvery, 0.5);
    EXPECT_FALSE(o.grantPermissions);
    EXPECT_TRUE(parse({"--help"}).options.help);
}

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
        {{"--permission", "maybe"}, "bad value for --permission: \"maybe\""},
        {{"--data", ""}, "bad value for --data: \"\""},
        {{"--shot-every", "1"}, "--shot-every needs --shots"},
    };
    for (const auto& [arguments, error] : cases) EXPECT_EQ(parse(arguments).error, error);
}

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
5 quit
)",
                                                            "play.script");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.events.size(), 10u);
    using Verb = ScriptEvent::Verb;
    const Verb order[] = {Verb::Down, Verb::Move, Verb::Up,         Verb::Drag,       Verb::KeyBack,
                          Verb::Tap,  Verb::Background, Verb::Foreground, Verb::Shot, Verb::Quit};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(script.events[i].verb, order[i]) << i;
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
}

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
        {"1 quit now", "s:2: quit takes nothing"},
        {"1 jump 2", "s:2: unknown verb \"jump\""},
        {"soon tap 1 2", "s:2: the time \"soon\" is not a number of seconds"},
        {"-1 tap 1 2", "s:2: the time \"-1\" is not a number of seconds"},
        {"inf tap 1 2", "s:2: the time \"inf\" is not a number of seconds"},
        {"1", "s:2: no verb after the time"},
    };
    for (const auto& [line, error] : cases) {
        const runner::ParsedScript script = runner::parseScript("0 tap 1 1\n" + line + "\n2 quit\n", "s");
        EXPECT_EQ(script.error, error) << line;
        EXPECT_TRUE(script.events.empty()) << "nothing runs";
    }
}

TEST(RunnerScript, EventsBecomeFrameActions)
{
    const runner::ParsedScript script =
        runner::parseScript("0.5 tap 1 2\n1 drag 0 0 30 60 0.05\n1.01 key back\n2 shot a.png\n", "s");
    ASSERT_EQ(script.error, "");
    const std::vector<FrameAction> actions = runner::framesOf(script.events);
    using Kind = FrameAction::Kind;
    const std::vector<std::tuple<long, Kind, engine::Vec2>> expected = {
        {30, Kind::TouchDown, {1, 2}}, {31, Kind::TouchUp, {1, 2}},
        {60, Kind::TouchDown, {0, 0}}, {61, Kind::TouchMove, {10, 20}},
        {61, Kind::KeyDown, {}},       {62, Kind::TouchMove, {20, 40}},
        {62, Kind::KeyUp, {}},         {63, Kind::TouchMove, {30, 60}},
        {64, Kind::TouchUp, {30, 60}}, {120, Kind::Shot, {}},
    };
    ASSERT_EQ(actions.size(), expected.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i].frame, std::get<0>(expected[i]));
        EXPECT_EQ(actions[i].kind, std::get<1>(expected[i]));
        EXPECT_NEAR(actions[i].point.x, std::get<2>(expected[i]).x, 1e-4);
        EXPECT_NEAR(actions[i].point.y, std::get<2>(expected[i]).y, 1e-4);
    }
    EXPECT_EQ(actions.back().file, "a.png");
}

using RunnerSceneName = shell_test::ShellTest;

TEST_F(RunnerSceneName, IsTheClassOfTheWrappedLayerOrOfTheSceneItself)
{
    engine::Scene* scene = shell_test::OtherScene::scene();
    EXPECT_EQ(runner::sceneClassName(scene), "shell_test::StandIn<5>");
    EXPECT_EQ(runner::sceneClassName(engine::TransitionFade::create(1, scene)), "engine::TransitionFade");
    EXPECT_EQ(runner::sceneClassName(engine::Scene::create()), "engine::Scene");
    EXPECT_EQ(runner::sceneClassName(nullptr), "");
}

} // namespace
