// Timelines of layout files: key frames at given times, playing once, looping, pausing, binding nodes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/2d/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/layouts/LayoutTestSupport.h"

namespace {
using namespace engine;
using engine::ui::ActionTimeline;
using engine::ui::LayoutReader;
using layout_test::LayoutScene;

// car: position 0,0 -> 90,30 over frames 0..30, holds there until 45, then 100,100; scale 1 -> 2,3 over
// 0..60; rotation 0 -> 100 over 10..20 easing quadIn. logo: opacity 0 -> 255 over 0..30; hidden until 15;
// red.png, from frame 40 the sprite frame logo.png. lid (tag 8, inside box): x 5 -> 65 over 0..60.
const char* kSign = R"({
  "root": {"name": "LogoNode", "children": [
    {"name": "car"},
    {"kind": "sprite", "name": "logo", "picture": "red.png"},
    {"name": "box", "children": [{"name": "lid", "tag": 8}]}
  ]},
  "timeline": {
    "animations": [{"name": "all", "start": 0, "end": 60}, {"name": "in", "start": 0, "end": 30},
                   {"name": "out", "start": 30, "end": 60}],
    "nodes": [
      {"name": "car",
       "position": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [90, 30], "tween": false},
                    {"frame": 45, "value": [100, 100]}],
       "scale": [{"frame": 0, "value": [1, 1]}, {"frame": 60, "value": [2, 3]}],
       "rotation": [{"frame": 10, "value": 0, "easing": "quadIn"}, {"frame": 20, "value": 100}]},
      {"name": "logo",
       "opacity": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}],
       "visible": [{"frame": 15, "value": true}, {"frame": 0, "value": false}],
       "picture": [{"frame": 0, "value": "red.png"}, {"frame": 40, "value": {"spriteFrame": "logo.png"}}]},
      {"tag": 8, "position": [{"frame": 0, "value": [5, 5]}, {"frame": 60, "value": [65, 5]}]}
    ]
  }
})";

// Each test starts with the LogoNode tree in a scene and its timeline loaded but not yet attached.
// runAction binds the tracks to nodes below the node it runs on; play or one of the goto calls
// then sets the poses.
class ActionTimelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two pictures differ in size, 40x20 against 30x15, so the sprite's content size tells
        // which one is showing. Both must exist before the layout that names them is loaded.
        s.writePicture("red.png", 40, 20, Color4B(255, 0, 0, 255));
        s.addFrame("logo.png", 30, 15, Color4B(0, 255, 0, 255));
        s.write("LogoNode.csb", kSign);
        root = LayoutReader::createNode("LogoNode.csb");
        ASSERT_NE(root, nullptr);
        LayoutReader::doLayout(root);
        s.scene->addChild(root);
        timeline = LayoutReader::createTimeline("LogoNode.csb");
        ASSERT_NE(timeline, nullptr);
        car = root->getChildByName("car");
        logo = root->getChildByName<Sprite*>("logo");
        lid = root->findDescendantByName("lid");
        // Drops whatever loading has logged, so a test sees the lines its own steps cause.
        s.harness.clearLog();
    }

    // The poses that differ between frames, as text.
    std::string pose() const
    {
        char text[200];
        // %g keeps six significant digits, so a scale of 1 + 1/60 prints as 1.01667. Rotation is
        // rounded to hundredths first, so small float errors from easing do not change the text.
        std::snprintf(text, sizeof text, "car %g,%g x%g,%g r%g | logo %d %s %gx%g | lid %g", car->getPositionX(),
                      car->getPositionY(), car->getScaleX(), car->getScaleY(), std::round(car->getRotation() * 100) / 100,
                      logo->getOpacity(), logo->isVisible() ? "shown" : "hidden", logo->getContentSize().width,
                      logo->getContentSize().height, lid->getPositionX());
        return text;
    }

    LayoutScene s;
    Node* root = nullptr;
    ActionTimeline* timeline = nullptr;
    Node* car = nullptr;
    Sprite* logo = nullptr;
    Node* lid = nullptr;
};

TEST_F(ActionTimelineTest, KeyFramesPlaceTheNodesAtTheirTimes)
{
    EXPECT_EQ(timeline->getDuration(), 60);
    // kSign names no frame rate, so this is the default. It equals the harness's 60 steps a
    // second, which makes one step one timeline frame in most tests here.
    EXPECT_FLOAT_EQ(timeline->getFrameRate(), 60.0f);
    ASSERT_TRUE(timeline->hasAnimationInfo("all"));
    EXPECT_EQ(timeline->getAnimationInfo("out")->startIndex, 30);
    EXPECT_EQ(timeline->getAnimationInfo("out")->endIndex, 60);
    // An unknown name gives null, so callers have to check before reading the range.
    EXPECT_EQ(timeline->getAnimationInfo("nope"), nullptr);

    root->runAction(timeline);
    timeline->play("all", false);
    // Frame 1 worked through: the car moves 90/30 = 3 and 30/30 = 1, its scale is 1 + 1/60 and 1 +
    // 2/60, the logo's opacity of 255/30 = 8.5 rounds up to 9, and the lid goes from 5 to 6.
    // Rotation stays 0 until its first key at frame 10 and holds 100 after its last at 20.
    const struct {
        int frame;
        const char* pose;
    } table[] = {
        // Played in this frame: the start frame shows at once; each update is one frame at 60 per second.
        {0, "car 0,0 x1,1 r0 | logo 0 hidden 40x20 | lid 5"},
        {1, "car 3,1 x1.01667,1.03333 r0 | logo 9 hidden 40x20 | lid 6"},
        {15, "car 45,15 x1.25,1.5 r25 | logo 128 shown 40x20 | lid 20"},  // quadIn halfway: a quarter
        {20, "car 60,20 x1.33333,1.66667 r100 | logo 170 shown 40x20 | lid 25"},
        {30, "car 90,30 x1.5,2 r100 | logo 255 shown 40x20 | lid 35"},
        {44, "car 90,30 x1.73333,2.46667 r100 | logo 255 shown 30x15 | lid 49"}, // held; frame picture from 40
        {45, "car 100,100 x1.75,2.5 r100 | logo 255 shown 30x15 | lid 50"},
        {60, "car 100,100 x2,3 r100 | logo 255 shown 30x15 | lid 65"},
    };
    int at = 0;
    for (const auto& row : table) {
        // Rows give absolute frames, so each step covers the difference from the row before. For
        // the first row that is 0 steps, which checks the pose play() set by itself.
        s.harness.step(row.frame - at);
        at = row.frame;
        SCOPED_TRACE("frame " + std::to_string(row.frame));
        EXPECT_EQ(timeline->getCurrentFrame(), row.frame);
        // The logo's visible keys stand in kSign with frame 15 before frame 0. Hidden at frame 1
        // and shown at 15 means they are applied by frame, not in file order.
        EXPECT_EQ(pose(), row.pose);
    }
    EXPECT_EQ(s.harness.logLines(), std::vector<std::string>{});
}

TEST_F(ActionTimelineTest, PlayingOnceEndsOnTheLastFrameAndStops)
{
    root->runAction(timeline);
    int ends = 0;
    timeline->setLastFrameCallFunc([&] { ++ends; });
    timeline->play("in", false);
    // The stretch runs from 0 to 30, so 29 steps stop one frame short of the end, and neither the
    // stop nor the callback may have happened yet.
    s.harness.step(29);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(ends, 0);
    s.harness.step();
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    // The last frame is applied before the timeline stops, so the car rests exactly on its key and
    // not a frame behind.
    EXPECT_EQ(car->getPosition(), Vec2(90, 30));

    // Stopped: the nodes are the game's again, and the timeline stays on its node doing nothing.
    car->setPosition(7, 7);
    s.harness.step(20);
    EXPECT_EQ(car->getPosition(), Vec2(7, 7));
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(ends, 1);
    // Stopping does not end the action. It stays attached, so a later play() needs no second
    // runAction.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimelineTest, LoopingRepeatsFromTheStartAndReportsEveryLoop)
{
    root->runAction(timeline);
    std::vector<int> ends;
    // Records the frame the callback sees, which tells whether it runs before or after the jump
    // back to the start.
    timeline->setLastFrameCallFunc([&] { ends.push_back(timeline->getCurrentFrame()); });
    timeline->play("in", true);
    s.harness.step(30); // frame 30 is the next loop's frame 0
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_TRUE(timeline->isLooping());
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    EXPECT_EQ(car->getPosition(), Vec2(0, 0));
    s.harness.step(15);
    // Half way through the second loop: 15/30 of (90, 30).
    EXPECT_EQ(car->getPosition(), Vec2(45, 15));
    s.harness.step(45);
    // 30 + 15 + 45 = 90 steps make three loops of 30. Each entry is 0 because the timeline has
    // already wrapped when the callback runs.
    EXPECT_EQ(ends, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(timeline->getCurrentFrame(), 0);

    // A loop of a stretch that does not start at 0 comes back to its own start.
    timeline->gotoFrameAndPlay(30, 60, true);
    s.harness.step(40);
    // 30 + 40 = 70 is past the end at 60; taking off the loop length of 30 gives 40. The car's key
    // at 30 is not tweened, so it still stands at (90, 30).
    EXPECT_EQ(timeline->getCurrentFrame(), 40);
    EXPECT_EQ(car->getPosition(), Vec2(90, 30));
}

TEST_F(ActionTimelineTest, TheCallbackMayPlayTheNextStretch)
{
    root->runAction(timeline);
    std::vector<std::string> ends;
    timeline->setLastFrameCallFunc([&] {
        ends.push_back(std::to_string(timeline->getCurrentFrame()));
        // The check for 30 keeps the callback from starting "out" again when that stretch ends at
        // 60.
        if (timeline->getCurrentFrame() == 30) timeline->play("out", false);
    });
    timeline->play("in", false);
    s.harness.step(30);
    // The play started inside the callback has to survive the end of the one that called it, so
    // the timeline must not mark itself stopped after the callback returns.
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getStartFrame(), 30);
    s.harness.step(30);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(ends, (std::vector<std::string>{"30", "60"}));
    EXPECT_EQ(pose(), "car 100,100 x2,3 r100 | logo 255 shown 30x15 | lid 65");
}

TEST_F(ActionTimelineTest, GotoFramesClampAndPause)
{
    root->runAction(timeline);
    // The pose changes during the call itself, with no step in between. Steps afterwards leave the
    // frame where it is.
    timeline->gotoFrameAndPause(45);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(pose(), "car 100,100 x1.75,2.5 r100 | logo 255 shown 30x15 | lid 50");
    s.harness.step(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 45);
    timeline->gotoFrameAndPause(10);
    EXPECT_EQ(logo->getContentSize(), Size(40, 20)); // the earlier picture comes back
    // A frame past the end is clamped to the duration, 60.
    timeline->gotoFrameAndPause(1000);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);

    // The start of -5 is clamped to 0, so the stretch is 20 frames long. The 25 steps overshoot
    // it, and the timeline stays on 20.
    timeline->gotoFrameAndPlay(-5, 20, false);
    EXPECT_EQ(timeline->getStartFrame(), 0);
    s.harness.step(25);
    EXPECT_EQ(timeline->getCurrentFrame(), 20);
    EXPECT_FALSE(timeline->isPlaying());
    timeline->gotoFrameAndPlay(50, false); // to the end of the timeline
    EXPECT_EQ(timeline->getEndFrame(), 60);
    // From 50 the end is 10 frames away, so these steps land exactly on 60, where the lid's x has
    // its last key.
    s.harness.step(10);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(lid->getPositionX(), 65.0f);
}

TEST_F(ActionTimelineTest, PlayedBeforeItRunsItShowsTheStartWhenItStarts)
{
    car->setPosition(500, 500);
    // Playing before runAction has no nodes to move yet. The request is remembered, and the start
    // frame is applied as soon as the timeline is attached.
    timeline->play("out", false);
    EXPECT_EQ(car->getPosition(), Vec2(500, 500)); // no nodes yet
    root->runAction(timeline);
    EXPECT_EQ(car->getPosition(), Vec2(90, 30));
    // 15 frames on from 30 is frame 45, the key at which the car jumps to (100, 100).
    s.harness.step(15);
    EXPECT_EQ(car->getPosition(), Vec2(100, 100));

    // Running without playing changes nothing.
    Node* other = LayoutReader::createNode("LogoNode.csb");
    ASSERT_NE(other, nullptr);
    s.scene->addChild(other);
    other->getChildByName("car")->setPosition(1, 2);
    // The original is in the middle of its stretch at this point; the copy takes over the tracks
    // but not the playing state.
    ActionTimeline* copy = timeline->clone();
    EXPECT_FALSE(copy->isPlaying());
    other->runAction(copy);
    s.harness.step(10);
    EXPECT_EQ(other->getChildByName("car")->getPosition(), Vec2(1, 2));
    copy->play("all", false); // drives its own tree only
    s.harness.step(60);
    EXPECT_EQ(other->getChildByName("car")->getPosition(), Vec2(100, 100));
    // The original car keeps the place its own timeline left it in.
    EXPECT_EQ(car->getPosition(), Vec2(100, 100));
    EXPECT_EQ(other->findDescendantByName("lid")->getPositionX(), 65.0f);
}

TEST_F(ActionTimelineTest, FrameRateSetsTheSpeed)
{
    // The track names the root itself, so binding has to consider the node the timeline runs on as
    // well as its children.
    s.write("slow.csb", R"({"root": {"name": "slow"}, "timeline": {"frameRate": 30,
        "nodes": [{"name": "slow", "rotation": [{"frame": 0, "value": 0}, {"frame": 30, "value": 90}]}]}})");
    Node* slow = LayoutReader::createNode("slow.csb");
    ASSERT_NE(slow, nullptr);
    s.scene->addChild(slow);
    ActionTimeline* t = LayoutReader::createTimeline("slow.csb");
    ASSERT_NE(t, nullptr);
    slow->runAction(t); // the node itself is found by its name
    t->gotoFrameAndPlay(0, false);
    s.harness.step(30); // half a second: 15 frames
    EXPECT_EQ(t->getCurrentFrame(), 15);
    // 15 of 30 frames is half the way to 90 degrees.
    EXPECT_FLOAT_EQ(slow->getRotation(), 45.0f);
    // Another 30 steps bring the timeline to frame 30, its last key, so it ends here after a full
    // second.
    s.harness.step(30);
    EXPECT_FALSE(t->isPlaying());
    EXPECT_FLOAT_EQ(slow->getRotation(), 90.0f);
}

TEST_F(ActionTimelineTest, MissingNodesAndNamesAreLoggedAndSkipped)
{
    // Two tracks name nodes that do not exist, the third gives a picture to a node that cannot
    // show one, and the last is valid, to show that a failed track does not stop those after it.
    s.write("ghost.csb", R"({"root": {"children": [{"name": "plain"}, {"name": "there"}]}, "timeline": {"nodes": [
        {"name": "ghost", "position": [{"frame": 0, "value": [1, 1]}]},
        {"tag": 42, "position": [{"frame": 0, "value": [1, 1]}]},
        {"name": "plain", "picture": [{"frame": 0, "value": "red.png"}], "opacity": [{"frame": 0, "value": 10}]},
        {"name": "there", "position": [{"frame": 0, "value": [3, 4]}]}]}})");
    Node* tree = LayoutReader::createNode("ghost.csb");
    ASSERT_NE(tree, nullptr);
    s.scene->addChild(tree);
    ActionTimeline* t = LayoutReader::createTimeline("ghost.csb");
    ASSERT_NE(t, nullptr);
    // Binding happens inside this call, so the three messages are there before any frame has been
    // stepped.
    tree->runAction(t);
    EXPECT_EQ(s.harness.logLines(),
              (std::vector<std::string>{
                  "Timeline of 'ghost.csb': no node 'ghost' under the node it runs on",
                  "Timeline of 'ghost.csb': no node tag 42 under the node it runs on",
                  "Timeline of 'ghost.csb': node 'plain' shows no picture; its picture track is skipped"}));
    s.harness.clearLog();
    // The layout defines no animations, so even this name is unknown. The request is logged and
    // nothing starts.
    t->play("all", false);
    EXPECT_EQ(s.harness.logLines(),
              std::vector<std::string>{"Timeline of 'ghost.csb': no animation named 'all'"});
    EXPECT_FALSE(t->isPlaying());
    t->gotoFrameAndPlay(0, false); // a timeline of no length ends at the first update
    s.harness.step();
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(tree->getChildByName("there")->getPosition(), Vec2(3, 4));
    // Skipping is per track: this node lost its picture track, yet its opacity track still
    // applies.
    EXPECT_EQ(tree->getChildByName("plain")->getOpacity(), 10);
}

} // namespace
