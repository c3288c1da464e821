/*
 * Covers the later stages of the gummy pizza: placing candies and pieces, asking for the storage
 * permission, and saving the two pictures that the box scene gets. The tests jump ahead with
 * playTo, then set how the Java side answers before the tap or drop that asks. That order matters,
 * since an answer can come at once. Results are read from the scene's fields, the recorded
 * requests, the log and the files in the storage folder.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GummyKitchenFixture.h"
#include "Unit/DragNode.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TransitionFade.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "framework/RuntimePermissionManager.h"
#include "platform/JavaSide.h"
#include "scenes/DecorateScene.h"
#include "scenes/GameUILayoutLayer.h"

namespace scenes_test {
namespace {

using platform::JavaSide;

class GummyTopping : public GummyKitchen {
protected:
    // Looks the button up anew on each call and gives null when the layer has none, which is why
    // checks made before it first appears test the pointer too.
    engine::ui::Button* next() const
    {
        return dynamic_cast<engine::ui::Button*>(kitchen->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext));
    }
    // Counts over the whole test so far, so a second request shows as 2 and not as 1.
    std::size_t requests(int code) const
    {
        std::size_t count = 0;
        for (const JavaSide::PermissionRequest& request : JavaSide::permissionRequests())
            count += request.requestCode == code && request.mask == MakeGummyPizzaScene::kStoragePermissionMask;
        return count;
    }
    void answer(bool grant) { JavaSide::setPermissionPolicy({JavaSide::AnswerMode::AtOnce, grant, 0}); }
    // The picture's pixel, x from the left and y from the bottom, as the scene's points are.
    static engine::Color4B pixel(const engine::Image* image, int x, int y)
    {
        // Image rows are stored from the top with four bytes a pixel, so y is flipped: in a
        // picture 340 high, y 0 reads row 339 and y 339 reads row 0. Both coordinates must lie
        // inside the picture, as nothing checks them here.
        const std::uint8_t* p = image->getData() + 4 * ((image->getHeight() - 1 - y) * image->getWidth() + x);
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    // Where a point of the pan (world space) lies in a saved picture of the pan's content.
    engine::Vec2 inPicture(const engine::Vec2& point, const engine::Image* image) const
    {
        // The content's origin lies in the middle of the picture, so half its size is added: a
        // local point of (0, 100) becomes (170, 270) in a picture of 340 by 340.
        const engine::Vec2 local = probe->m_pPanContent()->convertToNodeSpace(point);
        return local + engine::Vec2(image->getWidth() / 2.0f, image->getHeight() / 2.0f);
    }
};

TEST_F(GummyTopping, RedCandiesLieOnTheirCircleAndPlacedCandiesShowNext)
{
    ASSERT_NO_FATAL_FAILURE(playTo(4));
    engine::Sprite* plate = probe->m_pRedCandyPlate();
    ASSERT_NE(plate, nullptr);
    const engine::Vec2 centre(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    ASSERT_EQ(plate->getChildrenCount(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        // Child positions count from the plate's corner, so its centre is taken off first. Even
        // indices must then lie in the upper half and odd ones in the lower.
        const engine::Vec2 offset = plate->getChildren().at(i)->getPosition() - centre;
        EXPECT_NEAR(offset.length(), 50.0f, 1e-3f) << i;
        EXPECT_TRUE(i % 2 ? offset.y <= 0.0f : offset.y >= 0.0f) << i;
    }
    EXPECT_FALSE(next() && next()->isVisible());

    // 141 from the point 10 above the pan is too far for a red candy: it goes back and hides.
    const engine::Vec2 target = world(probe->m_pPan()) + engine::Vec2(0, 10);
    dropAt(probe->m_pRedCandy(), target + engine::Vec2(141, 0));
    advance(0.6f);
    EXPECT_TRUE(probe->m_vPlacedCandies().empty());
    EXPECT_FALSE(probe->m_pRedCandy()->isVisible());
    EXPECT_FALSE(next() && next()->isVisible());
    // Accepted at 139 and refused at 141, which pins the reach of a red candy between the two.
    dropAt(probe->m_pRedCandy(), target + engine::Vec2(0, 139));
    ASSERT_EQ(probe->m_vPlacedCandies().size(), 1u);
    const float turn = probe->m_vPlacedCandies()[0]->getRotation();
    // The turn is one of ten steps from -50 to 40. Adding 50 keeps the remainder simple: -30 gives
    // 20 and passes, -35 gives 15 and leaves 5.
    EXPECT_TRUE(turn >= -50 && turn <= 40 && std::fmod(turn + 50, 10.0f) == 0.0f) << turn;
    EXPECT_TRUE(next() && next()->isVisible());
    EXPECT_FALSE(probe->m_pRedCandy()->isVisible());

    // Next: the pieces; a green one is placed at 141 (its reach is 200).
    ASSERT_NO_FATAL_FAILURE(tapNext());
    ASSERT_TRUE(waitFor([&] { return probe->m_nStage() == 5 && probe->m_pGreenCandy()->getTouchEnabled(); }));
    dropAt(probe->m_pGreenCandy(), target + engine::Vec2(141, 0));
    // The red candy placed before counts here as well, hence two.
    EXPECT_EQ(probe->m_vPlacedCandies().size(), 2u);
}

TEST_F(GummyTopping, NextAtStage5AsksOnceAtATimeAndARefusalLetsItAskAgain)
{
    ASSERT_NO_FATAL_FAILURE(playTo(5));
    ASSERT_NO_FATAL_FAILURE(placePieces());
    // Answered later: the second tap while the first request waits asks nothing.
    JavaSide::setPermissionPolicy({JavaSide::AnswerMode::AfterFrames, false, 90});
    ASSERT_NO_FATAL_FAILURE(tapNext());
    EXPECT_TRUE(probe->m_bPermissionPending());
    // At 60 frames a second this is 36 of the 90 frames, so the answer is still out when Next is
    // tapped again.
    advance(0.6f);
    EXPECT_FALSE(next()->isTouchEnabled());
    tap(world(next()));
    EXPECT_EQ(requests(MakeGummyPizzaScene::kCandySaveRequestCode), 1u);

    // The refusal is logged and Next takes taps again; the next tap asks again.
    ASSERT_TRUE(waitFor([&] { return !probe->m_bPermissionPending(); }, 3.0f));
    EXPECT_TRUE(harness->hasLogLine("-------->anroid runtime permisson was not  granted,requestcode = 2"));
    EXPECT_TRUE(next()->isVisible());
    EXPECT_FALSE(std::filesystem::exists(storagePath() + "/candypiece.png"));
    // The policy has to change before the tap, because this answer comes at once.
    answer(true);
    ASSERT_NO_FATAL_FAILURE(tapNext());
    EXPECT_EQ(requests(MakeGummyPizzaScene::kCandySaveRequestCode), 2u);
    step(2);
    EXPECT_TRUE(std::filesystem::exists(storagePath() + "/candypiece.png"));
    EXPECT_FALSE(next()->isVisible());
    EXPECT_TRUE(harness->hasLogLine("-------->anroid runtime permisson was granted,requestcode = 2"));
}

// Laying the candy piece asks for the permission by itself. After a refusal the pan stays
// touchable as the way to ask again, and once the picture is saved it takes no more touches.
TEST_F(GummyTopping, ARefusalAtStage7LetsATapOnThePanAskAgain)
{
    ASSERT_NO_FATAL_FAILURE(playTo(7));
    answer(false);
    ASSERT_NO_FATAL_FAILURE(layCandyPiece());
    step(2);
    EXPECT_EQ(requests(MakeGummyPizzaScene::kPieceSaveRequestCode), 1u);
    EXPECT_FALSE(std::filesystem::exists(storagePath() + "/gummypiece.png"));
    EXPECT_TRUE(probe->m_pPan()->getTouchEnabled());
    answer(true);
    tap(world(probe->m_pPan()));
    step(2);
    EXPECT_EQ(requests(MakeGummyPizzaScene::kPieceSaveRequestCode), 2u);
    EXPECT_FALSE(probe->m_pPan()->getTouchEnabled());
    EXPECT_TRUE(std::filesystem::exists(storagePath() + "/gummypiece.png"));
    ASSERT_NO_FATAL_FAILURE(freeze());
    ASSERT_NO_FATAL_FAILURE(tapNext());
    settle();
    EXPECT_NE(shown<DecorateScene>(), nullptr);
}

// Follows one candy through both pictures by comparing single pixels with the plain colours of the
// pack's pictures.
TEST_F(GummyTopping, TheTwoPicturesHaveThePansSizeKeepTheirAlphaAndShowTheCandiesWhereTheyWerePlaced)
{
    ASSERT_NO_FATAL_FAILURE(playTo(4));
    const engine::Vec2 candyAt = world(probe->m_pPan()) + engine::Vec2(0, 100); // its mirror image lies between the pieces
    dropAt(probe->m_pRedCandy(), candyAt);
    ASSERT_EQ(probe->m_vPlacedCandies().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(tapNext());
    // The red candy and Next were played by hand here, so the fixture is told that group 5 is done
    // and does not play it again.
    markPlayed(5);
    ASSERT_NO_FATAL_FAILURE(placePieces());
    ASSERT_NO_FATAL_FAILURE(tapNext());
    step(2);

    const engine::Color4B candy = colourOf("content/make/gummy/make2/gummy_rad.png");
    const engine::Color4B batter = colourOf("content/make/gummy/make2/plate_medium_white.png");
    engine::Image* candyPiece = engine::Image::createWithImageFile(storagePath() + "/candypiece.png");
    ASSERT_NE(candyPiece, nullptr);
    EXPECT_EQ(candyPiece->getWidth(), 340);
    EXPECT_EQ(candyPiece->getHeight(), 340);
    EXPECT_TRUE(candyPiece->hasAlpha());
    // The pan is round, so the corner of its picture must stay fully transparent.
    EXPECT_EQ(pixel(candyPiece, 0, 0).a, 0);
    const engine::Vec2 at = inPicture(candyAt, candyPiece);
    EXPECT_EQ(pixel(candyPiece, int(at.x), int(at.y)), candy);
    // Upright: the point mirrored about the middle row shows the batter.
    EXPECT_EQ(pixel(candyPiece, int(at.x), 339 - int(at.y)), batter);

    ASSERT_NO_FATAL_FAILURE(freeze());
    markPlayed(6);
    ASSERT_NO_FATAL_FAILURE(playTo(7));
    ASSERT_NO_FATAL_FAILURE(layCandyPiece());
    step(2);
    engine::Image* gummyPiece = engine::Image::createWithImageFile(storagePath() + "/gummypiece.png");
    ASSERT_NE(gummyPiece, nullptr);
    EXPECT_EQ(gummyPiece->getWidth(), 380);
    EXPECT_EQ(gummyPiece->getHeight(), 380);
    EXPECT_EQ(pixel(gummyPiece, 0, 0).a, 0);
    // The piece lies centred at full size: the candy keeps its place from the picture's centre.
    const engine::Vec2 fromCentre = at - engine::Vec2(170, 170);
    EXPECT_EQ(pixel(gummyPiece, int(190 + fromCentre.x), int(190 + fromCentre.y)), candy);
}

TEST_F(GummyTopping, AFailedWriteIsLoggedAndStage7GoesOnWithoutAPiece)
{
    ASSERT_NO_FATAL_FAILURE(playTo(5));
    // A directory under the picture's name makes the write fail even though the permission is
    // given.
    std::filesystem::create_directories(storagePath() + "/candypiece.png"); // a place no file can be written
    ASSERT_NO_FATAL_FAILURE(playTo(7));
    EXPECT_EQ(harness->countLogLines("MakeGummyPizzaScene: the hand-over picture " + storagePath() + "/candypiece.png"),
              1u);
    // Without a saved picture there is no piece to lay, so layCandyPiece is left out and the
    // freezing follows directly.
    EXPECT_EQ(probe->m_pCandyPiece(), nullptr);
    // Straight on to the last trip, then Next to the box scene.
    ASSERT_NO_FATAL_FAILURE(freeze());
    ASSERT_NO_FATAL_FAILURE(tapNext());
    settle();
    EXPECT_NE(shown<DecorateScene>(), nullptr);
}

TEST_F(GummyTopping, AnAnswerAfterTheSceneHasGoneReachesNobody)
{
    ASSERT_NO_FATAL_FAILURE(playTo(5));
    ASSERT_NO_FATAL_FAILURE(placePieces());
    JavaSide::setPermissionPolicy({JavaSide::AnswerMode::AfterFrames, true, 30});
    ASSERT_NO_FATAL_FAILURE(tapNext());
    // Shows that the callback was set while the request waited, so that its absence below is due
    // to the scene's end.
    EXPECT_TRUE(RuntimePermissionManager::getInstance()->hasPermissionResultCallback());
    harness->director()->replaceScene(engine::Scene::create());
    step(2);
    EXPECT_FALSE(RuntimePermissionManager::getInstance()->hasPermissionResultCallback());
    // One second is 60 frames, well past the 30 after which the answer arrives, so a late save
    // would have left its file by now.
    advance(1.0f);
    EXPECT_FALSE(std::filesystem::exists(storagePath() + "/candypiece.png"));
}

} // namespace
} // namespace scenes_test
