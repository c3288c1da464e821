/*
 * Runs the scene in which the player picks one of two pizza kinds, with a layout and pictures
 * sized so that screen positions can be worked out by hand. The fixture starts the scene in its
 * constructor; the tests then let the view scroll to its middle, tap or drag, and read the outcome
 * from the scene, from GameDataManager and from the recorded audio calls. Timing carries much of
 * the meaning: the scroll, the door's turn, the scene change and the second voice each have their
 * own moment, and the checks are placed around it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "Unit/ExpandScrollView.h"
#include "Unit/RoleModel.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TransitionFade.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "managers/GameDataManager.h"
#include "scenes/ChoosePackageScene.h"
#include "scenes/MakeGummyPizzaScene.h"
#include "scenes/MakeNormalPizzaScene.h"

namespace scenes_test {
namespace {

// The pieces' places, measured from the background's centre (as the stand-in pack has them).
const char* kChooseLayout = R"({"root": {"name": "ChooseNode", "children": [
  {"name": "gummy_door", "position": [-450, -40]}, {"name": "normal_door", "position": [450, -40]},
  {"name": "gummy", "position": [-450, 215]}, {"name": "normal", "position": [450, 215]},
  {"name": "arrow_gummy", "position": [-220, -40]}, {"name": "arrow_nomal", "position": [220, -40]},
  {"name": "table", "position": [0, -230]}, {"name": "box", "position": [-60, -140]}]}})";

// A 1600 x 640 background on the 1136 x 640 screen: once it has scrolled to its middle (0.5 s in, 0.5 s long)
// the gummy door (300 x 400) is centred at (118, 280) and the normal door at (1018, 280); the signs are 260 high
// above them, at y 535.
class ChoosePizza : public SceneTest {
protected:
    // Files, search path and the pizza kind are prepared before start<>(), as the scene is built
    // from them. After the constructor the scene is already running, so a test's clock counts from
    // here.
    ChoosePizza()
    {
        writePicture("content/choose/choose_bg.jpg", 1600, 640);
        for (const char* kind : {"gummy", "normal"}) {
            const std::string k = kind;
            writePicture("content/choose/" + k + "_mask.png", 260, 380);
            writePicture("content/choose/" + k + "_door.png", 260, 380);
            writePicture("content/choose/" + k + "_doorframe.png", 300, 400);
            writePicture("content/choose/" + k + ".png", 220, 90);
        }
        writePicture("content/choose/arrow_gummy.png", 100, 60);
        writePicture("content/choose/arrow_nomal.png", 100, 60);
        writePicture("content/choose/table.png", 500, 160);
        writePicture("content/choose/box.png", 200, 120);
        writePicture("content/common/button/btn_home.png", 100, 80);
        writeArmature("res/cooker0/", "cooker0", 3, 30);
        writeText("res/ChooseNode.csb", kChooseLayout);
        for (const char* sound : {"vo_choose_pizza_001.mp3", "vo_choose_pizza_002.mp3", "selected_stars.mp3",
                                  "vo_nice_choice.mp3", "background.mp3"})
            writeSound(sound);
        // Lets assets under res/ be found by names that leave that folder out.
        engine::FileUtils::getInstance()->addSearchPath("res/");
        // -1 is neither kind, so a test can tell that nothing has been chosen.
        GameDataManager::getInstance()->m_nPizzaKind = -1;
        choose = start<ChoosePackageScene>();
    }

    // Converts through the clipper's parent, so the result follows the scroll. Before the view has
    // reached its middle, or after a drag, this is the way to find a door; kGummyDoor and
    // kNormalDoor hold only for the middle position.
    engine::Vec2 doorOnScreen(int kind) const
    {
        engine::ClippingNode* clipper = choose->getDoorClipper(kind);
        return clipper->getParent()->convertToWorldSpace(clipper->getPosition());
    }
    bool played(const std::string& sound) const
    {
        const std::vector<std::string> effects = effectsPlayed();
        return std::find(effects.begin(), effects.end(), "sound/" + sound) != effects.end();
    }
    // Whether the effect started for the sound was stopped by its id.
    bool stopped(const std::string& sound) const
    {
        const std::string path = "sound/" + sound;
        // A sound may be started more than once, each time with its own id. One start whose id and
        // path both appear in a stop call is enough; a stop for another sound does not count.
        for (const engine::AudioCall& play : harness->audio()->getCalls(engine::AudioOp::PlayEffect)) {
            if (play.path != path) continue;
            for (const engine::AudioCall& stop : harness->audio()->getCalls(engine::AudioOp::StopEffect))
                if (stop.id == play.id && stop.path == path) return true;
        }
        return false;
    }

    // The tests may start a second scene and overwrite this pointer, so nodes taken from the
    // earlier scene should not be kept across that.
    ChoosePackageScene* choose = nullptr;
    const engine::Vec2 kGummyDoor{118, 280};
    const engine::Vec2 kNormalDoor{1018, 280};
};

TEST_F(ChoosePizza, TheLayoutPlacesTheDoorsTheViewScrollsToTheMiddleAndTheCookRises)
{
    ASSERT_NE(choose, nullptr);
    // Covers the 0.5 s wait and the 0.5 s scroll, with a little to spare.
    advance(1.1f);
    // The screen's middle is (568, 320) and the layout puts the door at (-450, -40) from there,
    // which gives (118, 280).
    EXPECT_EQ(doorOnScreen(ChoosePackageScene::kGummy), kGummyDoor);
    EXPECT_EQ(doorOnScreen(ChoosePackageScene::kNormal), kNormalDoor);
    EXPECT_EQ(choose->getDoor(ChoosePackageScene::kNormal)->getAnchorPoint(), engine::Vec2(0.63f, 0.0f));
    const std::vector<RoleModel*> cooks = nodesUnder<RoleModel>(choose->getBackground());
    // An assertion rather than an expectation, because cooks[0] is read next.
    ASSERT_EQ(cooks.size(), 1u);
    EXPECT_EQ(cooks[0]->getPosition(), engine::Vec2(798, 350)); // (710, 0) in the design area, risen by 350
    EXPECT_EQ(cooks[0]->getArmature()->getAnimation()->getCurrentMovementID(), "Animation1");
    EXPECT_EQ(missingAssets(), 0u);
}

TEST_F(ChoosePizza, ATapOnADoorChoosesItsKindTurnsItAndThenItsMakingSceneComes)
{
    struct Case {
        int kind;
        engine::Vec2 point;
        engine::Vec3 turn;
    };
    // The two doors mirror each other, so the y and z turns change sign between the cases while x
    // stays 0.
    for (const Case& c : {Case{ChoosePackageScene::kNormal, kNormalDoor, {0, -130, 10}},
                          Case{ChoosePackageScene::kGummy, kGummyDoor, {0, 130, -10}}}) {
        // Each case needs a new scene, since a scene accepts one choice only.
        choose = start<ChoosePackageScene>();
        advance(1.1f);
        tap(c.point);
        EXPECT_TRUE(choose->isSelected());
        // The kind is stored with the tap itself, before the door has turned.
        EXPECT_EQ(GameDataManager::getInstance()->m_nPizzaKind, c.kind);
        EXPECT_TRUE(played("selected_stars.mp3"));
        EXPECT_TRUE(played("vo_nice_choice.mp3"));

        advance(ChoosePackageScene::kDoorTurnDuration);
        const engine::Vec3 turned = choose->getDoor(c.kind)->getRotation3D();
        EXPECT_NEAR(turned.x, c.turn.x, 1e-3f);
        EXPECT_NEAR(turned.y, c.turn.y, 1e-3f);
        EXPECT_NEAR(turned.z, c.turn.z, 1e-3f);
        // 1 - kind names the other door, which holds as long as the two kinds are 0 and 1. That
        // door must not have moved.
        EXPECT_EQ(choose->getDoor(1 - c.kind)->getRotation3D(), engine::Vec3());
        // The switch delay is counted from the end of the turn. Stopping 0.1 s short and then
        // going 0.2 s further encloses the moment of the change.
        advance(ChoosePackageScene::kSwitchDelay - 0.1f);
        EXPECT_EQ(shown<ChoosePackageScene>(), choose); // not yet
        advance(0.2f);
        // While the fade runs, the transition is itself the running scene; settle() lets it
        // finish, and only then is the new scene checked.
        EXPECT_NE(dynamic_cast<engine::TransitionFade*>(harness->director()->getRunningScene()), nullptr);
        settle();
        if (c.kind == ChoosePackageScene::kNormal) EXPECT_NE(shown<MakeNormalPizzaScene>(), nullptr);
        else EXPECT_NE(shown<MakeGummyPizzaScene>(), nullptr);
    }
}

TEST_F(ChoosePizza, TheSignsAndArrowsChooseTooAndOnlyTheFirstChoiceCounts)
{
    advance(1.1f);
    // The sign is centred above its door: 568 + 450 = 1018 across and 320 + 215 = 535 up. The
    // arrow further down is at 568 - 220 = 348.
    tap({1018, 535}); // the normal sign
    tap(kGummyDoor);
    tap({348, 280}); // the gummy arrow
    EXPECT_EQ(GameDataManager::getInstance()->m_nPizzaKind, ChoosePackageScene::kNormal);
    // Enough time for a turn to begin if one of the later taps had been taken.
    advance(1.0f);
    EXPECT_EQ(choose->getDoor(ChoosePackageScene::kGummy)->getRotation3D(), engine::Vec3());
}

TEST_F(ChoosePizza, ADragThatScrollsThePictureChoosesNothing)
{
    advance(1.1f);
    // The background is 464 points wider than the screen, so 232 remain on either side of the
    // middle and a drag of 120 has room to scroll. It starts on a door, which would count as a
    // choice if the finger did not move.
    harness->drag(kNormalDoor, kNormalDoor - engine::Vec2(120, 0), 0.3f, 6);
    EXPECT_FALSE(choose->isSelected());
    EXPECT_EQ(GameDataManager::getInstance()->m_nPizzaKind, -1);
    // Gives the view time to come to rest. The next tap looks the door up again, as the drag has
    // moved it, and shows that the drag did not use up the choice.
    step(60);
    tap(doorOnScreen(ChoosePackageScene::kGummy));
    EXPECT_EQ(GameDataManager::getInstance()->m_nPizzaKind, ChoosePackageScene::kGummy);
}

TEST_F(ChoosePizza, AnEarlyChoiceStopsTheGreetingAndTheSecondVoiceNeverComes)
{
    EXPECT_TRUE(played("vo_choose_pizza_001.mp3"));
    advance(0.2f); // before the view scrolls to the middle: the doors are where they start
    // At 0.2 s the scroll to the middle, due at 0.5 s, has not begun, so the fixed door positions
    // do not apply yet.
    tap(doorOnScreen(ChoosePackageScene::kGummy));
    EXPECT_EQ(GameDataManager::getInstance()->m_nPizzaKind, ChoosePackageScene::kGummy);
    EXPECT_TRUE(stopped("vo_choose_pizza_001.mp3"));
    advance(1.8f);
    EXPECT_FALSE(played("vo_choose_pizza_002.mp3"));
    EXPECT_EQ(choose->getScrollView()->getScrolledPercentHorizontal(), 0.0f); // scrolled to the gummy end
}

TEST_F(ChoosePizza, WithoutAChoiceTheSecondVoiceComesAfterThreeSeconds)
{
    // 2.9 s and then 0.2 s enclose the three-second mark.
    advance(2.9f);
    EXPECT_FALSE(played("vo_choose_pizza_002.mp3"));
    advance(0.2f);
    EXPECT_TRUE(played("vo_choose_pizza_002.mp3"));
}

} // namespace
} // namespace scenes_test
