// Bone transforms relative to the armature and the world, the bone hierarchy, displays and how movements switch
// them, draw order, and the armature's box.
#include <cmath>

#include "engine/armature/ArmatureFixture.h"
#include "engine/math/Vec2.h"

namespace {
using namespace engine;
using armaturetest::ArmatureTest;
using enginetest::CallLog;
using enginetest::RecordingNode;

// Bundles the hero armature with a draw log, so each test starts from the pose in the description
// file, before an animation plays.
class BoneTest : public ArmatureTest {
protected:
    // The base set-up has to run first, because it points the file root at the temporary folder
    // that makeHero loads from. A null hero ends the test here rather than at the first bone
    // lookup.
    void SetUp() override
    {
        ArmatureTest::SetUp();
        hero = makeHero();
        ASSERT_NE(hero, nullptr);
    }
    // The bone's point in world space, as the game's bone helper computes it.
    Vec2 worldPoint(const char* bone)
    {
        // World info is relative to the armature, not to the scene. The armature's own position,
        // scale and parents come in only with the conversion on the next line.
        const BaseData& info = hero->getBone(bone)->getWorldInfo();
        return hero->convertToWorldSpace(Vec2(info.x, info.y));
    }

    Armature* hero = nullptr;
    // Recording nodes get a pointer to this log and append "<name>:draw" to it. Tests clear it
    // just before a frame to see that frame's draws alone.
    CallLog draws;
};

void expectNear(const Vec2& got, const Vec2& expected)
{
    // The tolerance absorbs float error from the 90° rotation, whose cosine is not exactly zero.
    EXPECT_NEAR(got.x, expected.x, 1e-3f);
    EXPECT_NEAR(got.y, expected.y, 1e-3f);
}

TEST_F(BoneTest, WorldInfoComposesTheBoneHierarchy)
{
    const BaseData& hand = hero->getBone("hand")->getWorldInfo();
    // arm at body + (20, 0), turned 90° clockwise, so the hand's (10, 0) on it points down.
    EXPECT_NEAR(hand.x, 120.0f, 1e-3f);
    // Body (100, 50) plus the arm's (20, 0) gives (120, 50). The hand's 10 along the arm's x axis
    // turns into 10 downwards, so y is 50 - 10 = 40.
    EXPECT_NEAR(hand.y, 40.0f, 1e-3f);
    // A clockwise turn is held as two skews in radians, equal in size and opposite in sign. The
    // hand has no rotation of its own, so both values come from the arm.
    EXPECT_NEAR(hand.skewX, degreesToRadians(90.0f), 1e-5f);
    EXPECT_NEAR(hand.skewY, -degreesToRadians(90.0f), 1e-5f);
    // The file lists the hand before the arm, so parents must be linked correctly whatever the
    // order of the list.
    EXPECT_EQ(hero->getBone("hand")->getParentBone(), hero->getBone("arm"));
    EXPECT_EQ(hero->getBone("arm")->getParentBone(), hero->getBone("body"));
    EXPECT_EQ(hero->getBone("body")->getParentBone(), nullptr);
}

TEST_F(BoneTest, BonePointFollowsTheArmatureAndItsParents)
{
    Node* holder = Node::create();
    holder->setPosition(50, 0);
    scene()->addChild(holder);
    // Removal drops the scene's reference to the hero, so this one keeps it alive until the holder
    // has taken it over.
    hero->retain();
    hero->removeFromParent();
    holder->addChild(hero);
    hero->release();
    hero->setPosition(200, 300);
    hero->setScale(2.0f);
    // The armature's scale doubles the bone's (120, 40) but not the positions of hero and holder:
    // x = 50 + 200 + 240 = 490 and y = 300 + 80 = 380.
    expectNear(worldPoint("hand"), Vec2(50 + 200 + 2 * 120, 300 + 2 * 40));

    // A node on the bone lands on the same point, and moves with the animation.
    Node* marker = Node::create();
    hero->getBone("hand")->addChild(marker);
    expectNear(marker->convertToWorldSpace(Vec2::ZERO), worldPoint("hand"));
    hero->getAnimation()->play("loop");
    frame(2); // body x +20
    // The loop moves the body 30 in 3 frames, so two frames add 20 and the hand goes from 120 to
    // 140 inside the armature. With the scale of 2 that is 40 in world space.
    expectNear(worldPoint("hand"), Vec2(50 + 200 + 2 * 140, 300 + 2 * 40));
    expectNear(marker->convertToWorldSpace(Vec2::ZERO), worldPoint("hand"));
}

TEST_F(BoneTest, BoneNodePropertiesAddToThePose)
{
    Bone* arm = hero->getBone("arm");
    arm->setScale(2.0f);
    arm->setPosition(0, 5);
    // No frame runs between the setters and this read, so world info has to reflect changed node
    // properties at once, in the child bone too.
    const BaseData& hand = hero->getBone("hand")->getWorldInfo();
    // arm now at (120, 55), still turned 90°, scaled 2: the hand is 20 below it.
    EXPECT_NEAR(hand.x, 120.0f, 1e-3f);
    EXPECT_NEAR(hand.y, 35.0f, 1e-3f);
    EXPECT_NEAR(hand.scaleX, 2.0f, 1e-5f);
    const Mat4 toArmature = arm->getNodeToArmatureTransform();
    // The arm's matrix must agree with the composed bone data: the hand's offset (10, 0), put
    // through it, lands on the hand's position.
    expectNear(toArmature.transformPoint(Vec2(10, 0)), Vec2(120, 35));
}

TEST_F(BoneTest, AddingABoneUnderAParentBone)
{
    Bone* hand = hero->getBone("hand");
    hand->setLocalZOrder(7);
    Bone* extra = Bone::create("extra");
    hero->addBone(extra, "hand");
    extra->setLocalZOrder(hand->getLocalZOrder());

    EXPECT_EQ(hero->getBone("extra"), extra);
    EXPECT_EQ(extra->getArmature(), hero);
    EXPECT_EQ(extra->getParentBone(), hand);
    EXPECT_TRUE(hand->getChildBones().contains(extra));
    EXPECT_EQ(extra->getLocalZOrder(), 7);
    // The new bone has no offset of its own, so it sits exactly on its parent.
    EXPECT_NEAR(extra->getWorldInfo().x, hand->getWorldInfo().x, 1e-4f);
    EXPECT_NEAR(extra->getWorldInfo().y, hand->getWorldInfo().y, 1e-4f);
    EXPECT_EQ(hero->getBoneDic().size(), 4u);

    testing_support::LogCapture capture;
    // The name is already in use, so this bone is dropped with one log line and the dictionary
    // stays at 4 entries.
    hero->addBone(Bone::create("extra"), "");
    EXPECT_EQ(capture.lines().size(), 1u) << "a taken name is refused";
    Bone* loose = Bone::create("loose");
    hero->addBone(loose, "no such bone");
    // An unknown parent name does not refuse the bone. It joins the armature without a parent,
    // which makes 4 + 1 = 5 entries.
    EXPECT_EQ(loose->getParentBone(), nullptr);
    EXPECT_EQ(hero->getBoneDic().size(), 5u);
}

TEST_F(BoneTest, RemovingABoneKeepsOrDropsItsChildren)
{
    // With false, the removed bone's children move up to its parent instead of going with it.
    hero->removeBone(hero->getBone("arm"), false);
    EXPECT_EQ(hero->getBone("arm"), nullptr);
    ASSERT_NE(hero->getBone("hand"), nullptr);
    EXPECT_EQ(hero->getBone("hand")->getParentBone(), hero->getBone("body"));
    // The hand's offset now counts from the body directly, 100 + 10 = 110. The arm's offset of 20
    // and its rotation no longer apply.
    EXPECT_NEAR(hero->getBone("hand")->getWorldInfo().x, 110.0f, 1e-3f);

    // With true the hand, by now a child of the body, goes as well and leaves the armature empty.
    hero->removeBone(hero->getBone("body"), true);
    EXPECT_TRUE(hero->getBoneDic().empty());
    EXPECT_EQ(hero->getChildrenCount(), 0u);
    hero->getAnimation()->play("loop");
    frame(3); // a movement whose bones are gone plays on
    // The movement lasts 3 frames and loops, so three frames bring the index back to 0 even though
    // its only animated bone is gone.
    EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 0);
}

TEST_F(BoneTest, ANewDisplayReplacesTheBonesPicture)
{
    Bone* body = hero->getBone("body");
    ASSERT_EQ(body->getDisplayIndex(), 0);
    EXPECT_EQ(body->getBoneData()->getDisplayData(0)->displayName, "body.png");

    RecordingNode* picture = RecordingNode::create("picture", &draws);
    // An index inside the list replaces that entry, so the count stays at 1 and the shown display
    // changes straight away.
    body->addDisplay(picture, 0);
    EXPECT_EQ(body->getDisplayRenderNode(), picture);
    EXPECT_EQ(body->getDisplayCount(), 1u);
    body->addChild(picture); // the game also hangs it on the bone: still drawn once
    draws.clear();
    frame();
    EXPECT_EQ(draws, (CallLog{"picture:draw"}));

    RecordingNode* second = RecordingNode::create("second", &draws);
    body->addDisplay(second, 5); // past the list: appended, not shown
    EXPECT_EQ(body->getDisplayCount(), 2u);
    body->changeDisplayWithIndex(1, true);
    draws.clear();
    frame();
    // The shown display draws before the bone's children. The first picture is no longer the
    // display but is still a child, so it now draws in that role.
    EXPECT_EQ(draws, (CallLog{"second:draw", "picture:draw"})) << "the child draws as a child once not shown";

    // Index -1 shows no display at all. The child picture would still draw, hence the bone is
    // hidden as well below.
    body->changeDisplayWithIndex(-1, true);
    EXPECT_EQ(body->getDisplayRenderNode(), nullptr);
    body->setVisible(false);
    draws.clear();
    frame();
    EXPECT_TRUE(draws.empty()) << "a hidden bone draws neither display nor children";
}

TEST_F(BoneTest, MovementsSwitchDisplaysUnlessForcedOrIgnored)
{
    struct Case {
        const char* name;
        bool force;
        bool ignore;
        int expected;
    };
    for (const Case& c : {Case{"free", false, false, 1}, Case{"forced", true, false, 0}, Case{"ignored", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        Bone* arm = hero->getBone("arm");
        // One hero serves all three cases, so this also puts back display 0 after the previous
        // case. The second argument sets or clears the force for this case.
        arm->changeDisplayWithIndex(0, c.force);
        arm->setIgnoreMovementBoneData(c.ignore);
        hero->getAnimation()->play("once");
        // Three frames pass the keyframe at frame 2, which asks for display 1 and x 8. The
        // movement has 4 frames, so it is still running.
        frame(3);
        EXPECT_EQ(arm->getDisplayIndex(), c.expected);
        EXPECT_FLOAT_EQ(arm->getTweenData().x, 8.0f) << "the transform follows the movement in every case";
        arm->setIgnoreMovementBoneData(false);
    }
}

TEST_F(BoneTest, DisplaysChangeByNameAndBadChoicesAreLogged)
{
    Bone* arm = hero->getBone("arm");
    arm->changeDisplayWithName("arm_up.png", false);
    EXPECT_EQ(arm->getDisplayIndex(), 1);
    // The arm has two displays, so index 9 is past the end and the new one is appended as index 2.
    arm->addDisplay("hand.png", 9);
    arm->changeDisplayWithName("hand.png", false);
    EXPECT_EQ(arm->getDisplayIndex(), 2);
    EXPECT_EQ(arm->getBoneData()->getDisplayData(2)->displayName, "hand.png");
    EXPECT_EQ(arm->getDisplayRenderNode()->getContentSize(), Size(4, 4));

    testing_support::LogCapture capture;
    arm->changeDisplayWithName("nope.png", false);
    // Valid indices are now 0 to 2, so 3 is just past the end. Both bad requests log a line and
    // leave the current display alone.
    arm->changeDisplayWithIndex(3, false);
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(arm->getDisplayIndex(), 2);
}

TEST_F(BoneTest, BonesDrawInZOrderAndKeyframesSwitchZ)
{
    // Bone b has no z and counts as 0. Bone c is a child of a but has a lower z, which shows that
    // order follows each bone's own z and not the hierarchy.
    ASSERT_TRUE(manager()->addArmatureFileInfo(writeFile("stack.ExportJson", R"({"armatures": [{"name": "stack",
        "bones": [{"name": "a", "z": 1}, {"name": "b"}, {"name": "c", "parent": "a", "z": -1}],
        "movements": [{"name": "swap", "duration": 2, "bones": {"b": [{"frame": 0}, {"frame": 1, "z": 5}]}}]}]})")));
    Armature* stack = Armature::create("stack");
    scene()->addChild(stack);
    for (const char* name : {"a", "b", "c"}) stack->getBone(name)->addDisplay(RecordingNode::create(name, &draws), 0);
    for (const char* name : {"a", "b", "c"}) stack->getBone(name)->changeDisplayWithIndex(0, false);
    frame();
    // Ascending z puts c (-1) first, then b (0), then a (1) on top.
    EXPECT_EQ(draws, (CallLog{"c:draw", "b:draw", "a:draw"}));

    stack->getAnimation()->play("swap");
    draws.clear();
    frame(); // the first update reaches frame 1
    // The keyframe at frame 1 lifts b from 0 to 5, above a, and the new order already holds in the
    // same frame's drawing.
    EXPECT_EQ(draws, (CallLog{"c:draw", "a:draw", "b:draw"}));
    EXPECT_EQ(stack->getBone("b")->getLocalZOrder(), 5);
}

TEST_F(BoneTest, BoundingBoxCoversTheShownDisplaysPlacedByTheirSkins)
{
    auto expectBox = [](const Rect& box, float minX, float minY, float maxX, float maxY) {
        EXPECT_NEAR(box.getMinX(), minX, 1e-3f);
        EXPECT_NEAR(box.getMinY(), minY, 1e-3f);
        EXPECT_NEAR(box.getMaxX(), maxX, 1e-3f);
        EXPECT_NEAR(box.getMaxY(), maxY, 1e-3f);
    };
    hero->setPosition(1000, 0);
    // body.png (20 x 10) centred on (100, 50), arm.png (4 x 4) on (120, 50), hand.png on (120, 40).
    expectBox(hero->getBoundingBox(), 1090, 38, 1122, 55);

    // arm_up.png sits 1 along the arm's x axis, which points down.
    hero->getBone("body")->changeDisplayWithIndex(-1, true);
    hero->getBone("hand")->setVisible(false);
    hero->getBone("arm")->changeDisplayWithIndex(1, true);
    // The display's centre is 1 below the arm, at (120, 49). Half of its 4 x 4 size on each side
    // gives 118 to 122 and 47 to 51, and the hidden hand adds nothing.
    expectBox(hero->getBoundingBox(), 1118, 47, 1122, 51);

    hero->getBone("arm")->changeDisplayWithIndex(-1, true);
    EXPECT_EQ(hero->getBoundingBox(), Rect(1000, 0, 0, 0)) << "nothing shown: the plain node box";
}

using BaseDataTest = ArmatureTest; // drains the nodes it makes

TEST_F(BaseDataTest, RotationMatchesTheNodeConventionAndRoundTrips)
{
    BaseData data;
    data.x = 3;
    data.y = -4;
    data.scaleX = 2;
    data.scaleY = 0.5f;
    data.addRotation(30.0f);
    Node* node = Node::create();
    node->setPosition(3, -4);
    node->setScale(2.0f, 0.5f);
    node->setRotation(30.0f);
    const AffineTransform a = data.toAffine(), b = node->getNodeToParentAffineTransform();
    EXPECT_NEAR(a.a, b.a, 1e-5f);
    EXPECT_NEAR(a.b, b.b, 1e-5f);
    EXPECT_NEAR(a.c, b.c, 1e-5f);
    EXPECT_NEAR(a.d, b.d, 1e-5f);
    // Translation must match exactly, while the terms that go through sine and cosine get a
    // tolerance.
    EXPECT_EQ(a.tx, b.tx);
    EXPECT_EQ(a.ty, b.ty);

    // Splitting the matrix again must recover the same skews and scales, so a pose can pass
    // through a matrix and back.
    const BaseData back = BaseData::fromAffine(a);
    EXPECT_NEAR(back.skewX, data.skewX, 1e-5f);
    EXPECT_NEAR(back.skewY, data.skewY, 1e-5f);
    EXPECT_NEAR(back.scaleX, 2.0f, 1e-5f);
    EXPECT_NEAR(back.scaleY, 0.5f, 1e-5f);
}

} // namespace
