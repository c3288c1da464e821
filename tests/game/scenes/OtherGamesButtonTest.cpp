/*
 * Checks how the button for other games gets its pictures, appears, takes taps and hears of
 * finished downloads. The fixture writes the picture files, but a button knows of them only after
 * givePictures() has handed their paths to the Java side, so a test decides by the order of calls
 * whether a button finds pictures when it is created. The manager keeps a single receiver for the
 * download notice, the button created last. It is shared between tests, so the fixture clears it
 * at the end. Showing is animated, and a test must wait for kShowDuration before it taps or
 * measures the final size.
 */
#include <string>

#include "SceneFixture.h"
#include "engine/2d/ClippingNode.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "framework/KOBMoreGameButton.h"
#include "framework/KOBMoreGameManager.h"
#include "platform/JavaSide.h"

namespace scenes_test {
namespace {

using platform::JavaSide;

// The Java side's pictures are files of the asset root, given as absolute paths as the Java side gives them.
// The small button picture is 45 x 48 (shown twice as large, 90 x 96), the large one 103 x 142, the icon 80 x 80.
class OtherGamesButton : public SceneTest {
protected:
    // The parent is moved to (300, 200) so that positions in the parent and on the screen differ,
    // and a mix-up of the two makes the taps miss.
    OtherGamesButton()
    {
        writePicture("downloads/small.png", 45, 48);
        writePicture("downloads/button.png", 103, 142);
        writePicture("downloads/icon.png", 80, 80);
        scene = engine::Scene::create();
        parent = engine::Node::create();
        parent->setPosition(300, 200);
        scene->addChild(parent);
        harness->director()->runWithScene(scene);
        step();
    }
    // The manager outlives the test, and a receiver left in it would carry over into the next one.
    ~OtherGamesButton() override { KOBMoreGameManager::getInstance()->setDownloadedDelegate(nullptr); }

    // Called before create(), the button sets itself up at once. Called afterwards, it takes the
    // download notice to do so.
    void givePictures() const
    {
        JavaSide::setMoreGamesPaths({assetRoot() + "downloads/small.png", assetRoot() + "downloads/button.png",
                                     assetRoot() + "downloads/icon.png", ""});
    }
    // A small button at (100, 100) in the parent, i.e. (400, 300) on the screen, counting its clicks.
    KOBMoreGameButton* addSmallButton()
    {
        KOBMoreGameButton* button = KOBMoreGameButton::create(true);
        button->setClickCall([this](KOBMoreGameButton*) { ++clicks; });
        parent->addChild(button);
        button->setPosition(100, 100);
        // The button grows from scale 0, so a tap before this time could miss it. Without pictures
        // the button is returned hidden.
        advance(KOBMoreGameButton::kShowDuration);
        return button;
    }

    // The two pointers do not own their nodes: the director holds the running scene, and the scene
    // holds the parent.
    engine::Scene* scene = nullptr;
    engine::Node* parent = nullptr;
    int clicks = 0;
    // 30 right of and 40 above the button's centre. That is inside the half size of 45 x 48 but
    // outside the 22.5 x 24 of the unscaled picture, so a hit also proves the doubled size.
    const engine::Vec2 onButton{430, 340}; // inside the 90 x 96 box around (400, 300)
};

TEST_F(OtherGamesButton, WithPicturesItShowsItselfAndATapOnItClicks)
{
    givePictures();
    KOBMoreGameButton* button = KOBMoreGameButton::create(true);
    parent->addChild(button);
    button->setPosition(100, 100);
    EXPECT_EQ(JavaSide::iconRefreshes(), 1);
    EXPECT_TRUE(button->isVisible());
    // The starting state of the animation: no width and half a turn back. It ends upright at scale
    // 2.
    EXPECT_EQ(button->getScaleX(), 0.0f);
    EXPECT_EQ(button->getRotation(), -180.0f);
    advance(KOBMoreGameButton::kShowDuration);
    EXPECT_EQ(button->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 2.0f);

    button->setClickCall([this](KOBMoreGameButton*) { ++clicks; });
    tap(onButton);
    tap({460, 300}); // beyond the right edge
    EXPECT_EQ(clicks, 1);
}

TEST_F(OtherGamesButton, AHiddenButtonTakesNoTapsAndLeavesThemToWhatLiesBehind)
{
    givePictures();
    int behind = 0;
    // Stands for whatever lies behind the button. It is tied to the scene node, so it is asked
    // after the button and gets a tap only if the button does not swallow it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++behind;
        return true;
    };
    harness->director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    KOBMoreGameButton* button = addSmallButton();

    tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behind, 0); // the button swallowed it

    // Two ways of being hidden are tried, by the button's own flag and by its parent's. Each lets
    // one tap through, which makes 2 behind and leaves the clicks at 1.
    button->setVisible(false);
    tap(onButton);
    button->setVisible(true);
    parent->setVisible(false);
    tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behind, 2);

    parent->setVisible(true);
    tap(onButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(OtherGamesButton, WithoutPicturesItStaysHiddenAndNeverClicks)
{
    KOBMoreGameButton* button = addSmallButton();
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->hasImages());
    // Made visible and given a size by hand, so that missing pictures are the only reason left for
    // ignoring the tap.
    button->setVisible(true);
    button->setContentSize({90, 96});
    tap(onButton);
    EXPECT_EQ(clicks, 0);
}

TEST_F(OtherGamesButton, TheDownloadedNoticeSetsTheNewestButtonUpAtTheNextFrame)
{
    // Both are created before there are pictures, so both start empty. The second takes the first
    // one's place as receiver.
    KOBMoreGameButton* first = addSmallButton();
    KOBMoreGameButton* button = addSmallButton();
    EXPECT_EQ(KOBMoreGameManager::getInstance()->getDownloadedDelegate(), button);
    givePictures();

    testing::internal::CaptureStdout();
    JavaSide::notifyIconsDownloaded();
    // The notice needs two frames: the first brings it to the receiver, which prints the line, and
    // the second sets up the pictures. After the first the button must still be empty.
    step(); // the notice reaches the game
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "downloadImagesFinished\n");
    EXPECT_FALSE(button->hasImages());
    step(); // the set-up runs a frame later
    EXPECT_TRUE(button->hasImages());
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(first->hasImages()); // no longer the receiver

    // The animation starts with the late set-up, so the wait made in addSmallButton() does not
    // count for it.
    advance(KOBMoreGameButton::kShowDuration);
    tap(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(OtherGamesButton, ADestroyedButtonIsNoLongerTheReceiver)
{
    KOBMoreGameManager* manager = KOBMoreGameManager::getInstance();
    // Receiver for a moment only, until newer is created.
    engine::RefPtr<KOBMoreGameButton> older(KOBMoreGameButton::create(true));
    {
        engine::RefPtr<KOBMoreGameButton> newer(KOBMoreGameButton::create(false));
        EXPECT_EQ(manager->getDownloadedDelegate(), newer.get());
        step(); // the autorelease pool lets go; the RefPtr holds it
    }
    // The last reference to newer went with the block. The manager ends up with no receiver and
    // does not fall back to older, although that one still exists.
    step();
    EXPECT_EQ(manager->getDownloadedDelegate(), nullptr);
    older = nullptr; // not the receiver: changes nothing
    step();
    EXPECT_EQ(manager->getDownloadedDelegate(), nullptr);

    testing::internal::CaptureStdout();
    JavaSide::notifyIconsDownloaded();
    step(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nobody is told";
}

TEST_F(OtherGamesButton, TheLargeFormShowsTheIconInsideTheMask)
{
    givePictures();
    KOBMoreGameButton* button = KOBMoreGameButton::create(false);
    parent->addChild(button);
    EXPECT_TRUE(harness->hasLogLine("Can not find moregames/moregame_mask.png"));
    ASSERT_NE(button->getIconClipper(), nullptr);
    EXPECT_EQ(button->getIconClipper()->getStencil(), nullptr);
    EXPECT_EQ(button->getScaleX(), 1.0f); // the button picture is the large size already

    // Written only after the first button was created without it. The next one does find the mask,
    // so the failed search is not remembered.
    writePicture(KOBMoreGameButton::kMaskPicture, 80, 80);
    KOBMoreGameButton* masked = KOBMoreGameButton::create(false);
    parent->addChild(masked);
    engine::ClippingNode* clipper = masked->getIconClipper();
    ASSERT_NE(clipper, nullptr);
    EXPECT_NE(clipper->getStencil(), nullptr);
    // In the large form the icon's clipper grows from 0 to 1, whereas the button itself stands at
    // scale 1 from the start.
    EXPECT_EQ(clipper->getScale(), 0.0f);
    ASSERT_EQ(clipper->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(clipper->getChildren().at(0)->getScaleX(), 2.0f); // 80 -> 160
    advance(KOBMoreGameButton::kShowDuration);
    EXPECT_EQ(clipper->getScale(), 1.0f);
    EXPECT_TRUE(masked->isVisible());
}

TEST_F(OtherGamesButton, ShowButtonPlacesItByTheParentsLowerRightCornerAndAddsItOnce)
{
    engine::Node* holder = engine::Node::create();
    holder->setContentSize({500, 300});
    scene->addChild(holder);
    KOBMoreGameButton* button = KOBMoreGameButton::create(true);
    button->showButton(holder, false);
    EXPECT_EQ(button->getParent(), holder);
    EXPECT_EQ(button->getLocalZOrder(), 9999);
    // A margin of 18 plus half of 90 x 96 gives (437, 66). No pictures were handed over in this
    // test, so the size does not depend on them.
    EXPECT_EQ(button->getPosition(), engine::Vec2(500 - 18 - 45, 18 + 48));
    // A second call with another parent must leave the button where it is.
    button->showButton(scene, false);
    EXPECT_EQ(button->getParent(), holder);
}

} // namespace
} // namespace scenes_test
