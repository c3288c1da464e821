/*
 * Plays through the decorating scene: the pizza's arrival, packing on the first item, the colour,
 * pen, sticker, ribbon and sprinkle categories, reset, saving the box picture, and leaving for the
 * sharing or price scene. The tests drive the scene mostly by calling its callbacks through
 * BoxTest's helpers, and use real touches where the touch path matters. Results are read from the
 * node tree, the texture cache, the pen canvas's pixels, the stored picture files and the manager
 * singletons. The first item is special, because the scene refuses input until packing is over.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoxFixture.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "Unit/DecorationUtil.h"
#include "Unit/ItemCell.h"
#include "Unit/ItemScrollView.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "managers/GameUIEvent.h"
#include "managers/SceneManager.h"
#include "platform/JavaSide.h"
#include "scenes/PriceScene.h"
#include "scenes/ShareScene.h"
#include "v2.0/ScribbleShapeNode.h"

namespace scenes_test {
namespace {

using engine::Vec2;
namespace fs = std::filesystem;

class Box : public BoxTest {
protected:
    // Reads m_pBoxNode at each call, because the first item after a reset brings a new node.
    engine::Node* boxChild(const std::string& name) const { return box->m_pBoxNode->getChildByName(name); }
    // Returns the cache key of a sprite's texture, or an empty string when the node is missing, is
    // not a sprite or has no texture.
    std::string textureOf(engine::Node* node) const
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        engine::TextureCache* cache = harness->director()->getTextureCache();
        return sprite && sprite->getTexture() ? cache->getKeyForTexture(sprite->getTexture()) : "";
    }
    // Resolves a picture name to the full path, the same form in which textureOf() returns its
    // key, so the two can be compared.
    std::string keyOf(const std::string& picture) const
    {
        return harness->director()->getTextureCache()->fullPathForName(picture);
    }
    // Asked from the manager on each call instead of being kept, as a reset rebuilds what the
    // manager holds.
    engine::Layer* pizzaLayer() const { return DecorateManager::getInstance()->getLayer(DecorateScene::kPizzaLayer); }
    // Alpha and colour of the canvas pixel under a world point.
    engine::Color4B canvasAt(const Vec2& world) const
    {
        MyRenderTexture* canvas = box->m_pPenCanvas->getCanvas();
        // The parent's space has its origin at the canvas's centre, while pixels count from a
        // corner, so half the canvas size is added: the centre itself becomes (width / 2, height /
        // 2).
        const Vec2 p = canvas->getParent()->convertToNodeSpace(world) +
                       Vec2(box->m_pPenCanvas->getCanvasSize().width / 2, box->m_pPenCanvas->getCanvasSize().height / 2);
        engine::Image* image = canvas->newImage(false);
        // Four bytes for each pixel, row by row. The world point must lie on the canvas, as the
        // index is not checked.
        const std::uint8_t* px = image->getData() + (std::size_t(p.y) * image->getWidth() + std::size_t(p.x)) * 4;
        return engine::Color4B(px[0], px[1], px[2], px[3]);
    }
    void drag(const Vec2& from, const Vec2& to) { harness->drag(from, to, 0.2f, 10); }
};

TEST_F(Box, TheNormalPizzaRisesOnItsPlateAndNextAndResetFollow)
{
    // The kitchen's picture has to be in storage before the scene is built, since the scene puts
    // it on the pizza during creation.
    writeStored("normal_decripe.png", 100, 100, {255, 0, 0, 255});
    startBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->localStudioPath("x"), "res/x");
    EXPECT_EQ(GameUIEvent::getInstance()->m_nNextStep, 2);
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), box->m_pDecorateLayer);
    EXPECT_EQ(box->m_pDecorateLayer->getPosition(), Vec2(50, 0));
    EXPECT_EQ(box->m_pPizza->getParent(), pizzaLayer());
    ASSERT_EQ(box->m_pPizza->getChildrenCount(), 1u); // the decorated picture of the kitchen
    EXPECT_EQ(box->m_pPizza->getChildren().at(0)->getPosition(), Vec2(60, 92));
    // The Next button does not exist until the pizza has arrived.
    EXPECT_EQ(button(GameUILayoutLayer::kTagNext), nullptr);

    advance(1.6f);
    // Plate and pizza share x = 618 in a layer that is shifted by 50, which gives 668, the x of
    // kBoxWorld.
    EXPECT_EQ(box->m_pPlate->getPosition(), Vec2(618, 235));
    EXPECT_EQ(box->m_pPizza->getPosition(), Vec2(618, 240));
    ASSERT_NE(button(GameUILayoutLayer::kTagNext), nullptr);
    EXPECT_TRUE(button(GameUILayoutLayer::kTagNext)->isVisible());
    EXPECT_TRUE(button(GameUILayoutLayer::kTagReset)->isVisible());
    const std::vector<std::string> played = effectsPlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "sound/vo_pack_pizza.mp3"), played.end());
    EXPECT_EQ(platform::JavaSide::userProperties().back().value, DecorateScene::kLevel);
}

TEST_F(Box, AGummyPizzaWithoutItsPictureStillPacksAndShares)
{
    GameDataManager::getInstance()->m_nPizzaKind = 1;
    startBox();
    // Nothing was stored for kind 1, so there is no pizza node. The steps that follow show that
    // packing, Next and Share cope with the null.
    EXPECT_EQ(box->m_pPizza, nullptr);
    EXPECT_EQ(box->m_nCurItem, -1);
    decorate("color", 1);
    EXPECT_NE(boxChild("box"), nullptr);
    press(GameUILayoutLayer::kTagNext);
    advance(1.6f);
    press(GameUILayoutLayer::kTagShare);
    settle();
    EXPECT_NE(shown<ShareScene>(), nullptr);

    // With its picture the candy pizza is the pizza.
    GameDataManager::getInstance()->m_nPizzaKind = 1;
    writeStored("gummypiece.png", 120, 120, {0, 200, 0, 255});
    // startBox() is not used here: the manager still hangs on the first scene's layer, and the new
    // scene has to take it over as it is.
    harness->director()->replaceScene(DecorateScene::scene());
    step(2);
    // The fixture's pointer still names the first scene, so it is replaced before further checks.
    box = shown<DecorateScene>();
    ASSERT_NE(box->m_pPizza, nullptr);
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), box->m_pDecorateLayer); // moved over, never reset
    EXPECT_EQ(box->m_pPizza->getScaleY(), 0.75f);
}

TEST_F(Box, TheFirstItemBringsTheBoxPacksThePizzaAndIsAppliedAfterwards)
{
    startBox();
    advance(1.6f);
    openCategory("color");
    // The callback is called directly, because pickItem() would wait until packing is over and
    // this test looks at the time in between.
    box->onDecorationCallback(2, 0, ConfigManager::getInstance()->getDecorateFile("color"));
    EXPECT_TRUE(GameDataManager::getInstance()->m_bBoxShown);
    EXPECT_FALSE(box->m_bDecorateEnable);
    press(GameUILayoutLayer::kTagHome); // ignored while packing
    // A child tagged 9999 on the running scene would mean that Home had been accepted.
    EXPECT_EQ(harness->director()->getRunningScene()->getChildByTag(9999), nullptr);
    box->onDecorationCallback(1, 0, ConfigManager::getInstance()->getDecorateFile("color")); // ignored too

    // At 2.05 s the closed box and the pizza are hidden and the packed box stands there, still in
    // its first colour. The chosen item is applied in the 0.3 s after that.
    advance(2.05f);
    EXPECT_FALSE(box->m_pBox->isVisible());
    EXPECT_FALSE(box->m_pPizza->isVisible());
    ASSERT_NE(boxChild("rop"), nullptr);
    EXPECT_EQ(boxChild("rop")->getPosition(), Vec2(-6, 16));
    EXPECT_NE(boxChild("shadow"), nullptr);
    EXPECT_EQ(textureOf(boxChild("box")), keyOf("content/category/color/1.png"));
    advance(0.3f);
    EXPECT_EQ(textureOf(boxChild("box")), keyOf("content/category/color/2.png"));
    // Item 2 and not 1, so the second pick made during packing has left no trace.
    EXPECT_EQ(box->m_nCurItem, 2);
    EXPECT_TRUE(box->m_bDecorateEnable);
    EXPECT_EQ(worldOf(box->m_pBoxNode), kBoxWorld);

    // The sparkle goes where the box is on screen.
    std::vector<engine::ParticleSystemQuad*> sparkles = nodesUnder<engine::ParticleSystemQuad>(box->m_pUILayer);
    ASSERT_EQ(sparkles.size(), 1u);
    // The sparkle belongs to the UI layer, another parent than the box's, so the two places can be
    // compared only in world coordinates.
    EXPECT_EQ(worldOf(sparkles[0]), kBoxWorld);
}

TEST_F(Box, ColoursAndStickersReplaceRibbonsAddUp)
{
    startBox();
    decorate("color", 1);
    // A second colour changes the same "box" child, and a second sticker likewise changes
    // "stickers"; no further node is expected under another name.
    pickItem("color", 2);
    EXPECT_EQ(textureOf(boxChild("box")), keyOf("content/category/color/2.png"));
    decorate("stickers", 1);
    pickItem("stickers", 2);
    EXPECT_EQ(textureOf(boxChild("stickers")), keyOf("content/category/stickers/2.png"));
    EXPECT_EQ(boxChild("stickers")->getPosition(), Vec2(0, 15));
    decorate("bowknot", 1);
    // Picking the same ribbon again still adds one, hence two in the box.
    pickItem("bowknot", 1);
    std::vector<DecorationUtil*> ribbons = nodesUnder<DecorationUtil>(box->m_pBoxNode);
    ASSERT_EQ(ribbons.size(), 2u);
    EXPECT_EQ(ribbons[0]->getLocalZOrder(), 6);

    // A dragged ribbon stops where its centre would leave the box (271 either side of the centre).
    const Vec2 start = worldOf(ribbons[1]);
    // A drag of 400 goes well past the limit of 542 / 2 = 271. The lower bound of 200 shows that
    // the ribbon did follow the finger before it was stopped.
    harness->drag(start, start + Vec2(400, 0), 0.3f, 10);
    EXPECT_LE(ribbons[1]->getPositionX(), 271.0f);
    EXPECT_GT(ribbons[1]->getPositionX(), 200.0f);
}

TEST_F(Box, ThePenDrawsInThePaletteColourTheEraserTakesItAwayAndAColourPastThePaletteIsIgnored)
{
    startBox();
    decorate("pen", 1); // red
    ASSERT_NE(box->m_pPenCanvas, nullptr);
    EXPECT_TRUE(box->m_bPenReady);
    // A level stroke of 200 points whose middle is the box's centre, so sampling kBoxWorld falls
    // on the line.
    const Vec2 from = kBoxWorld + Vec2(-100, 0), to = kBoxWorld + Vec2(100, 0);
    drag(from, to);
    const engine::Color4B drawn = canvasAt(kBoxWorld);
    EXPECT_EQ(drawn.a, 255);
    EXPECT_EQ(drawn.r, 255);
    EXPECT_EQ(drawn.g, 0);
    // The brush picture is 40 across, so a point 60 above the stroke stays clear of it.
    EXPECT_EQ(canvasAt(kBoxWorld + Vec2(0, 60)).a, 0);
    // The box is 326 high and ends 163 above its centre; 200 is beyond that.
    EXPECT_EQ(canvasAt(kBoxWorld + Vec2(0, 200)).a, 0); // outside the box shape nothing lands

    decorate("eraser", 0);
    drag(from, to);
    EXPECT_EQ(canvasAt(kBoxWorld).a, 0);

    decorate("pen", 3); // blue, with the colour brush again
    drag(from, to);
    EXPECT_EQ(canvasAt(kBoxWorld).b, 255);

    // Clears the log so that the count covers this one pick.
    harness->clearLog();
    pickItem("pen", 4);
    EXPECT_EQ(harness->countLogLines("DecorateScene: pen item 4 is past the palette"), 1u);
    // The refused item leaves the previous one, blue, selected.
    EXPECT_EQ(box->m_nCurItem, 3);

    // Another category stops drawing at once.
    openCategory("stickers");
    drag(kBoxWorld + Vec2(0, 50), kBoxWorld + Vec2(0, 100));
    EXPECT_EQ(canvasAt(kBoxWorld + Vec2(0, 75)).a, 0);
}

TEST_F(Box, ToppingsLandUnderTheFingerButNotFromTheStripNorTheRightEdgeNorAfterNext)
{
    startBox();
    advance(1.6f);
    decorate("sprinkle", 1);
    // The count taken here includes the pizza, so later checks measure toppings alone.
    const std::size_t pizzaOnly = pizzaLayer()->getChildrenCount();
    const Vec2 finger(600, 300);
    tap(finger);
    ASSERT_EQ(pizzaLayer()->getChildrenCount(), pizzaOnly + 1);
    engine::Node* topping = pizzaLayer()->getChildren().back();
    EXPECT_EQ(worldOf(topping), finger);
    // The topping is turned by a multiple of 20 degrees, so the remainder is 0 whichever step was
    // drawn.
    EXPECT_EQ(int(topping->getRotation()) % 20, 0);
    EXPECT_EQ(topping->getLocalZOrder(), 1);

    tap({1136 - 50, 300});
    EXPECT_EQ(pizzaLayer()->getChildrenCount(), pizzaOnly + 1);

    // A tap on an item of the strip picks it and places nothing.
    advance(0.6f);
    std::vector<ItemCell*> cells = nodesUnder<ItemCell>(box->m_pItemScrollView);
    ASSERT_EQ(cells.size(), 2u);
    // Item 2 is picked first so that the tap on item 1 makes a visible change to m_nCurItem.
    pickItem("sprinkle", 2);
    // Chosen by tag, as the order in which the cells are found is not relied on.
    ItemCell* first = cells[0]->getTag() == 1 ? cells[0] : cells[1];
    tap(first->convertToWorldSpace(Vec2(first->getContentSize().width / 2, first->getContentSize().height / 2)));
    EXPECT_EQ(box->m_nCurItem, 1);
    EXPECT_EQ(pizzaLayer()->getChildrenCount(), pizzaOnly + 1);

    press(GameUILayoutLayer::kTagNext);
    advance(1.6f); // the decorate layer has moved up by 100
    tap(finger);
    EXPECT_EQ(pizzaLayer()->getChildrenCount(), pizzaOnly + 1);
}

TEST_F(Box, ResetSendsTheBoxAwayEmptiesItAndRebuildsThePizza)
{
    startBox();
    advance(1.6f);
    // Before any item: nothing moves, the pizza hides and rises again 1.2 s later.
    press(GameUILayoutLayer::kTagReset);
    EXPECT_FALSE(box->m_pPizza->isVisible());
    EXPECT_FALSE(button(GameUILayoutLayer::kTagNext)->isEnabled());
    advance(1.3f);
    EXPECT_TRUE(box->m_pPizza->isVisible());
    EXPECT_LT(box->m_pPizza->getPositionY(), 0.0f); // below the screen, rising
    advance(1.8f);
    EXPECT_TRUE(button(GameUILayoutLayer::kTagNext)->isEnabled());

    // The sticker comes first and brings the box, so the pen canvas is created on a box that is
    // already packed.
    decorate("stickers", 1);
    decorate("pen", 1);
    engine::Node* packed = box->m_pBoxNode;
    engine::Sprite* closedBox = box->m_pBox;
    // The scene removes this sprite during the reset. The extra reference keeps the pointer usable
    // for the checks below and is given back with release().
    closedBox->retain();
    press(GameUILayoutLayer::kTagReset);
    // The box node is emptied at once, whereas the closed box becomes visible again and needs
    // about 1.2 s to slide away.
    EXPECT_EQ(packed->getChildrenCount(), 0u);
    EXPECT_EQ(box->m_pPenCanvas, nullptr);
    EXPECT_EQ(box->m_pItemScrollView, nullptr);
    EXPECT_TRUE(closedBox->isVisible());
    EXPECT_FALSE(GameDataManager::getInstance()->m_bBoxShown);
    press(GameUILayoutLayer::kTagHome); // ignored while resetting
    EXPECT_EQ(harness->director()->getRunningScene()->getChildByTag(9999), nullptr);
    advance(1.3f);
    EXPECT_EQ(closedBox->getParent(), nullptr); // slid down and gone
    closedBox->release();
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), box->m_pDecorateLayer);
    // The pizza alone is left, without toppings.
    EXPECT_EQ(pizzaLayer()->getChildrenCount(), 1u);

    // The next item brings a new box.
    decorate("color", 1);
    EXPECT_NE(box->m_pBoxNode, packed);
    EXPECT_NE(boxChild("box"), nullptr);
}

TEST_F(Box, NextSavesTheDecoratedBoxUprightAndStoresItsName)
{
    startBox();
    decorate("color", 1);
    decorate("stickers", 1); // red, 60 x 60, 15 above the box's centre
    press(GameUILayoutLayer::kTagNext);
    // Read right after the press: the picture is written within the handler, not in a later frame.
    const std::string name = GameDataManager::getInstance()->getBoxName();
    ASSERT_FALSE(name.empty());
    engine::Image* picture = engine::Image::createWithImageFile(storagePath() + "/" + name);
    ASSERT_NE(picture, nullptr);
    // The box is 542 x 326 and the picture adds 50 on each side: 642 x 426, with its centre at
    // (321, 213).
    EXPECT_EQ(picture->getWidth(), 642);
    EXPECT_EQ(picture->getHeight(), 426);
    EXPECT_TRUE(picture->hasAlpha());
    auto pixel = [&](int x, int row) { return picture->getData() + (std::size_t(row) * 642 + x) * 4; };
    // The sticker reaches from 15 below the centre to 45 above it, since it is 60 high and sits 15
    // up. Row 213 - 35 therefore hits it, while in a picture stored upside down the same row would
    // show the white box. Red is 255 in both, so it is the green value that tells them apart.
    EXPECT_EQ(pixel(321, 213 - 35)[0], 255); // the sticker, rows counted from the top
    EXPECT_EQ(pixel(321, 213 - 35)[1], 0);
    EXPECT_EQ(pixel(321, 213 + 40)[1], 255); // the white box below it
    // Two pixels from the corner is still outside the shadow, which reaches 9 points past the box
    // sideways and 7 up and down.
    EXPECT_EQ(pixel(2, 2)[3], 0);            // transparent around the box

    // The wrap-up: Share and Sell drop in, the scene takes taps again 1.5 s later.
    EXPECT_FALSE(box->m_bDecorateEnable);
    EXPECT_FALSE(button(GameUILayoutLayer::kTagNext)->isVisible());
    advance(1.6f);
    EXPECT_TRUE(box->m_bDecorateEnable);
    EXPECT_TRUE(button(GameUILayoutLayer::kTagShare)->isVisible());
    EXPECT_EQ(box->m_pDecorateLayer->getPosition(), Vec2(0, 100));
}

TEST_F(Box, BoxPictureNamesNeverRepeatAndAFailedWriteStoresNoName)
{
    // Next before any item: the pizza area; no box shown.
    startBox();
    advance(1.6f);
    press(GameUILayoutLayer::kTagNext);
    EXPECT_FALSE(GameDataManager::getInstance()->m_bBoxShown);
    const std::string first = GameDataManager::getInstance()->getBoxName();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(box->m_pContentLayer->getPosition(), Vec2::ZERO);

    // A name taken already is skipped.
    const std::string next = DecorateScene::newBoxName(storagePath());
    // An existing file under the proposed name forces the next call to move on to a later one.
    std::ofstream(storagePath() + "/" + next) << "taken";
    const std::string after = DecorateScene::newBoxName(storagePath());
    EXPECT_NE(after, next);
    // stoll() reads the leading digits and stops at the extension, so names compare as numbers.
    // The bound of 1.7 million million is far above 2147483647, the largest 32-bit value.
    EXPECT_GT(std::stoll(after), std::stoll(next));
    EXPECT_GT(std::stoll(after), 1700000000000LL); // 64-bit epoch milliseconds

    // A storage directory that cannot be written (it lies under a file): no name, so the later scenes show no
    // stale box.
    std::ofstream(storagePath() + "/file") << "not a folder";
    // A path that leads through an ordinary file cannot be created, whatever the folder's
    // permissions are, so the write fails reliably.
    platform::JavaSide::setStorageDirectory(storagePath() + "/file/storage");
    // A name is still stored from the first Next, so the empty string shows that a failed save
    // clears it.
    box->_saveBox();
    EXPECT_EQ(GameDataManager::getInstance()->getBoxName(), "");
}

TEST_F(Box, ShareAndSellLeaveOnceAndSellResetsTheManagerFirst)
{
    startBox();
    decorate("color", 1);
    press(GameUILayoutLayer::kTagNext);
    advance(1.6f);

    press(GameUILayoutLayer::kTagShare);
    EXPECT_TRUE(box->m_pPizza->isVisible());
    press(GameUILayoutLayer::kTagSell); // the same frame: taken no more
    // Sell would have reset the manager and left it without a parent; the parent is still there,
    // so the second press in the same frame was ignored.
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), box->m_pDecorateLayer);
    step(2);
    // A real tap this time, because press() would go past the touch handling that the fade is
    // meant to block.
    tap(worldOf(button(GameUILayoutLayer::kTagSell))); // during the fade no tap reaches the scene
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), box->m_pDecorateLayer);
    settle();
    ASSERT_NE(shown<ShareScene>(), nullptr);

    SceneManager::popScene(); // Back from the eating scene
    step(2);
    // The same scene object comes back, so Share put the next scene on top of it instead of
    // replacing it, and the scene accepts a choice again.
    ASSERT_EQ(shown<DecorateScene>(), box);
    EXPECT_TRUE(button(GameUILayoutLayer::kTagSell)->isVisible());
    advance(1.1f); // the Sell button's own pause is over
    press(GameUILayoutLayer::kTagSell);
    // Checked before settle(): the manager is reset within the press, ahead of the change to the
    // price scene.
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), nullptr);
    settle();
    EXPECT_NE(shown<PriceScene>(), nullptr);
}

} // namespace
} // namespace scenes_test
