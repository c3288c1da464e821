/*
 * Drives the packing scene through its own handlers: a category opens a strip of items, an item
 * changes the box, and saving writes the box as a picture. The first item picked also packs the
 * pizza, and picks are ignored until that is over, so tests wait 2.4 seconds before the next one.
 * Results are read from the children of the box node or, for saved pictures, from the file whose
 * name the game data manager holds. Pictures are compared by their keys in the texture cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Unit/DecorationUtil.h"
#include "Unit/ItemScrollView.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "game/scenes/BoxFixture.h"
#include "managers/ConfigManager.h"
#include "managers/GameDataManager.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/PackPizzaScene.h"

namespace scenes_test {
namespace {

using engine::Vec2;

// The older box scene on the box scene's pictures and configuration.
class PackPizza : public BoxTest {
protected:
    // ASSERT_TRUE needs a void function and leaves only this helper on failure, not the test that
    // called it.
    void startPack()
    {
        engine::Scene* scene = engine::Scene::create();
        pack = new PackPizzaScene();
        ASSERT_TRUE(pack->init());
        // Hands the reference from new to the pool. addChild() takes its own before the next
        // frame, which keeps the scene node alive.
        pack->autorelease();
        scene->addChild(pack);
        harness->director()->runWithScene(scene);
        step();
    }
    void open(const std::string& category, bool selected = true)
    {
        // A name that the "pack" configuration does not contain opens nothing and reports nothing.
        // Passing false for selected stands for a second tap on the open category.
        for (const DecorateTypeConfigData& type : ConfigManager::getInstance()->getDecorateType("pack"))
            if (type.decTypeName == category) pack->onTypeCallback(0, type, selected);
    }
    void pick(const std::string& category, int item)
    {
        // Goes past the strip, so the item need not be on screen. The number is that of the
        // picture: color and 2 give color/2.png.
        pack->onDecorationCallback(item, 0, ConfigManager::getInstance()->getDecorateFile(category));
    }
    engine::Node* boxChild(const std::string& name) const { return pack->m_pBoxNode->getChildByName(name); }
    std::string pictureOf(engine::Node* node) const
    {
        // A null node fails the cast just as a node of another type does, so both give an empty
        // key and no crash.
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite ? harness->director()->getTextureCache()->getKeyForTexture(sprite->getTexture()) : "";
    }
    std::string keyOf(const std::string& picture) const
    {
        // The cache is keyed by full path, so an asset name must be resolved before it can be
        // compared with pictureOf().
        return harness->director()->getTextureCache()->fullPathForName(picture);
    }
    std::size_t ribbons() const
    {
        std::size_t count = 0;
        // Ribbons are found by their type, and each match adds 1.
        for (engine::Node* child : pack->m_pBoxNode->getChildren()) count += dynamic_cast<DecorationUtil*>(child) != nullptr;
        return count;
    }
    engine::Image* savedBox() const
    {
        const std::string name = GameDataManager::getInstance()->getBoxName();
        return name.empty() ? nullptr : engine::Image::createWithImageFile(storagePath() + "/" + name);
    }

    PackPizzaScene* pack = nullptr;
};

TEST_F(PackPizza, TheFirstItemPacksThePizzaAndTapsMeanwhileAreIgnored)
{
    startPack();
    advance(1.6f); // the pizza has risen
    open("color");
    pick("color", 2);
    EXPECT_TRUE(pack->m_bBoxShown);
    pick("color", 1); // during the packing: ignored
    // At 2.2 seconds picks are still locked, at 2.4 they are free again. The box must show colour
    // 2, because the pick of colour 1 fell into the locked time.
    advance(2.2f);
    EXPECT_FALSE(pack->m_bDecorateEnable);
    advance(0.2f);
    EXPECT_TRUE(pack->m_bDecorateEnable);
    EXPECT_FALSE(pack->m_pFoodNode->isVisible());
    EXPECT_FALSE(pack->m_pBox->isVisible());
    ASSERT_NE(boxChild("shadow"), nullptr);
    EXPECT_EQ(pictureOf(boxChild("box")), keyOf("content/category/color/2.png"));
}

TEST_F(PackPizza, ColoursAndStickersReplaceAndRibbonsAddUp)
{
    startPack();
    open("color");
    pick("color", 1);
    advance(2.4f);
    engine::Node* boxPicture = boxChild("box");
    pick("color", 2);
    // The same node with another picture: a colour is exchanged in place and not laid over the old
    // one. Stickers are checked the same way below.
    EXPECT_EQ(boxChild("box"), boxPicture);
    EXPECT_EQ(pictureOf(boxPicture), keyOf("content/category/color/2.png"));
    open("stickers");
    pick("stickers", 1);
    engine::Node* sticker = boxChild("stickers");
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->getPosition(), Vec2(0, 15));
    pick("stickers", 2);
    EXPECT_EQ(boxChild("stickers"), sticker);
    EXPECT_EQ(pictureOf(sticker), keyOf("content/category/stickers/2.png"));
    open("bowknot");
    pick("bowknot", 1);
    // Even the same ribbon picked twice gives two nodes.
    pick("bowknot", 1);
    EXPECT_EQ(ribbons(), 2u);
}

TEST_F(PackPizza, TappingTheOpenCategoryAgainClosesItsStripAndAnotherReusesIt)
{
    startPack();
    open("color");
    ItemScrollView* strip = pack->m_pItemScrollView;
    ASSERT_NE(strip, nullptr);
    open("stickers");
    EXPECT_EQ(pack->m_pItemScrollView, strip);
    EXPECT_EQ(pack->m_sDecType, "stickers");
    open("stickers", false);
    EXPECT_EQ(pack->m_pItemScrollView, nullptr);
    EXPECT_EQ(pack->m_sDecType, "");
    // The scene drops its pointer at once, but the strip still slides out and is then removed. The
    // extra reference keeps it alive, so that asking for its parent afterwards does not read freed
    // memory.
    strip->retain();
    advance(0.6f);
    EXPECT_EQ(strip->getParent(), nullptr);
    strip->release();
}

TEST_F(PackPizza, ResetKeepsTheBoxAndPausesNext)
{
    startPack();
    open("color");
    // Counts the plays so far, and the test compares before and after, so earlier effects do not
    // matter.
    const auto resets = [this] {
        const std::vector<std::string> effects = effectsPlayed();
        return std::count(effects.begin(), effects.end(), "sound/basic/reset.mp3");
    };
    const auto before = resets();
    pack->onButtonCallback(pack->m_pGameUILayer->getButton(GameUILayoutLayer::kTagReset));
    EXPECT_EQ(resets(), before + 1);
    auto* next = dynamic_cast<engine::ui::Button*>(pack->m_pGameUILayer->getButton(GameUILayoutLayer::kTagNext));
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(pack->m_pItemScrollView, nullptr);
    // Next is locked on reset and must be free again within 1.1 seconds.
    advance(1.1f);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(pack->m_bBoxShown);
}

TEST_F(PackPizza, NextWritesTheBoxAsPngUnderANewNameAndStoresIt)
{
    startPack();
    pack->_saveBox(); // before any box: a transparent picture of the capture size
    engine::Image* empty = savedBox();
    ASSERT_NE(empty, nullptr);
    const std::string first = GameDataManager::getInstance()->getBoxName();
    EXPECT_NE(first.find(".png"), std::string::npos);
    EXPECT_EQ(empty->getWidth(), 642);
    EXPECT_EQ(empty->getHeight(), 426);
    // Alpha of the middle pixel: row 213 and column 321 are half of 426 and 642, and (213 * 642 +
    // 321) * 4 + 3 = 548271.
    EXPECT_EQ(empty->getData()[(213 * 642 + 321) * 4 + 3], 0);

    open("color");
    pick("color", 1);
    advance(2.4f);
    pack->_saveBox();
    const std::string second = GameDataManager::getInstance()->getBoxName();
    // Textures are cached by path, so a reused name could bring back the earlier box. The first
    // file must also survive the second save.
    EXPECT_NE(second, first); // never the same file
    EXPECT_TRUE(std::filesystem::exists(storagePath() + "/" + first));
    engine::Image* boxed = savedBox();
    ASSERT_NE(boxed, nullptr);
    EXPECT_TRUE(boxed->hasAlpha());
    EXPECT_EQ(boxed->getData()[(213 * 642 + 321) * 4 + 3], 255); // the white box in the middle
    EXPECT_EQ(boxed->getData()[(2 * 642 + 2) * 4 + 3], 0);       // transparent corner
}

} // namespace
} // namespace scenes_test
