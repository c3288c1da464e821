// The baking scene: the pizza on the shovel into the oven, baked, onto the plate, Next to the box scene.
#include <filesystem>

#include "NormalKitchenFixture.h"
#include "Unit/DragNode.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Layer.h"
#include "engine/render/Image.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "managers/GameUIEvent.h"
#include "scenes/BakeNormalPizzaScene.h"
#include "scenes/DecorateScene.h"
#include "scenes/GameScenes.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/HandOverPicture.h"
#include "scenes/MakeNormalPizzaScene.h"

namespace scenes_test {
namespace {

// The middle of the screen and also of the oven square, which spans 468 to 668 across and 220 to
// 420 up. A release here therefore counts as a drop in the oven.
const engine::Vec2 kCentre(568.0f, 320.0f);

// Supplies the pictures the earlier kitchen steps would have left in storage, so the baking scene
// can start without them being played. `bake` is set by startBaking or by the test itself.
class NormalBaking : public NormalKitchenTest {
protected:
    NormalBaking()
    {
        for (const char* name : {"normal_cheese.png", "normal_dec.png", "normal_decripe.png"})
            writeHandOver(name, engine::Color4B(200, 200, 0, 255));
    }
    // Fills a 460 x 460 picture with one colour and overwrites a file of the same name, which lets
    // a test replace a picture halfway through.
    void writeHandOver(const std::string& name, engine::Color4B colour)
    {
        std::vector<engine::Color4B> pixels(460 * 460, colour);
        engine::Image* image = engine::Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                                                pixels.size() * 4, 460, 460, false);
        ASSERT_TRUE(image->saveToFile(storagePath() + "/" + name));
    }
    BakeNormalPizzaScene* startBaking()
    {
        bake = start<BakeNormalPizzaScene>();
        // The shovel accepts touches only after its entrance, so tests that drag it must let this
        // time pass.
        advance(1.1f);
        return bake;
    }
    // Drags the shovel so that its action point ends at `to`.
    void dragShovelTo(const engine::Vec2& to)
    {
        const engine::Vec2 from = onScreen(bake->m_pSholve);
        const engine::Vec2 point = bake->m_pSholve->getWorldSpaceActionPoint();
        // The drag moves the shovel's own position, so the target is shifted by the gap between
        // that and the action point. For example, a shovel at x 388 with its point at 438 is
        // dragged to 250 to bring the point to 300.
        dragTo(bake->m_pSholve, from + (to - point), 20);
    }
    void bakeAndPlate()
    {
        startBaking();
        // Sets by hand the flag that a first drag sets, then reports a release at the oven's
        // centre, so the baking starts without the shovel being moved. The wait covers the baking
        // and the plate's entrance.
        bake->m_bZoomed = true;
        bake->dragNodeTouchEnded(bake->m_pSholve, kCentre);
        advance(BakeNormalPizzaScene::kBakeTime + 1.1f);
    }
    BakeNormalPizzaScene* bake = nullptr;
};

TEST_F(NormalBaking, ThePizzaIsRebuiltOnTheShovelFromTheHandOverPicturesWhichComesInAndWaits)
{
    bake = start<BakeNormalPizzaScene>();
    ASSERT_NE(bake, nullptr);
    EXPECT_EQ(GameUIEvent::getInstance()->m_nNextStep, 1);
    EXPECT_EQ(bake->m_pPizza->getChildrenCount(), 3u) << "the crust, the cheese and the toppings";
    EXPECT_FALSE(bake->m_pSholve->getTouchEnabled());
    advance(1.1f);
    EXPECT_TRUE(bake->m_pSholve->getTouchEnabled());
    EXPECT_TRUE(played("vo_drag2oven.mp3"));
    EXPECT_EQ(onScreen(bake->m_pSholve), engine::Vec2(388.0f, 100.0f));
    EXPECT_EQ(bake->m_pFireClip->getParent(), bake->m_pOvenSprite);
    EXPECT_EQ(missingAssets(), 0u);
}

TEST_F(NormalBaking, AMissingHandOverPictureIsLeftOut)
{
    // One of three pictures is gone, so the pizza is rebuilt from the remaining two.
    std::filesystem::remove(storagePath() + "/normal_dec.png");
    startBaking();
    EXPECT_EQ(bake->m_pPizza->getChildrenCount(), 2u);
}

TEST_F(NormalBaking, APictureThatCannotBeWrittenIsReportedAndTheBakingSceneGoesOnWithoutIt)
{
    std::filesystem::remove(storagePath() + "/normal_dec.png");
    // A directory under the picture's name blocks both writing and reading, so the same obstacle
    // serves the failed save and the scene's start.
    std::filesystem::create_directory(storagePath() + "/normal_dec.png"); // nothing can be written there
    engine::Node* layer = engine::Node::create();
    EXPECT_FALSE(HandOverPicture::save(layer, 460, 460, storagePath() + "/normal_dec.png"));
    EXPECT_GT(harness->countLogLines("HandOverPicture: could not write"), 0u);
    startBaking();
    EXPECT_EQ(bake->m_pPizza->getChildrenCount(), 2u);
}

TEST_F(NormalBaking, EachReaderSeesTheHandOverPictureAsLastWrittenNotAsCached)
{
    const std::string path = storagePath() + "/normal_dec.png";
    engine::Sprite* first = HandOverPicture::load(path);
    ASSERT_NE(first, nullptr);
    // Keeps the first texture alive during the comparison. If it were freed, the second could be
    // given the same address and the pointers would look equal. The release further down balances
    // this.
    first->retain();
    writeHandOver("normal_dec.png", engine::Color4B(0, 0, 255, 255));
    engine::Sprite* second = HandOverPicture::load(path);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->getTexture(), first->getTexture()) << "the next pizza's toppings, not the last one's";
    first->release();
    std::filesystem::remove(path);
    EXPECT_EQ(HandOverPicture::load(path), nullptr);
    EXPECT_GT(harness->countLogLines("HandOverPicture: cannot read"), 0u);
}

TEST_F(NormalBaking, ATapBeforeTheFirstDragSendsTheShovelBackEvenOverTheOven)
{
    startBaking();
    bake->dragNodeClicked(bake->m_pSholve, kCentre);
    // The oven's front appears when a baking starts, so null is used in these tests as the sign
    // that none has.
    EXPECT_EQ(bake->m_pOvenFront, nullptr);
    advance(0.6f);
    EXPECT_EQ(bake->m_pSholve->getLocalZOrder(), 0);
    EXPECT_EQ(onScreen(bake->m_pSholve), engine::Vec2(388.0f, 100.0f));
}

TEST_F(NormalBaking, TheFirstDragZoomsTowardsTheOvenAndOnlyADropInTheOvenSquareBakes)
{
    startBaking();
    dragShovelTo(engine::Vec2(300.0f, 500.0f));
    EXPECT_TRUE(bake->m_bZoomed);
    advance(0.35f);
    EXPECT_FLOAT_EQ(bake->m_pBGLayer->getScale(), 1.3f);
    EXPECT_EQ(bake->m_pOvenFront, nullptr) << "dropped beside the oven: nothing";

    // The accepted case comes last, because a drop that bakes changes the scene for whatever
    // follows. 467.9 and 420.1 miss the square by 0.1, while (668, 420) is its very corner and
    // counts.
    struct Case {
        engine::Vec2 point;
        bool bakes;
    };
    // The square (468, 220, 200, 200), edges included.
    for (const Case& c : {Case{{467.9f, 320.0f}, false}, Case{{568.0f, 420.1f}, false}, Case{{668.0f, 420.0f}, true}}) {
        bake->dragNodeTouchEnded(bake->m_pSholve, c.point);
        EXPECT_EQ(bake->m_pOvenFront != nullptr, c.bakes) << c.point.x << "," << c.point.y;
    }
    EXPECT_FALSE(bake->m_pSholve->getTouchEnabled());
    EXPECT_TRUE(played("vo_wait_seconds.mp3"));
    EXPECT_EQ(bake->m_pSholve->getDragSprite()->getRotation(), 90.0f);
}

TEST_F(NormalBaking, BakingFadesTheToppingsIn1SAndTheCrustIn3SAndEndsAt5SWithThePlate)
{
    startBaking();
    bake->m_bZoomed = true;
    bake->dragNodeTouchEnded(bake->m_pSholve, kCentre);
    // The baked pizza lies ready from the start with the crust first and the toppings second, and
    // baking makes both visible at different speeds.
    ASSERT_EQ(bake->m_pRipePizza->getChildrenCount(), 2u);
    engine::Node* crust = bake->m_pRipePizza->getChildren().at(0);
    engine::Node* toppings = bake->m_pRipePizza->getChildren().at(1);
    EXPECT_EQ(toppings->getPosition(), engine::Vec2(0.0f, 28.0f));
    // The three waits add up: 1 s shows the toppings done, 1 + 2 = 3 s the crust, and 3 + 2 = 5 s
    // the end. Until that end the raw pizza keeps its three parts.
    advance(1.0f);
    EXPECT_EQ(toppings->getOpacity(), 255);
    EXPECT_LT(crust->getOpacity(), 255);
    advance(2.0f);
    EXPECT_EQ(crust->getOpacity(), 255);
    EXPECT_EQ(bake->m_pPizza->getChildrenCount(), 3u);
    advance(2.0f);
    EXPECT_EQ(bake->m_pPizza->getChildrenCount(), 0u) << "the raw pizza is gone";
    EXPECT_TRUE(played("vo_bake_finish.mp3"));
    ASSERT_NE(bake->m_pPlate, nullptr);

    // During the plate's entrance the shovel takes nothing: no second bake, no second plate.
    EXPECT_FALSE(bake->m_bBaked);
    EXPECT_FALSE(bake->m_pSholve->getTouchEnabled());
    // The plate needs about a second to come in. Only then is the pizza marked as baked and the
    // shovel freed for serving.
    advance(1.05f);
    EXPECT_TRUE(bake->m_bBaked);
    EXPECT_TRUE(bake->m_pSholve->getTouchEnabled());
    EXPECT_EQ(onScreen(bake->m_pPlate), engine::Vec2(838.0f, 300.0f));
}

TEST_F(NormalBaking, ADropOnThePlateServesThePizzaAndNextLeadsToTheBoxScene)
{
    // Registers how the box scene is made before Next is tapped, since that is the scene the tap
    // has to lead to.
    GameScenes::set(GameScene::Decorate, &DecorateScene::scene);
    bakeAndPlate();
    bake->dragNodeClicked(bake->m_pSholve, engine::Vec2(100.0f, 600.0f));
    EXPECT_NE(bake->m_pRipePizza->getParent(), bake->m_pPlate) << "a tap beside the plate does nothing";
    // The plate's position is read at this moment, after its entrance. Serving then moves it to
    // the middle, so the point would be out of date later.
    bake->dragNodeClicked(bake->m_pSholve, onScreen(bake->m_pPlate));
    EXPECT_EQ(bake->m_pRipePizza->getParent(), bake->m_pPlate);
    EXPECT_EQ(bake->m_pRipePizza->getPosition(), engine::Vec2(260.0f, 260.0f));
    EXPECT_FALSE(bake->m_pSholve->getTouchEnabled());
    advance(1.05f);
    EXPECT_EQ(onScreen(bake->m_pPlate), engine::Vec2(568.0f, 256.0f));
    EXPECT_TRUE(played("done.mp3"));
    engine::Node* next = bake->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    tap(engine::Vec2(1076.0f, 580.0f));
    settle();
    EXPECT_NE(shown<DecorateScene>(), nullptr);
}

} // namespace
} // namespace scenes_test
