/*
 * Prepares a small asset pack, a configuration and clean manager singletons, and offers helpers
 * that drive the box scene through its own callbacks. The constructor writes files and resets the
 * managers but starts no scene, so a test can still store hand-over pictures or choose the pizza
 * kind before it calls startBox(). After that, openCategory() selects a category, pickItem()
 * applies an item of it, and press() triggers a button. The helpers that touch the scene go
 * through the box pointer, so startBox() has to come first or the test has to set that pointer
 * itself.
 */
#pragma once

#include <filesystem>
#include <string>

#include "SceneFixture.h"
#include "engine/2d/Sprite.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "managers/ConfigManager.h"
#include "managers/DecorateManager.h"
#include "managers/GameDataManager.h"
#include "scenes/DecorateScene.h"
#include "scenes/GameUILayoutLayer.h"
#include "scenes/MakeEatLayer.h"

namespace scenes_test {

// The box and eating scenes with small pictures of their own: a 542 x 326 box, a 120 x 120 pizza, a 300 x 60
// plate, 60 x 60 stickers and ribbons, 20 x 20 toppings, a round 40 x 40 bite; a configuration with the box
// categories color (items 1, 2), pen (1 .. 4 over a palette of three: red, green, blue), eraser (item 0 of type
// pen), stickers (1, 2), bowknot (1) and sprinkle (1, 2); a particle list for the box's sparkle. On the 1136 x 640
// screen the design area starts at x = 88 and the box node lies at world (668, 240).
class BoxTest : public SceneTest {
protected:
    // The managers are singletons and outlive a test, so the decorations, the pizza kind and the
    // box name are put back here; otherwise a test would start with what the previous one left.
    BoxTest()
    {
        for (const char* name : {"dec_bg.jpg", "bg.png"}) writePicture(std::string("content/dec/") + name, 1136, 640);
        writePicture("content/dec/bottom.png", 300, 60, {200, 200, 200, 255});
        writePicture("content/dec/palte.png", 300, 60, {200, 200, 200, 255});
        writePicture("content/dec/pizza.png", 120, 120, {230, 180, 60, 255});
        for (const char* name : {"box0.png", "box1.png", "box2.png", "box2_2.png"})
            writePicture(std::string("content/dec/") + name, 100, 100);
        writePicture("content/dec/rope.png", 10, 10);
        // Box, stickers and ribbon have distinct plain colours, so a pixel tells which layer it
        // came from: the box is white and sticker 1 is red, hence a green value of 0 means sticker
        // and 255 means box.
        writePicture(DecorateScene::kBoxPicture, 542, 326, {255, 255, 255, 255});
        writePicture("content/category/color/2.png", 542, 326, {0, 0, 255, 255});
        writePicture(DecorateScene::kBoxShadowPicture, 560, 340, {0, 0, 0, 100});
        writePicture("content/category/stickers/1.png", 60, 60, {255, 0, 0, 255});
        writePicture("content/category/stickers/2.png", 60, 60, {0, 255, 0, 255});
        writePicture("content/category/bowknot/1.png", 60, 60, {255, 0, 255, 255});
        writePicture("content/category/sprinkle/1.png", 20, 20, {255, 255, 0, 255});
        writePicture("content/category/sprinkle/2.png", 20, 20, {0, 255, 255, 255});
        for (const char* icon : {"color_icon/1", "color_icon/2", "sprinkle_icon/1", "sprinkle_icon/2"})
            writePicture(std::string("content/category/") + icon + ".png", 80, 80);
        writePicture(DecorateScene::kEraserBrush, 40, 40);
        writePicture(DecorateScene::kPenBrush, 40, 40);
        writePicture(DecorateScene::kTipPicture, 200, 100);
        writePicture("content/common/tte.png", 200, 100);
        // The bite shape is round with transparent corners, which writePicture() with a single
        // colour would not give.
        writeDisc(MakeEatLayer::kEatShapePicture, 40);
        for (const char* picture : {GameUILayoutLayer::kNextPicture, GameUILayoutLayer::kResetPicture,
                                    GameUILayoutLayer::kHomePicture, GameUILayoutLayer::kSharePicture,
                                    GameUILayoutLayer::kSellPicture, GameUILayoutLayer::kBackPicture,
                                    GameUILayoutLayer::kPhotoPicture, GameUILayoutLayer::kEmailPicture,
                                    GameUILayoutLayer::kEatAgainPicture})
            writePicture(picture, 100, 80);
        writePicture("particle/star.png", 8, 8);
        // The three particle effects share one description, as the tests look at where an effect
        // is and not at how it appears.
        for (const char* particle : {"particle/dec.plist", "particle/biting.plist", "particle/finish.plist"})
            writeText(particle, kParticle);
        loadConfiguration();
        DecorateManager::getInstance()->reset();
        GameDataManager::getInstance()->m_nPizzaKind = 0;
        GameDataManager::getInstance()->setBoxName("");
    }
    // This body runs before the destructor of SceneTest, so the manager is reset before the base
    // fixture is torn down.
    ~BoxTest() override { DecorateManager::getInstance()->reset(); }

    // A hand-over picture of the making scenes in the storage directory.
    void writeStored(const std::string& name, int width, int height, engine::Color4B colour)
    {
        // One Color4B for each pixel, handed over as raw bytes below. This relies on Color4B being
        // four bytes in the order red, green, blue, alpha, which is why the length is
        // pixels.size() * 4.
        std::vector<engine::Color4B> pixels(static_cast<std::size_t>(width * height), colour);
        engine::Image* image = engine::Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                                                pixels.size() * 4, width, height, false);
        // ASSERT_TRUE in a helper returns from the helper only; the test is marked as failed but
        // goes on.
        ASSERT_TRUE(image && image->saveToFile(storagePath() + "/" + name));
    }
    // Writes a square picture holding a white disc that touches its four edges, transparent
    // outside the disc.
    void writeDisc(const std::string& name, int side)
    {
        // Plain string joining: no separator is added between the root and the name.
        const std::filesystem::path path = assetRoot() + name;
        std::filesystem::create_directories(path.parent_path());
        std::vector<engine::Color4B> pixels;
        const float r = side / 2.0f;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Distances are measured from the pixel's centre, hence the 0.5. With side 40 and
                // r = 20, the corner pixel (0, 0) gives 19.5² + 19.5² = 760.5, more than 400, so
                // it is transparent; pixel (20, 0) gives 0.5² + 19.5² = 380.5 and is white.
                const float dx = x + 0.5f - r, dy = y + 0.5f - r;
                pixels.push_back(dx * dx + dy * dy <= r * r ? engine::Color4B(255, 255, 255, 255)
                                                            : engine::Color4B(0, 0, 0, 0));
            }
        engine::Image* image = engine::Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                                                pixels.size() * 4, side, side, false);
        ASSERT_TRUE(image && image->saveToFile(path.string()));
    }

    // Kept apart from the constructor so that a test can prepare its files and manager values
    // first.
    DecorateScene* startBox()
    {
        box = start<DecorateScene>();
        return box;
    }
    // The category of the set "pack" by name, tapped (selected).
    void openCategory(const std::string& name)
    {
        // A name that is not in the list changes nothing and reports no failure, so a misspelt
        // category shows up only in later checks.
        for (const DecorateTypeConfigData& type : ConfigManager::getInstance()->getDecorateType("pack"))
            if (type.decTypeName == name) box->onTypeCallback(0, type, true);
    }
    // An item of the open category; the first item packs the box, which takes 2.3 s.
    void pickItem(const std::string& category, int item)
    {
        // Read before the callback, because the callback for the first item is what brings the box
        // and may change the flag.
        const bool first = !box->m_bBoxShown;
        box->onDecorationCallback(item, 0, ConfigManager::getInstance()->getDecorateFile(category));
        // 2.4 s outlasts the 2.3 s of packing, so the item has been applied when this returns. A
        // test that wants to watch the packing has to call onDecorationCallback() itself.
        if (first) advance(2.4f);
    }
    // Leaves the category open, so further items of it need only pickItem().
    void decorate(const std::string& category, int item)
    {
        openCategory(category);
        pickItem(category, item);
    }
    // Returns null both when the tag has no button and when the node found is of another type;
    // tests use the null to show that a button does not exist yet.
    engine::ui::Button* button(int tag) const
    {
        return dynamic_cast<engine::ui::Button*>(box->m_pGameUILayer->getButton(tag));
    }
    // Calls the scene's handler directly, past touch dispatch and the button's visible and enabled
    // state. This lets a test show that the scene itself ignores a button, for instance during
    // packing; use tap() to test the touch path.
    void press(int tag) { box->onButtonCallback(box->m_pGameUILayer->getButton(tag)); }
    // A node's position is given in its parent's space, so it is the parent that converts it. The
    // node must have a parent.
    engine::Vec2 worldOf(engine::Node* node) const
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    DecorateScene* box = nullptr;
    // Without the 88 points in front of the design area, the box's x is 668 - 88 = 580.
    const engine::Vec2 kBoxWorld{668.0f, 240.0f};

private:
    void loadConfiguration()
    {
        // The order matters: write the file, replace the manager's contents with an empty one,
        // then load. Without the replacement, categories loaded earlier could remain beside these.
        writeText("config/box.plist", kConfiguration);
        *ConfigManager::getInstance() = ConfigManager(); // only this configuration
        ConfigManager::getInstance()->loadFile("config/box.plist");
    }

    // Emission lasts 0.4 s and a particle lives 0.5 s, with at most five at once. The texture is
    // named without a folder, and star.png is written into particle/ next to the lists.
    static constexpr const char* kParticle = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>duration</key><real>0.4</real><key>emitterType</key><integer>0</integer>
<key>maxParticles</key><integer>5</integer><key>particleLifespan</key><real>0.5</real>
<key>startParticleSize</key><integer>8</integer><key>finishParticleSize</key><integer>8</integer>
<key>startColorAlpha</key><real>1</real><key>startColorRed</key><real>1</real>
<key>textureFileName</key><string>star.png</string>
</dict></plist>)";

    // An item range runs from beginIndex to beginIndex + totalcount - 1, so pen covers 1 to 4. Pen
    // item n draws with palette entry n, counted from one: 1 is red and 3 is blue. Item 4 has no
    // entry and exercises the refusal. The eraser shares the type name pen and differs by its
    // index 0, so neither range may grow into the other.
    static constexpr const char* kConfiguration = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>color</key><array><string>255,0,0,255</string><string>0,255,0,255</string><string>0,0,255,255</string></array>
<key>dectype</key><dict><key>pack</key><array>
  <dict><key>TypeName</key><string>color</string><key>IconImageName</key><string>color</string><key>path</key><string>color</string></dict>
  <dict><key>TypeName</key><string>pen</string><key>IconImageName</key><string>pen</string><key>path</key><string>pen</string></dict>
  <dict><key>TypeName</key><string>eraser</string><key>IconImageName</key><string>eraser</string><key>path</key><string>eraser</string></dict>
  <dict><key>TypeName</key><string>stickers</string><key>IconImageName</key><string>stickers</string><key>path</key><string>stickers</string></dict>
  <dict><key>TypeName</key><string>bowknot</string><key>IconImageName</key><string>bowknot</string><key>path</key><string>bowknot</string></dict>
  <dict><key>TypeName</key><string>sprinkle</string><key>IconImageName</key><string>sprinkle</string><key>path</key><string>sprinkle</string></dict>
</array></dict>
<key>decoration</key><dict>
  <key>color</key><dict><key>typename</key><string>color</string><key>beginIndex</key><integer>1</integer><key>totalcount</key><integer>2</integer></dict>
  <key>pen</key><dict><key>typename</key><string>pen</string><key>beginIndex</key><integer>1</integer><key>totalcount</key><integer>4</integer></dict>
  <key>eraser</key><dict><key>typename</key><string>pen</string><key>beginIndex</key><integer>0</integer><key>totalcount</key><integer>1</integer></dict>
  <key>stickers</key><dict><key>typename</key><string>stickers</string><key>beginIndex</key><integer>1</integer><key>totalcount</key><integer>2</integer></dict>
  <key>bowknot</key><dict><key>typename</key><string>bowknot</string><key>beginIndex</key><integer>1</integer><key>totalcount</key><integer>1</integer></dict>
  <key>sprinkle</key><dict><key>typename</key><string>sprinkle</string><key>beginIndex</key><integer>1</integer><key>totalcount</key><integer>2</integer></dict>
</dict>
</dict></plist>)";
};

} // namespace scenes_test
