// Description files: what they define, their defaults, malformed and missing files, and the data manager's
// registration, idempotence and removal.
#include "engine/armature/ArmatureFixture.h"

namespace {
using namespace engine;
using armaturetest::ArmatureTest;

using ArmatureFileTest = ArmatureTest;

TEST_F(ArmatureFileTest, DefinesArmaturesAndMovementsWithTheirDefaults)
{
    // The description and its sheet go into one folder, as the sheet is looked up beside the file
    // that lists it.
    armaturetest::writeHeroFiles(dir.path() + "hero/");
    ASSERT_TRUE(manager()->addArmatureFileInfo("hero/hero.ExportJson"));
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("arm_up.png"), nullptr)
        << "the sheet the file lists, beside it";
    auto armature = manager()->getArmatureData("hero");
    ASSERT_NE(armature, nullptr);
    ASSERT_EQ(armature->bones.size(), 3u);
    const BoneData* arm = armature->getBoneData("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->parentName, "body");
    EXPECT_EQ(arm->zOrder, 2);
    EXPECT_EQ(arm->rest.x, 20.0f);
    // A turn is kept as two skews in radians with opposite signs: 90 degrees becomes +π/2 in skewX
    // and -π/2 in skewY.
    EXPECT_FLOAT_EQ(arm->rest.skewX, degreesToRadians(90.0f));
    EXPECT_FLOAT_EQ(arm->rest.skewY, -degreesToRadians(90.0f));
    EXPECT_EQ(arm->rest.scaleX, 1.0f);
    ASSERT_EQ(arm->displays.size(), 2u);
    EXPECT_EQ(arm->displays[1].displayName, "arm_up.png");
    EXPECT_EQ(arm->displays[1].skinData.x, 1.0f);

    auto animation = manager()->getAnimationData("hero");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->frameRate, 60.0f);
    ASSERT_EQ(animation->getMovementCount(), 4u);
    EXPECT_EQ(animation->movements[0].name, "once");
    const MovementData* once = animation->getMovement("once");
    // `loop` false and `durationTo` 0 mean that a plain play of this movement runs once and
    // without a blend.
    EXPECT_EQ(once->duration, 4);
    EXPECT_FALSE(once->loop);
    EXPECT_EQ(once->durationTo, 0);
    const MovementBoneData* track = once->getMovementBoneData("arm");
    ASSERT_NE(track, nullptr);
    std::vector<int> indices;
    for (const FrameData& f : track->frames) indices.push_back(f.frameIndex);
    EXPECT_EQ(indices, (std::vector<int>{0, 2, 4})) << "keyframes come sorted";
    // An optional, so a keyframe that leaves the display alone can be told from one that switches
    // to display 0.
    EXPECT_FALSE(track->frames[0].displayIndex.has_value());
    EXPECT_EQ(track->frames[1].displayIndex, 1);
    EXPECT_EQ(track->frames[1].easing, TweenEasing::Linear);
    EXPECT_EQ(track->frames[0].alpha, 255.0f);
    EXPECT_TRUE(animation->getMovement("loop")->loop);
    EXPECT_EQ(animation->getMovement("blended")->durationTo, 4);
}

TEST_F(ArmatureFileTest, DurationDefaultsToTheLastKeyframeAndEasingsHoldOrCurve)
{
    // The movement gives no duration, so it takes the last keyframe's frame, 8. An easing belongs
    // to the stretch that starts at its keyframe: "none" rules frames 0 to 4, "quadIn" frames 4 to
    // 8.
    ASSERT_TRUE(manager()->addArmatureFileInfo(writeFile("ease.ExportJson", R"({"armatures": [{"name": "e",
        "bones": [{"name": "b"}],
        "movements": [{"name": "m", "bones": {"b": [{"frame": 0, "easing": "none"}, {"frame": 4, "x": 8, "easing": "quadIn"},
                                                  {"frame": 8, "x": 16}]}}]}]})")));
    EXPECT_EQ(manager()->getAnimationData("e")->getMovement("m")->duration, 8);
    Scene* running = scene();
    Armature* e = Armature::create("e");
    running->addChild(e);
    e->getAnimation()->play("m");
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        frame();
        xs.push_back(e->getBone("b")->getTweenData().x);
    }
    // Held at 0 until frame 4, then 8 + 8 t² over frames 4..8.
    EXPECT_EQ(xs, (std::vector<float>{0, 0, 0, 8, 8.5f, 10, 12.5f, 16}));
}

TEST_F(ArmatureFileTest, MalformedFilesAreRefusedWithOneLineNamingThem)
{
    // A valid skeleton for the movement cases, so the movement passed in is the one thing left to
    // refuse. Bone "a" has a single display, so index 1 is already out of range.
    const char* bones = R"("bones": [{"name": "a", "displays": [{"name": "a.png"}]}, {"name": "b", "parent": "a"}])";
    auto armature = [&](const std::string& movement) {
        return std::string(R"({"armatures": [{"name": "x", )") + bones + R"(, "movements": [)" + movement + "]}]}";
    };
    // Cases that name an armature call it "x", so one lookup after the load shows whether anything
    // of a refused file was kept.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"armatures\": ["},
        {"a list at the root", "[]"},
        {"no armatures", "{}"},
        {"a text for a number", R"({"armatures": [{"name": "x", "bones": [{"name": "a", "x": "ten"}]}]})"},
        {"an unnamed bone", R"({"armatures": [{"name": "x", "bones": [{"x": 1}]}]})"},
        {"an unknown parent", R"({"armatures": [{"name": "x", "bones": [{"name": "a", "parent": "z"}]}]})"},
        {"two bones of one name", R"({"armatures": [{"name": "x", "bones": [{"name": "a"}, {"name": "a"}]}]})"},
        {"a parent cycle",
         R"({"armatures": [{"name": "x", "bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]}]})"},
        {"a track of no bone", armature(R"({"name": "m", "bones": {"q": [{"frame": 0}]}})")},
        {"a keyframe past the end", armature(R"({"name": "m", "duration": 2, "bones": {"a": [{"frame": 3}]}})")},
        {"two keyframes on a frame", armature(R"({"name": "m", "bones": {"a": [{"frame": 1}, {"frame": 1}]}})")},
        {"a display the bone lacks", armature(R"({"name": "m", "bones": {"a": [{"frame": 0, "display": 1}]}})")},
        {"an unknown easing", armature(R"({"name": "m", "bones": {"a": [{"frame": 0, "easing": "wobble"}]}})")},
        {"alpha out of range", armature(R"({"name": "m", "bones": {"a": [{"frame": 0, "alpha": 300}]}})")},
        {"a negative blend", armature(R"({"name": "m", "blend": -2, "bones": {"a": [{"frame": 0}]}})")},
        {"a fractional frame", armature(R"({"name": "m", "bones": {"a": [{"frame": 0.5}]}})")},
        {"a zero frame rate", R"({"frameRate": 0, "armatures": []})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // Each case has a file name of its own, made from its description, so the name in the log
        // line identifies the case and no load can count as a repeat of another.
        const std::string name = std::string("bad/") + what + ".ExportJson";
        writeFile(name, text);
        testing_support::LogCapture capture;
        EXPECT_FALSE(manager()->addArmatureFileInfo(name));
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.count(name), 1);
        // A refusal is all or nothing: no data is registered and the path is not marked as loaded.
        EXPECT_EQ(manager()->getArmatureData("x"), nullptr);
        EXPECT_FALSE(manager()->isArmatureFileLoaded(name));
    }
}

TEST_F(ArmatureFileTest, ALongChainOfBonesIsCheckedInOnePassAndACycleAtItsEndIsFound)
{
    // Each bone the parent of the one before, the root last: every bone's chain runs to the end of the list.
    constexpr int kBones = 20000;
    // Builds a file in which bone i has bone i + 1 as its parent. `lastParent` decides how it
    // ends: empty makes the last bone the root, and the name of an earlier bone closes a cycle.
    auto chain = [&](const std::string& name, const std::string& lastParent) {
        std::string text = R"({"armatures": [{"name": ")" + name + R"(", "bones": [)";
        for (int i = 0; i < kBones; ++i) {
            const std::string parent = i + 1 < kBones ? "b" + std::to_string(i + 1) : lastParent;
            text += std::string(i ? "," : "") + R"({"name": "b)" + std::to_string(i) + '"' +
                    (parent.empty() ? "" : R"(, "parent": ")" + parent + '"') + "}";
        }
        return text + "]}]}";
    };
    // Following every bone up to the root separately would take about 20000² / 2, or 200 million,
    // steps, so a check that starts over for each bone shows up here as a very slow test.
    ASSERT_TRUE(manager()->addArmatureFileInfo(writeFile("chain.ExportJson", chain("chain", ""))));
    EXPECT_EQ(manager()->getArmatureData("chain")->bones.size(), std::size_t(kBones));

    testing_support::LogCapture capture;
    // The last bone, b19999, points back to b19000, so the cycle holds only the last 1000 bones.
    // Those before it lead into the cycle without being part of it, and the message must name a
    // bone that is really its own ancestor, not b0 where the walk may begin.
    EXPECT_FALSE(manager()->addArmatureFileInfo(writeFile("loop.ExportJson", chain("loop", "b19000"))));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count("bone 'b19000' is its own ancestor"), 1);
}

TEST_F(ArmatureFileTest, MissingFilesAndUnknownArmaturesGiveNullAndOneLine)
{
    testing_support::LogCapture capture;
    EXPECT_FALSE(manager()->addArmatureFileInfo("nowhere/ghost.ExportJson"));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count("nowhere/ghost.ExportJson"), 1);

    // Emptied so that the second half counts only the line from Armature::create.
    capture.clear();
    EXPECT_EQ(Armature::create("ghost"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count("ghost"), 1);
}

TEST_F(ArmatureFileTest, RegisteringAFileTwiceAddsNothingAndRemovalForgetsIt)
{
    armaturetest::writeHeroFiles(dir.path() + "hero/");
    const std::string path = "hero/hero.ExportJson";
    writeFile("hero/extra.plist", R"(<plist version="1.0"><dict><key>frames</key><dict>
        <key>extra.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict></dict></dict></plist>)");
    ASSERT_TRUE(manager()->addArmatureFileInfo(path));
    // Held to compare with later: the check after the second registration is that the manager
    // still gives this same object, not an equal one.
    const auto first = manager()->getArmatureData("hero");
    Scene* running = scene();
    Armature* kept = Armature::create("hero");
    running->addChild(kept);

    // The file changes on disk; a second registration does not read it again.
    writeFile(path, R"({"armatures": [{"name": "hero", "bones": []}]})");
    EXPECT_TRUE(manager()->addArmatureFileInfo(path));
    // This overload names a sheet as well. The description is skipped as already loaded, but the
    // sheet is still added and tied to `path`, so removing `path` later takes extra.png away too.
    EXPECT_TRUE(manager()->addArmatureFileInfo("hero/hero0.png", "hero/extra.plist", path));
    EXPECT_EQ(manager()->getArmatureData("hero"), first);
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("extra.png"), nullptr) << "its sheet is added";

    manager()->removeArmatureFileInfo(path);
    EXPECT_FALSE(manager()->isArmatureFileLoaded(path));
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr);
    EXPECT_EQ(manager()->getAnimationData("hero"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("body.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("extra.png"), nullptr);
    {
        // The refused create logs as well; a capture in its own scope ends before the next one
        // starts, which counts lines of its own.
        testing_support::LogCapture quiet;
        EXPECT_EQ(Armature::create("hero"), nullptr);
    }
    manager()->removeArmatureFileInfo(path); // again: nothing

    // An armature made before the removal keeps its data and plays on; the sheet's frames went with the file.
    testing_support::LogCapture capture;
    kept->getAnimation()->play("once");
    // Four updates play "once" to its end. On the way frame 2 switches the arm to display 1, whose
    // sprite frame is gone: the index changes, the render node is null and one line names the
    // missing frame.
    frame(4);
    EXPECT_TRUE(kept->getAnimation()->isComplete());
    EXPECT_EQ(kept->getBone("arm")->getDisplayIndex(), 1);
    EXPECT_EQ(kept->getBone("arm")->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(capture.count("arm_up.png"), 1);

    // Registered again, the file is read afresh.
    ASSERT_TRUE(manager()->addArmatureFileInfo(path));
    // No bones, as in the text written over the file above; the old data would have three.
    EXPECT_TRUE(manager()->getArmatureData("hero")->bones.empty());
}

} // namespace
