/*
 * Checks RoleModel, which loads an armature from a description file and numbered sprite sheets,
 * plays its movements and forwards their events, together with the ArmatureHelper lookups on its
 * bones. SetUp writes a small two-bone character into the asset root and adds an empty role to the
 * scene. A test must call setRole before there is an armature to play or inspect. Stepping the
 * harness then advances the animation one frame at a time, which makes the expected events
 * countable. Registered frames and descriptions live in engine singletons shared by all roles.
 */
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "Depends/Extension/ArmatureHelper.h"
#include "Unit/RoleModel.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"

using engine::MovementEventType;
using engine::Vec2;

namespace {

// "cooker1": body at (10, 20) showing part0.png; hand on body at (5, 0), z 3, showing part1.png.
// Movements: wave (4 frames, once), idle (3 frames, looping).
const char* kCookFile = R"({
  "armatures": [{
    "name": "cooker1",
    "bones": [
      {"name": "body", "x": 10, "y": 20, "displays": [{"name": "part0.png"}]},
      {"name": "hand", "parent": "body", "x": 5, "z": 3, "displays": [{"name": "part1.png"}]}
    ],
    "movements": [
      {"name": "wave", "duration": 4, "bones": {"body": [{"frame": 0}, {"frame": 4, "x": 8}]}},
      {"name": "idle", "duration": 3, "loop": true, "bones": {"body": [{"frame": 0}, {"frame": 3}]}}
    ]
  }]
})";

// Holds the files of one character and the role under test; nothing is loaded until a test calls
// setRole.
class RoleModelTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        writeText(kDir + "cooker1.ExportJson", kCookFile);
        // Sheet i holds the one frame part<i>.png.
        for (int i = 0; i < 4; ++i) {
            // Sheet names are the base name plus an index from 0, so the files run from cooker10
            // to cooker13, each a .png with its .plist.
            const std::string sheet = kDir + "cooker1" + std::to_string(i);
            writePicture(sheet + ".png", 4, 4);
            writeText(sheet + ".plist",
                      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>part" +
                          std::to_string(i) +
                          ".png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict></dict>"
                          "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>");
        }
        role = RoleModel::create();
        scene->addChild(role);
    }
    static bool hasFrame(int i)
    {
        // The returned frame pointer becomes the answer: null means that the sheet was not
        // registered.
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("part" + std::to_string(i) + ".png");
    }
    std::size_t armatureChildren() const
    {
        std::size_t n = 0;
        // The cast gives null for other kinds of children, so each armature adds 1 and the rest
        // add 0.
        for (engine::Node* child : role->getChildren()) n += dynamic_cast<engine::Armature*>(child) != nullptr;
        return n;
    }

    // Ends with a slash because file names are appended to it directly.
    const std::string kDir = "studio/cooker1/";
    RoleModel* role = nullptr;
};

TEST_F(RoleModelTest, SetRoleRegistersEverySheetWithTheOneDescription)
{
    role->setRole(kDir, "cooker1", 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(hasFrame(i)) << i;
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->isArmatureFileLoaded(kDir + "cooker1.ExportJson"));
    ASSERT_NE(role->getArmature(), nullptr);
    EXPECT_EQ(role->getArmature()->getName(), "cooker1");
    EXPECT_EQ(role->getArmature()->getParent(), role);
    EXPECT_EQ(role->getArmature()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(role->getArmature()->getAnimation()->getCurrentMovementID(), "") << "plays nothing";
    EXPECT_EQ(missingAssetLines(), 0u);

    // Again: still one armature.
    engine::Armature* first = role->getArmature();
    role->setRole(kDir, "cooker1", 4);
    EXPECT_NE(role->getArmature(), first);
    EXPECT_EQ(armatureChildren(), 1u);
}

TEST_F(RoleModelTest, CountZeroRegistersNothingAndUsesWhatIsRegistered)
{
    role->setRole(kDir, "cooker1", 0);
    EXPECT_EQ(role->getArmature(), nullptr) << "nothing registered yet";
    EXPECT_FALSE(hasFrame(0));
    role->playArmation("wave", false); // no armature: nothing happens
    role->gotoAndPause(1);

    // A count of 2 registers sheets 0 and 1 only, which is enough for the two pictures that the
    // bones show.
    role->setRole(kDir, "cooker1", 2);
    EXPECT_TRUE(hasFrame(1));
    EXPECT_FALSE(hasFrame(2));
    RoleModel* second = RoleModel::create();
    scene->addChild(second);
    // The second role loads nothing itself; it finds the description and frames that the first one
    // registered.
    second->setRole(kDir, "cooker1", 0);
    EXPECT_NE(second->getArmature(), nullptr);
}

TEST_F(RoleModelTest, MovementEventsReachTheCallbackAssignedWhenTheyFire)
{
    role->setRole(kDir, "cooker1", 4);
    role->playArmation("wave", false);
    // Six steps outlast the 4 frames of wave, so its start and end both fire here. They are not
    // kept for later: the list below holds the second run only.
    h().step(6); // no callback yet: dropped

    std::vector<std::string> events;
    role->m_movementCallback = [this, &events](engine::Armature* armature, MovementEventType type,
                                               const std::string& id) {
        EXPECT_EQ(armature, role->getArmature());
        // The number is the event type: in the lists below 0 comes at the start, 1 when a movement
        // played once ends, and 2 after each lap of a looping one.
        events.push_back(std::to_string(int(type)) + " " + id);
    };
    role->playArmation("wave", false);
    h().step(6);
    EXPECT_EQ(events, (std::vector<std::string>{"0 wave", "1 wave"}));

    events.clear();
    role->playArmation(1, true); // idle, by index
    // Idle lasts 3 frames, so 7 steps complete two laps, at 3 and 6; a third would need 9.
    h().step(7);
    EXPECT_EQ(events, (std::vector<std::string>{"0 idle", "2 idle", "2 idle"}));

    events.clear();
    role->gotoAndPause(2);
    // Ten steps would complete several laps if idle were still running, so the empty list shows
    // that the pause holds.
    h().step(10);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(role->getArmature()->getAnimation()->getCurrentFrameIndex(), 2);
    EXPECT_TRUE(role->getArmature()->getAnimation()->isPause());
}

TEST_F(RoleModelTest, ReplacedArmatureNoLongerReports)
{
    role->setRole(kDir, "cooker1", 4);
    engine::Armature* old = role->getArmature();
    // Keeps the old armature alive after setRole drops it, so that it can still be played below.
    old->retain();
    int events = 0;
    role->m_movementCallback = [&events](engine::Armature*, MovementEventType, const std::string&) { ++events; };
    role->setRole(kDir, "cooker1", 4);
    old->getAnimation()->play("wave");
    // The old armature has left the role and is no longer stepped with the scene, so it is
    // advanced by hand. The new one plays nothing, so a count above 0 could only come from the old
    // one.
    old->getAnimation()->update(1.0f);
    EXPECT_EQ(events, 0);
    old->release();
}

TEST_F(RoleModelTest, ArmatureHelperFindsBonesAndTheirPoints)
{
    role->setRole(kDir, "cooker1", 4);
    role->setPosition(100, 100);
    engine::Armature* cook = role->getArmature();
    // The hand adds its offset to the body's: (10 + 5, 20 + 0). The world point below adds the
    // role's (100, 100) as well.
    EXPECT_EQ(ArmatureHelper::getBonePoint(cook, "hand"), Vec2(15, 20));
    EXPECT_EQ(ArmatureHelper::getBoneWorlPoint(cook, "hand"), Vec2(115, 120));
    // The answer is the name of the picture that the bone shows, not the bone's own name.
    EXPECT_EQ(ArmatureHelper::getBoneName(cook, "hand"), "part1.png");
    engine::Sprite* sprite = ArmatureHelper::getBoneSprite(cook, "body");
    ASSERT_NE(sprite, nullptr);
    // The sprite comes without a parent and is placed at the body's world point, (100 + 10, 100 +
    // 20).
    EXPECT_EQ(sprite->getPosition(), Vec2(110, 120));
    EXPECT_EQ(sprite->getParent(), nullptr);

    // getBone adds a missing bone under its parent with the parent's z-order.
    engine::Bone* extra = ArmatureHelper::getBone(cook, "extra", "hand");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(cook->getBone("extra"), extra);
    EXPECT_EQ(extra->getParentBone(), cook->getBone("hand"));
    EXPECT_EQ(extra->getLocalZOrder(), 3);
    // For a bone that exists the parent argument changes nothing: the bone itself comes back.
    EXPECT_EQ(ArmatureHelper::getBone(cook, "body", "hand"), cook->getBone("body"));

    // A bone the file does not define: a log line and neutral answers.
    EXPECT_EQ(ArmatureHelper::getBonePoint(cook, "tail"), Vec2(0, 0));
    EXPECT_EQ(ArmatureHelper::getBoneName(cook, "tail"), "");
    EXPECT_EQ(ArmatureHelper::getBoneSprite(cook, "tail"), nullptr);
    // Each of the three lookups above logs at least one line.
    EXPECT_GE(h().countLogLines("ArmatureHelper: no bone \"tail\""), 3u);
}

TEST_F(RoleModelTest, MissingFilesAreReported)
{
    // One sheet makes three files to look for: the description, the picture and its plist. Each is
    // reported once.
    role->setRole("studio/nobody/", "nobody", 1);
    EXPECT_EQ(role->getArmature(), nullptr);
    EXPECT_EQ(h().countLogLines("missing asset: studio/nobody/nobody.ExportJson"), 1u);
    EXPECT_EQ(h().countLogLines("missing asset: studio/nobody/nobody0.png"), 1u);
    EXPECT_EQ(h().countLogLines("missing asset: studio/nobody/nobody0.plist"), 1u);
}

} // namespace
