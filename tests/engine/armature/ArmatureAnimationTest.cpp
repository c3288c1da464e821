// Movement timing and events at 1/60 s through the director's frames, looping, jumps, blending, speed, and the
// animation's life on and off stage.
#include "engine/armature/ArmatureFixture.h"

namespace {
using namespace engine;
using armaturetest::ArmatureTest;

// The final return covers a value outside the enumerators, so a log line would show "?" rather
// than the function ending without a result.
const char* typeName(MovementEventType type)
{
    switch (type) {
    case MovementEventType::START: return "START";
    case MovementEventType::COMPLETE: return "COMPLETE";
    case MovementEventType::LOOP_COMPLETE: return "LOOP_COMPLETE";
    }
    return "?";
}

// Shared set-up for the tests below: a hero whose callbacks write to `log`, and run(), which
// drives the director one frame at a time. Expected lines are built from the frame counter, so
// they hold wherever the counter stood when play was called.
class AnimationTest : public ArmatureTest {
protected:
    void SetUp() override
    {
        ArmatureTest::SetUp();
        hero = makeHero();
        ASSERT_NE(hero, nullptr);
        record(hero);
    }
    // Logs "<frame> <TYPE> <movement>" and "<frame> event <name> <bone> <origin>/<current>".
    void record(Armature* armature)
    {
        // Setting a callback replaces the one before, which is how some tests swap in their own or
        // turn frame events off with nullptr. The lambdas capture `this`, so they write into the
        // fixture's log whichever armature is passed.
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                log.push_back(std::to_string(frames) + " " + typeName(type) + " " + id);
            });
        armature->getAnimation()->setFrameEventCallFunc(
            [this](Bone* bone, const std::string& event, int origin, int current) {
                log.push_back(std::to_string(frames) + " event " + event + " " + bone->getName() + " " +
                              std::to_string(origin) + "/" + std::to_string(current));
            });
    }
    // Runs frames; the frame being run counts as `frames` inside the callbacks.
    void run(int n)
    {
        for (int i = 0; i < n; ++i) {
            // Counted up before the loop runs, so a callback fired in the first frame after
            // `played` logs played + 1.
            ++frames;
            Director::getInstance()->mainLoop(1.0f / 60);
        }
    }
    float x(const char* bone) { return hero->getBone(bone)->getWorldInfo().x; }

    Armature* hero = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimationTest, OnceEmitsStartOnTheFirstUpdateAndCompleteOnTheUpdateReachingTheEnd)
{
    hero->getAnimation()->play("once");
    EXPECT_TRUE(log.empty()) << "nothing is emitted inside play";
    // Read after play and before run, so update k of the movement is frame played + k.
    const int played = frames;
    // The movement is 4 frames long. Two updates beyond the end show that nothing follows
    // COMPLETE.
    run(6);
    const std::string f1 = std::to_string(played + 1), f2 = std::to_string(played + 2), f4 = std::to_string(played + 4);
    // In "0/1" the first number is the keyframe that holds the event and the second the frame
    // reached: the first update already stands at frame 1 when it passes the keyframe at 0. At
    // update 4 the frame event comes before COMPLETE.
    EXPECT_EQ(log, (std::vector<std::string>{f1 + " START once", f1 + " event begin arm 0/1", f2 + " event mid arm 2/2",
                                             f4 + " event end arm 4/4", f4 + " COMPLETE once"}));
    EXPECT_TRUE(hero->getAnimation()->isComplete());
    EXPECT_FALSE(hero->getAnimation()->isPlaying());
    EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 4);
}

// Updates after play at which each movement event comes, for the loop and speed arguments.
TEST_F(AnimationTest, LoopingAndSpeedDecideWhenEventsCome)
{
    struct Case {
        const char* movement;
        int loop;
        float speed;
        std::vector<std::string> expected; // "<update> <TYPE>"
    };
    // A loop argument of -1 takes the movement's own setting, 0 plays it once and 1 makes it loop.
    // Speed divides the length: "once" has 4 frames, so at speed 2 it completes on update 2, and
    // "loop" has 3, so at 1.5 it comes round every 2 updates.
    const std::vector<Case> cases = {
        {"loop", -1, 1.0f, {"1 START", "3 LOOP_COMPLETE", "6 LOOP_COMPLETE", "9 LOOP_COMPLETE"}},
        {"loop", 0, 1.0f, {"1 START", "3 COMPLETE"}},
        {"once", 1, 1.0f, {"1 START", "4 LOOP_COMPLETE", "8 LOOP_COMPLETE"}},
        {"once", -1, 2.0f, {"1 START", "2 COMPLETE"}},
        {"loop", -1, 1.5f, {"1 START", "2 LOOP_COMPLETE", "4 LOOP_COMPLETE", "6 LOOP_COMPLETE", "8 LOOP_COMPLETE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " loop " + std::to_string(c.loop) + " speed " + std::to_string(c.speed));
        std::vector<std::string> got;
        hero->getAnimation()->setFrameEventCallFunc(nullptr);
        // Captured by reference and then used as the loop counter below, so the callback sees the
        // number of the update in progress, counted afresh for each case.
        int update = 0;
        hero->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& id) {
            EXPECT_EQ(id, c.movement);
            got.push_back(std::to_string(update) + " " + typeName(type));
        });
        hero->getAnimation()->setSpeedScale(c.speed);
        // The cases share one hero, so each play also has to start over from whatever the case
        // before left running.
        hero->getAnimation()->play(c.movement, -1, c.loop);
        for (update = 1; update <= 9; ++update) run(1);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(AnimationTest, LoopingMovementRepeatsItsFrameEventsAndNeverCompletes)
{
    hero->getAnimation()->play("loop");
    const int played = frames;
    // Seven updates are two full rounds of 3 and one more. On a wrap the keyframe at 0 is reported
    // as 0/0, since the position is back at the start, while the first round reports 0/1.
    run(7);
    auto at = [&](int update) { return std::to_string(played + update); };
    EXPECT_EQ(log, (std::vector<std::string>{at(1) + " START loop", at(1) + " event tick body 0/1",
                                             at(3) + " LOOP_COMPLETE loop", at(3) + " event tick body 0/0",
                                             at(6) + " LOOP_COMPLETE loop", at(6) + " event tick body 0/0"}));
    EXPECT_FALSE(hero->getAnimation()->isComplete());
    EXPECT_TRUE(hero->getAnimation()->isPlaying());
    EXPECT_FLOAT_EQ(x("body"), 100.0f + 10.0f); // frame 1 of the third loop: 30 / 3
}

TEST_F(AnimationTest, FileFrameRateSetsThePace)
{
    // At 30 frames a second a file frame lasts two updates of 1/60 s, so a duration of 3 completes
    // on update 6.
    ASSERT_TRUE(manager()->addArmatureFileInfo(writeFile("slow.ExportJson", R"({"frameRate": 30, "armatures": [
        {"name": "slow", "bones": [{"name": "b"}], "movements": [{"name": "m", "duration": 3}]}]})")));
    Armature* slow = Armature::create("slow");
    scene()->addChild(slow);
    record(slow);
    slow->getAnimation()->play("m");
    const int played = frames;
    run(6);
    EXPECT_EQ(log, (std::vector<std::string>{std::to_string(played + 1) + " START m",
                                             std::to_string(played + 6) + " COMPLETE m"}));
}

TEST_F(AnimationTest, GotoAndPauseShowsTheClampedFrameAndEmitsNothing)
{
    ArmatureAnimation* animation = hero->getAnimation();
    animation->play("once");
    // "once" ends at frame 4, so 99 is clamped to 4, and further down -3 is clamped to 0. The pose
    // is applied inside the call, without waiting for an update.
    animation->gotoAndPause(99);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 4);
    EXPECT_EQ(hero->getBone("arm")->getDisplayIndex(), 1) << "the switch of frame 2 applies at once";
    EXPECT_FLOAT_EQ(hero->getBone("arm")->getTweenData().x, 8.0f);
    run(5);
    EXPECT_TRUE(log.empty());
    // Paused on the last frame is not the same as complete: only running to the end sets
    // isComplete.
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FALSE(animation->isComplete());

    animation->gotoAndPause(-3);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 0);
    EXPECT_FLOAT_EQ(hero->getBone("arm")->getTweenData().x, 0.0f);
    run(2);
    EXPECT_TRUE(log.empty());

    // Starting from frame 3, one update reaches frame 4. The "mid" event of frame 2 lies before
    // the start and is not reported.
    animation->gotoAndPlay(3);
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{std::to_string(frames) + " START once",
                                             std::to_string(frames) + " event end arm 4/4",
                                             std::to_string(frames) + " COMPLETE once"}))
        << "START was still due: the movement had not run yet";
}

TEST_F(AnimationTest, PauseStopAndResume)
{
    ArmatureAnimation* animation = hero->getAnimation();
    animation->play("loop");
    run(1);
    animation->pause();
    // Paused updates don't count: the index is still 1 after five of them, and the first update
    // after resume moves it to 2.
    run(5);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 1);
    EXPECT_TRUE(animation->isPause());
    animation->resume();
    run(1);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 2);
    animation->stop();
    // Cleared after stop, so the check for an empty log covers only the updates that follow.
    log.clear();
    run(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(animation->getCurrentFrameIndex(), 2);
    EXPECT_FLOAT_EQ(x("body"), 120.0f) << "a stopped movement keeps its pose";
    EXPECT_EQ(animation->getCurrentMovementID(), "loop");
}

TEST_F(AnimationTest, BlendTweensFromTheShownPoseToTheFirstFrame)
{
    ArmatureAnimation* animation = hero->getAnimation();
    animation->play("once");
    // Gives the blend a pose to start from that differs from rest; without the arm at 8 the tween
    // back to 0 would not show.
    run(2); // arm x at frame 2: 8
    ASSERT_FLOAT_EQ(hero->getBone("arm")->getTweenData().x, 8.0f);
    log.clear();

    animation->play("blended"); // blend 4 frames from the data
    const int played = frames;
    std::vector<float> body, arm;
    for (int i = 0; i < 7; ++i) {
        run(1);
        body.push_back(hero->getBone("body")->getTweenData().x);
        arm.push_back(hero->getBone("arm")->getTweenData().x);
    }
    // The body goes from 0 to 40 in four equal steps of 10 and the arm from 8 to 0 in steps of 2.
    // START comes on the first blend update, and COMPLETE on update 6, after 4 updates of blend
    // and 2 of the movement itself.
    EXPECT_EQ(body, (std::vector<float>{10, 20, 30, 40, 40, 40, 40}));
    EXPECT_EQ(arm, (std::vector<float>{6, 4, 2, 0, 0, 0, 0})) << "bones outside the movement blend to rest";
    EXPECT_EQ(log, (std::vector<std::string>{std::to_string(played + 1) + " START blended",
                                             std::to_string(played + 6) + " COMPLETE blended"}));

    log.clear();
    // An explicit 0 overrides the blend length in the data, so COMPLETE comes after the movement's
    // 2 frames alone.
    animation->play("blended", 0); // no blend
    run(2);
    EXPECT_EQ(log.back(), std::to_string(frames) + " COMPLETE blended");
}

TEST_F(AnimationTest, MovementsChainFromTheCompleteEvent)
{
    // play is called from inside the COMPLETE callback. The new movement does not use up the
    // update that is ending: its START comes on update 5, and its 3 frames, updates 5 to 7, end in
    // LOOP_COMPLETE.
    hero->getAnimation()->setMovementEventCallFunc([this](Armature* armature, MovementEventType type,
                                                          const std::string& id) {
        log.push_back(std::to_string(frames) + " " + typeName(type) + " " + id);
        if (type == MovementEventType::COMPLETE && id == "once") armature->getAnimation()->play("loop", -1, 1);
    });
    hero->getAnimation()->setFrameEventCallFunc(nullptr);
    hero->getAnimation()->play("once");
    const int played = frames;
    run(7);
    auto at = [&](int update) { return std::to_string(played + update); };
    EXPECT_EQ(log, (std::vector<std::string>{at(1) + " START once", at(4) + " COMPLETE once", at(5) + " START loop",
                                             at(7) + " LOOP_COMPLETE loop"}));
}

TEST_F(AnimationTest, RemovingTheArmatureFromItsOwnCallbackIsSafe)
{
    // The armature leaves its parent while its own animation is still inside the update that made
    // this call, so that update must not rely on the parent's reference.
    hero->getAnimation()->setMovementEventCallFunc([](Armature* armature, MovementEventType type, const std::string&) {
        if (type == MovementEventType::COMPLETE) armature->removeFromParent();
    });
    hero->getAnimation()->play("once");
    // Runs two updates past the COMPLETE of update 4, so later frames are covered too.
    run(6);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(AnimationTest, NothingAdvancesOffStage)
{
    Armature* offstage = Armature::create("hero");
    // Nothing else holds the armature while it has no parent, and the frames run below would free
    // it. The release at the end balances this.
    offstage->retain();
    record(offstage);
    offstage->getAnimation()->play("once");
    run(3);
    EXPECT_TRUE(log.empty());
    scene()->addChild(offstage);
    run(1);
    EXPECT_EQ(log.front(), std::to_string(frames) + " START once");
    offstage->removeFromParent();
    run(3);
    // Still at the one frame it played on stage: the three updates after the removal did not move
    // it.
    EXPECT_EQ(offstage->getAnimation()->getCurrentFrameIndex(), 1);
    scene()->addChild(offstage);
    run(1);
    EXPECT_EQ(offstage->getAnimation()->getCurrentFrameIndex(), 2) << "updates again once back on stage";
    offstage->release();
}

TEST_F(AnimationTest, UnknownMovementsAreRefusedWithOneLine)
{
    hero->getAnimation()->play("loop");
    testing_support::LogCapture capture;
    hero->getAnimation()->play("fly");
    // There are 4 movements, so valid indices are 0 to 3; 4 is the first past the end and -1 the
    // first below.
    hero->getAnimation()->playWithIndex(4);
    hero->getAnimation()->playWithIndex(-1);
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.count("fly"), 1);
    // A refused play leaves the current movement in place.
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "loop");
    EXPECT_EQ(hero->getAnimation()->getMovementCount(), 4u);

    hero->getAnimation()->playWithIndex(2, 0, 0);
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "blended");
}

TEST_F(AnimationTest, KeyframeAlphaFadesTheDisplayUnderTheArmaturesOpacity)
{
    Node* display = Node::create();
    // A plain node in place of the sprite, so the test can read the opacity that reaches the
    // display.
    hero->getBone("body")->addDisplay(display, 0);
    hero->setOpacity(128);
    hero->getAnimation()->play("fade");
    run(1);
    // Armature opacity 128 times keyframe alpha 153 over 255 is 76.8, cut to 76. The next frame's
    // alpha of 51 gives 25.6, cut to 25.
    EXPECT_EQ(display->getDisplayedOpacity(), static_cast<int>(128 * 153.0f / 255.0f));
    run(1);
    EXPECT_EQ(display->getDisplayedOpacity(), 128 * 51 / 255);
    display->setOpacity(128); // its own opacity still goes under the bone's
    run(1);
    // Three factors now: the 25 from armature and keyframe, times the display's own 128 over 255,
    // is 12.5, cut to 12. The integer division inside the brackets has to stay, as each level
    // truncates before the next.
    EXPECT_EQ(display->getDisplayedOpacity(), 128 * (128 * 51 / 255) / 255);
}

} // namespace
