/*
 * Drives the home scene with simulated taps, back keys and stepped time, then checks what it
 * shows, saves, plays and asks of the Java side. The fixture writes the pictures and the sign's
 * layout before a scene is built, because the expected positions and pixels follow from their
 * sizes. A test calls startHome first, then play to open the logo designer, then confirm to ask
 * for the storage permission. A grant leads to a saved logo.png and a closed designer, while a
 * refusal leaves the designer open. The `home` pointer is shared by these helpers, and the saved
 * file carries the design from one home scene to the next.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "Unit/Dialog.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "framework/KOBMoreGameButton.h"
#include "framework/RuntimePermissionManager.h"
#include "managers/DecorateManager.h"
#include "managers/GameDataManager.h"
#include "managers/GameUIEvent.h"
#include "platform/JavaSide.h"
#include "scenes/ChoosePackageScene.h"
#include "scenes/DecorateLogoLayer.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/HomeScene.h"

namespace scenes_test {
namespace {

using platform::JavaSide;

// The sign: its logo title, the car and pizza pictures the start hides, and the frame's holder.
const char* kLogoLayout = R"({
  "root": {"name": "LogoNode", "children": [
    {"kind": "node", "name": "logo", "position": [0, 40]},
    {"kind": "node", "name": "selfdesign", "position": [50, -5]},
    {"kind": "node", "name": "car", "position": [290, -75]},
    {"kind": "node", "name": "logo_pizza1", "position": [-300, 45]}
  ]},
  "timeline": {"animations": [{"name": "all", "start": 0, "end": 30}],
               "nodes": [{"name": "car", "position": [{"frame": 0, "value": [500, -75]}, {"frame": 30, "value": [290, -75]}]}]}
})";

// On the 1136 x 640 screen: the start button at (568, 240); the bar's Next (100 x 80) at (1076, 590); the sign at
// (568, 520) with the logo frame at (568, 515); the designer's drawing area (600 x 260) centred at (568, 400) once
// the board has dropped, its confirm button at (868, 460).
class Home : public SceneTest {
protected:
    Home()
    {
        // The four buttons share one size, 100 x 80, so a tap at the centre given for a button
        // stays on it with 50 to spare sideways and 40 up and down.
        for (const char* picture : {GameUILayoutLayer::kStartPicture, GameUILayoutLayer::kPrivacyPicture,
                                    GameUILayoutLayer::kNextPicture, GameUILayoutLayer::kHomePicture})
            writePicture(picture, 100, 80);
        writeText("res/LogoNode.csb", kLogoLayout);
        writePicture(HomeScene::kLogoMaskPicture, 560, 180);
        writePicture(DecorateLogoLayer::kFramePicture, 660, 320);
        writePicture(DecorateLogoLayer::kDrawBgPicture, 600, 260);
        // The mask is 20 smaller than the drawing area in both directions. Centred, it leaves a
        // border of 10 pixels on each side, and the pixel checks on the saved logo depend on that
        // border.
        writePicture(DecorateLogoLayer::kMaskPicture, 580, 240);
        writePicture(DecorateLogoLayer::kConfirmPicture, 100, 100);
        // These tests go straight to the home scene. In the loading scene's tests, files under
        // res/ are found by their bare names once the preload has run, so the fixture has to add
        // the search path itself.
        engine::FileUtils::getInstance()->addSearchPath("res/");
    }

    // Replaces `home` on each call. A test that starts a second home scene must not use pointers
    // taken from the first one afterwards.
    HomeScene* startHome()
    {
        home = start<HomeScene>();
        return home;
    }
    // Until the start button has spun in, then Play.
    DecorateLogoLayer* play()
    {
        // The tap is sent to a fixed point, so the button must have reached its place first. The
        // result is null if the designer did not open, which callers assert before they use it.
        advance(5.1f);
        tap(kStart);
        return designer();
    }
    // Searches the tree under `home` at each call and keeps no pointer, so a designer that has
    // removed itself shows up as null. Needs startHome to have run.
    DecorateLogoLayer* designer() const
    {
        std::vector<DecorateLogoLayer*> open = nodesUnder<DecorateLogoLayer>(home);
        return open.empty() ? nullptr : open.front();
    }
    // The board drops for 1 s; then confirm.
    void confirm()
    {
        // The confirm button comes down with the board and is at kConfirm only after the drop. A
        // second attempt in the same popup can tap kConfirm directly, as the board has landed by
        // then.
        advance(DecorateLogoLayer::kBoardDropDuration);
        tap(kConfirm);
    }
    std::string logoFile() const { return storagePath() + "/logo.png"; }
    // Null means that the running scene has no child with this tag, or that the child is not a
    // Dialog. The tests read null as "no dialog is open".
    Dialog* openDialog() const
    {
        return dynamic_cast<Dialog*>(harness->director()->getRunningScene()->getChildByTag(9999));
    }

    // Not owned: the pointer is good only while the director keeps that scene.
    HomeScene* home = nullptr;
    const engine::Vec2 kStart{568, 240};
    const engine::Vec2 kNext{1076, 590};
    const engine::Vec2 kConfirm{868, 460};
    // Off the frame's centre (568, 515) by 132 and 45, which is less than half of the 560 x 180
    // logo mask (280 and 90).
    const engine::Vec2 kOnLogo{700, 560};
};

TEST_F(Home, PlayOpensTheDesignerOverTheScreenAndOffersNext)
{
    startHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(GameUIEvent::getInstance()->m_nNextStep, 0);
    EXPECT_EQ(GameDataManager::getInstance()->m_nBoxStage, 0);
    ASSERT_NE(home->getLogoNode(), nullptr);
    EXPECT_EQ(home->getLogoNode()->getPosition(), engine::Vec2(568, 520));

    DecorateLogoLayer* open = play();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->getParent(), home->m_pUILayer);
    EXPECT_EQ(open->getLocalZOrder(), HomeScene::kDesignerZOrder);
    EXPECT_FALSE(home->getMoreGameButton()->isVisible());
    EXPECT_FALSE(home->isLogoTouchEnabled());
    auto* next = dynamic_cast<engine::ui::Button*>(home->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getPosition(), kNext);
    EXPECT_FALSE(home->getLogoNode()->getChildByName("car")->isVisible());

    auto* startButton = home->m_pGameUILayer->getButton(GameUILayoutLayer::kTagStart);
    advance(0.5f);
    EXPECT_LT(startButton->getPositionY(), -500.0f); // sent away, for good
    // Disabled as well as moved, so the button cannot start the designer a second time.
    EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(startButton)->isEnabled());
    EXPECT_EQ(JavaSide::userProperties().front().value, HomeScene::kLevel);
}

// Follows one design through the whole chain: the permission request, the file on disk, its
// pixels, the flight into the sign, and the sign becoming a way back into the designer.
TEST_F(Home, AGrantedConfirmSavesTheLogoWithItsAlphaAndItFliesIntoTheSign)
{
    startHome();
    DecorateLogoLayer* open = play();
    ASSERT_NE(open, nullptr);
    // A drawing that overflows the drawing area: the mask (580 x 240, centred) cuts it.
    const engine::Color4B ink(200, 40, 20, 255);
    // 700 x 400 exceeds the 600 x 260 area on all sides, so a transparent pixel in the saved logo
    // can only come from the mask and not from a drawing that was too small.
    writePicture("drawing.png", 700, 400, ink);
    open->getClipping()->addChild(engine::Sprite::create("drawing.png"));
    confirm();
    step(3); // the answer, the save a frame later
    EXPECT_EQ(designer(), nullptr);
    ASSERT_EQ(JavaSide::permissionRequests().size(), 1u);
    EXPECT_EQ(JavaSide::permissionRequests()[0].requestCode, 1);
    EXPECT_EQ(JavaSide::permissionRequests()[0].mask, 0x800000);

    ASSERT_TRUE(std::filesystem::exists(logoFile()));
    engine::Image* logo = engine::Image::createWithImageFile(logoFile());
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getWidth(), 600);
    EXPECT_EQ(logo->getHeight(), 260);
    EXPECT_TRUE(logo->hasAlpha());
    // Reads four bytes per pixel, rows from the top, which is why the alpha channel is checked
    // first. In a 600 wide logo, pixel (300, 130) starts at byte 4 * (130 * 600 + 300) = 313200.
    const auto pixel = [logo](int x, int y) {
        const unsigned char* p = logo->getData() + 4 * (y * logo->getWidth() + x);
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    };
    const engine::Color4B clear(0, 0, 0, 0);
    EXPECT_EQ(pixel(300, 130), ink) << "the middle keeps the drawing";
    // With the border of 10, the mask covers x 10 to 589 and y 10 to 249. So (11, 11) and (588,
    // 248) lie just inside two opposite corners, while x 8 and y 251 further down lie just
    // outside.
    EXPECT_EQ(pixel(11, 11), ink);
    EXPECT_EQ(pixel(588, 248), ink);
    EXPECT_EQ(pixel(0, 0), clear) << "outside the mask: transparent";
    EXPECT_EQ(pixel(8, 130), clear);
    EXPECT_EQ(pixel(300, 251), clear);
    EXPECT_EQ(pixel(599, 259), clear);

    // The sign takes touches again only when the flight is over, so this check must come before
    // time is advanced.
    EXPECT_FALSE(home->isLogoTouchEnabled()); // still flying
    advance(0.5f);
    EXPECT_TRUE(home->isLogoTouchEnabled());
    EXPECT_TRUE(home->getMoreGameButton()->isVisible());
    ASSERT_EQ(home->getLogoClip()->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(home->getLogoClip()->getChildren().at(0)->getScale(), 1.2f);

    tap(kOnLogo); // the logo frame reopens the designer
    EXPECT_NE(designer(), nullptr);
}

TEST_F(Home, ARefusalOnlyLogsAndTheDesignerStaysOpen)
{
    // The policy gives the way of answering, whether the permission is granted, and the delay in
    // frames. It has to be set before confirm, which sends the request.
    JavaSide::setPermissionPolicy({JavaSide::AnswerMode::AtOnce, false, 0});
    startHome();
    ASSERT_NE(play(), nullptr);
    confirm();
    step(3);
    EXPECT_NE(designer(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(logoFile()));
    // The text is matched as the program logs it, so this literal has to change together with the
    // message.
    EXPECT_TRUE(harness->hasLogLine("-------->anroid runtime permisson was not  granted,requestcode = 1"));

    // The default policy grants. The designer was never closed, so the same confirm button can ask
    // again.
    JavaSide::setPermissionPolicy({});
    tap(kConfirm); // asking again
    step(3);
    EXPECT_EQ(designer(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(logoFile()));
}

TEST_F(Home, AnAnswerArrivingAfterTheDesignerIsGoneReachesNobody)
{
    JavaSide::setPermissionPolicy({JavaSide::AnswerMode::AfterFrames, true, 10});
    startHome();
    DecorateLogoLayer* open = play();
    ASSERT_NE(open, nullptr);
    confirm();
    // Shows that the request is still waiting when the designer is taken away. Without this the
    // test could pass on an answer that had already come.
    EXPECT_TRUE(RuntimePermissionManager::getInstance()->hasPermissionResultCallback());
    open->removeFromParent();
    step(); // the designer is destroyed
    EXPECT_FALSE(RuntimePermissionManager::getInstance()->hasPermissionResultCallback());
    // 12 frames exceed the delay of 10, so the answer has arrived by the time the file is looked
    // for.
    step(12); // the answer comes
    EXPECT_FALSE(std::filesystem::exists(logoFile()));
}

TEST_F(Home, TheSavedLogoShowsInTheSignAndWithoutOneTheFrameStaysEmpty)
{
    startHome();
    advance(0.6f);
    ASSERT_NE(home->getLogoClip(), nullptr);
    EXPECT_EQ(home->getLogoClip()->getChildrenCount(), 0u);
    EXPECT_EQ(home->getLogoClip()->getParent()->getName(), "selfdesign");

    // An opaque white 8 x 8 picture, 4 * 8 * 8 = 256 bytes. The vector is a temporary that lives
    // until this full expression ends, so its data stays valid during the call.
    engine::Image* picture = engine::Image::createWithRawData(std::vector<std::uint8_t>(4 * 8 * 8, 255).data(),
                                                              4 * 8 * 8, 8, 8, false);
    ASSERT_TRUE(picture->saveToFile(logoFile()));
    // A fresh home scene is needed, because the first one was built while no logo file existed.
    startHome();
    advance(0.6f);
    EXPECT_EQ(home->getLogoClip()->getChildrenCount(), 1u);
}

// The same tap reopens the designer once a logo has been confirmed. Here none has been, so the
// sign must ignore it even though the start button has finished coming in.
TEST_F(Home, ATouchOnTheLogoBeforeAConfirmIsNotEvenTaken)
{
    startHome();
    advance(5.1f);
    tap(kOnLogo);
    EXPECT_EQ(designer(), nullptr);
}

TEST_F(Home, NextGoesToThePizzaKindSceneOnceTheDesignerHasClosed)
{
    startHome();
    ASSERT_NE(play(), nullptr);
    advance(DecorateLogoLayer::kBoardDropDuration);
    tap(kNext); // the designer is modal: its dim takes the tap
    EXPECT_TRUE(dynamic_cast<engine::ui::Widget*>(home->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext))
                    ->isEnabled());
    EXPECT_NE(designer(), nullptr);
    tap(kConfirm);
    step(3);
    ASSERT_EQ(designer(), nullptr);
    advance(0.6f); // the logo's flight and its sound
    tap(kNext);
    EXPECT_EQ(GameUIEvent::getInstance()->m_nNextStep, 0);
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(home->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext))
                     ->isEnabled()); // for 0.3 s
    const std::vector<std::string> effects = effectsPlayed();
    // Guards the index below: size() is unsigned, so subtracting 2 from a shorter list would wrap
    // around. With exactly two effects the next sound is at index 0.
    ASSERT_GE(effects.size(), 2u); // the next sound, then the new scene's greeting
    EXPECT_EQ(effects[effects.size() - 2], "sound/basic/next.mp3");
    settle();
    EXPECT_NE(shown<ChoosePackageScene>(), nullptr);
}

TEST_F(Home, TheBackKeyAsksWhetherToQuitAndYesEndsTheSessionAndTheApp)
{
    startHome();
    harness->key(engine::EventKeyboard::KeyCode::KEY_BACK);
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    bool asked = false;
    for (engine::Label* label : nodesUnder<engine::Label>(dialog))
        asked = asked || label->getString() == HomeScene::kQuitQuestion;
    EXPECT_TRUE(asked);
    harness->key(engine::EventKeyboard::KeyCode::KEY_BACK); // closes it
    EXPECT_EQ(openDialog(), nullptr);

    harness->key(engine::EventKeyboard::KeyCode::KEY_BACK);
    // Fetched again, because the second back key closed the dialog that the old pointer meant.
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->onBack(); // yes
    // The session ends within the dialog's callback itself, before another frame runs. The
    // director is asked only after one more step.
    EXPECT_EQ(JavaSide::endedSessions(), 1);
    step();
    EXPECT_TRUE(harness->director()->hasEnded());
}

TEST_F(Home, BuildingTheHomeSceneResetsTheFinishedFood)
{
    DecorateManager* food = DecorateManager::getInstance();
    engine::Node* holder = engine::Node::create();
    // The shared food node gets a parent and a child first, so that both halves of the reset,
    // detaching and emptying, have something to undo.
    holder->addChild(food);
    food->addChild(engine::Node::create());
    startHome();
    EXPECT_EQ(food->getParent(), nullptr);
    EXPECT_EQ(food->getChildrenCount(), 0u);
}

} // namespace
} // namespace scenes_test
