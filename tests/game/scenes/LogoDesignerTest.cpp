/*
 * Tests the logo designer popup by itself, from choosing a category and an item to the picture it
 * writes. open() puts the designer over a huge button and waits for the board to drop;
 * tapCategory, tapItem and confirm then act on it in that order, finding controls by tag and
 * tapping where they stand. Counters in the fixture record taps that leak through to the button
 * below and finished saves, with the thread they came on. The fixture also holds a reference to
 * the designer, since a successful save takes it off the scene. Results are read back from
 * logo.png.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "SceneFixture.h"
#include "Unit/DecTypeScrollView.h"
#include "Unit/DecorationUtil.h"
#include "Unit/GuideLayer.h"
#include "Unit/ItemCell.h"
#include "Unit/ItemScrollView.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Sprite.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "managers/ConfigManager.h"
#include "framework/RuntimePermissionManager.h"
#include "platform/JavaSide.h"
#include "scenes/DecorateLogoLayer.h"
#include "v2.0/ScribbleShapeNode.h"

namespace scenes_test {
namespace {

using engine::Color4B;
using engine::Vec2;
using platform::JavaSide;

// Fill, sticker and pen each have a colour of their own, so one saved pixel tells which of them
// lies on top. kBlue must stay equal to entry 1 of the palette in kConfig.
const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
const Color4B kBlue{0, 0, 255, 255};

// Four categories of three items each; the pen's items are palette indices 0 to 2 (blue is colour 1).
const char* kConfig = R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>color</key><array><string>255,255,0,255</string><string>0,0,255,255</string><string>255,0,255,255</string></array>
<key>dectype</key><dict><key>logo</key><array>
  <dict><key>TypeName</key><string>pen_logo</string><key>IconImageName</key><string>pen_logo</string></dict>
  <dict><key>TypeName</key><string>color_logo</string><key>IconImageName</key><string>color_logo</string></dict>
  <dict><key>TypeName</key><string>pattern_logo</string><key>IconImageName</key><string>pattern_logo</string></dict>
  <dict><key>TypeName</key><string>stickers_logo</string><key>IconImageName</key><string>stickers_logo</string></dict>
</array></dict>
<key>decoration</key><dict>
  <key>pen_logo</key><dict><key>typename</key><string>pen</string><key>beginIndex</key><integer>0</integer><key>totalcount</key><integer>3</integer></dict>
  <key>color_logo</key><dict><key>typename</key><string>color</string><key>beginIndex</key><integer>1</integer><key>totalcount</key><integer>3</integer></dict>
  <key>pattern_logo</key><dict><key>typename</key><string>pattern</string><key>beginIndex</key><integer>1</integer><key>totalcount</key><integer>3</integer></dict>
  <key>stickers_logo</key><dict><key>typename</key><string>stickers</string><key>beginIndex</key><integer>1</integer><key>totalcount</key><integer>3</integer></dict>
</dict></dict></plist>)";

// The values follow the order of the logo array in kConfig and are compared with the buttons'
// tags, so the two must be reordered together.
enum Category { kPen = 0, kColour = 1, kPattern = 2, kStickers = 3 };

// The designer alone over a screen-wide button, on the 1136 x 640 screen. Once the board has dropped the
// drawing area (600 x 260) is centred at (568, 400); the mask is opaque only in its middle 400 x 160, so the
// saved 600 x 260 logo holds paint only within x 100..499, y 50..209 (rows from the top).
class LogoDesigner : public SceneTest {
protected:
    LogoDesigner()
    {
        writeText("config/config.plist", kConfig);
        // Loaded before a designer exists, so that the four categories are there when it is built.
        ConfigManager::getInstance()->loadFile("config/config.plist");
        writePicture(DecorateLogoLayer::kFramePicture, 660, 320, Color4B(0, 0, 0, 0));
        // Faintly visible on purpose: if the background got into the saved logo, its alpha of 40
        // would break the test of the empty design.
        writePicture(DecorateLogoLayer::kDrawBgPicture, 600, 260, Color4B(255, 255, 255, 40));
        writeMask();
        writePicture(DecorateLogoLayer::kConfirmPicture, 100, 100);
        writePicture(DecorateLogoLayer::kResetPicture, 100, 100);
        writePicture(DecorateLogoLayer::kItemStripBackdrop, 580, 110, Color4B(0, 0, 0, 0));
        writePicture(DecorateLogoLayer::kPenBrush, 60, 60);
        writePicture("content/common/tip/finger.png", 60, 80);
        for (const char* category : {"pen_logo", "color_logo", "pattern_logo", "stickers_logo"}) {
            writePicture(std::string("content/logo_dec/") + category + ".png", 90, 90);
            writePicture(std::string("content/logo_dec/") + category + "_h.png", 90, 90);
        }
        // The pen's items begin at 0 and the other categories' at 1, with three each, so 0 to 3
        // covers both numberings.
        for (int item = 0; item <= 3; ++item) {
            const std::string n = std::to_string(item);
            for (const char* type : {"pen", "color", "pattern", "stickers"})
                writePicture(std::string("content/logo_dec/icon/") + type + "/" + n + ".png", 80, 80);
            // Fills are 700 wide against the mask's 580, so the visible edge of a fill is set by
            // the mask and not by the picture.
            writePicture("content/logo_dec/color/" + n + ".png", 700, 240, kRed);
            writePicture("content/logo_dec/pattern/" + n + ".png", 700, 240, Color4B(255, 128, 0, 255));
            writePicture("content/logo_dec/stickers/" + n + ".png", 120, 120, kGreen);
        }
        for (const char* voice : {"vo_design_logo.mp3", "vo_draw.mp3", "vo_paint_box.mp3", "vo_stickers_box.mp3"})
            writeSound(voice);
    }

    // Writes a mask that is opaque for x 90 to 489 and y 40 to 199. It sits centred in the 600 x
    // 260 area, which adds 10 to both, and that gives the logo's painted range of x 100 to 499 and
    // y 50 to 209.
    void writeMask()
    {
        std::vector<Color4B> pixels(580 * 240, Color4B(0, 0, 0, 0));
        for (int y = 40; y < 200; ++y)
            for (int x = 90; x < 490; ++x) pixels[static_cast<std::size_t>(y * 580 + x)] = Color4B(255, 255, 255, 255);
        const std::string path = assetRoot() + DecorateLogoLayer::kMaskPicture;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Passes the colours as raw bytes, which relies on Color4B being four bytes in the order
        // red, green, blue, alpha: 580 * 240 * 4 = 556800 bytes.
        engine::Image* mask = engine::Image::createWithRawData(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                                               pixels.size() * 4, 580, 240, false);
        // A fatal assertion returns from the function it stands in, so it needs a void function
        // like this one and could not be used in the constructor.
        ASSERT_TRUE(mask && mask->saveToFile(path));
    }

    // The designer over a button that would take any tap it let through; the board has dropped.
    DecorateLogoLayer* open()
    {
        engine::Scene* scene = engine::Scene::create();
        below = engine::ui::Button::create(DecorateLogoLayer::kConfirmPicture);
        // The 100 x 100 picture becomes 2000 x 2000, which covers the 1136 x 640 screen from its
        // centre. It is added before the designer and therefore lies below it.
        below->setScale(20.0f);
        below->setPosition(Vec2(568, 320));
        below->addClickEventListener([this](engine::Ref*) { ++tapsBelow; });
        scene->addChild(below);
        designer = DecorateLogoLayer::create();
        // A second open() drops the reference to the earlier designer here, so pointers into the
        // old popup must not be used after it.
        held = designer; // so that the test may look at it after it has removed itself
        scene->addChild(designer);
        // Runs only for a save that succeeded: after a failed write the count stays 0. The thread
        // is noted because the permission's answer may come from another one.
        designer->m_finishCallback = [this] {
            ++finished;
            finishThread = std::this_thread::get_id();
        };
        harness->director()->runWithScene(scene);
        advance(DecorateLogoLayer::kBoardDropDuration + 0.1f);
        return designer;
    }

    // Turns a node's position into world coordinates through its parent, so it works inside
    // scrolled or moved containers. The node must have a parent, and the result is its centre only
    // if it is anchored in the middle.
    static Vec2 worldCentre(engine::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Stops at the first button with the matching tag. A missing one is reported as a failure
    // without ending the test, so later lines still run.
    void tapCategory(Category category)
    {
        for (engine::ui::Button* button : nodesUnder<engine::ui::Button>(designer->getTypeScrollView()))
            if (button->getTag() == category) return tap(worldCentre(button));
        ADD_FAILURE() << "no category button " << category;
    }
    // The item strip has slid in; then the item's cell is tapped.
    void tapItem(int item)
    {
        // Waits at each call, because tapCategory leaves the strip at the start of its slide and a
        // cell tapped on the way would be missed. `item` is the cell's tag, which starts at 0 for
        // the pen and at 1 for the other categories.
        advance(DecorateLogoLayer::kItemStripSlide + 0.1f);
        ASSERT_NE(designer->getItemScrollView(), nullptr);
        for (ItemCell* cell : nodesUnder<ItemCell>(designer->getItemScrollView()))
            if (cell->getTag() == item) return tap(worldCentre(cell));
        ADD_FAILURE() << "no item " << item;
    }
    void confirm()
    {
        tap(worldCentre(designer->getConfirmButton()));
        step(3); // the answer, the save a frame later
    }
    std::string logoFile() const { return storagePath() + "/logo.png"; }
    // Pixel (x, y) of the saved logo, rows from the top.
    static Color4B pixel(const engine::Image& image, int x, int y)
    {
        // Expects four bytes per pixel. In the 600 wide logo, (150, 100) starts at byte (100 * 600
        // + 150) * 4 = 240600.
        const std::uint8_t* p = image.getData() + (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    DecorateLogoLayer* designer = nullptr;
    // Keeps the designer alive after it has left the scene, so `designer` can still be asked for
    // its parent.
    engine::RefPtr<DecorateLogoLayer> held;
    engine::ui::Button* below = nullptr;
    int tapsBelow = 0;
    int finished = 0;
    // Names no thread until the finish callback has run, so comparing it means something only once
    // `finished` has been checked.
    std::thread::id finishThread;
    const Vec2 kCentre{568, 400};
};

TEST_F(LogoDesigner, PenFillAndStickerLandInTheSavedLogoInsideTheMaskOnly)
{
    open();
    tapCategory(kColour);
    tapItem(1);
    tap(Vec2(100, 100)); // anywhere: the fill is laid wherever the finger lifts
    ASSERT_NE(designer->getFillSprite(), nullptr);
    EXPECT_FLOAT_EQ(designer->getFillSprite()->getScale(), DecorateLogoLayer::kColorFillScale);

    tapCategory(kPen);
    tapItem(1); // palette colour 1, blue
    // The drawing area starts at x 568 - 300 = 268, so the stroke runs from logo x 57 to 532, in
    // row 130 - 30 = 100. Both ends lie beyond the mask's 100 to 499.
    harness->drag(Vec2(325, 430), Vec2(800, 430), 0.3f, 20); // across the mask's edges, above the middle
    tapCategory(kStickers);
    tapItem(2);
    // The sticker joins its layer on landing, so the layer is looked at only after the flight.
    advance(DecorateLogoLayer::kStickerFlight + 0.1f);
    ASSERT_NE(designer->getStickerLayer(), nullptr);
    ASSERT_EQ(designer->getStickerLayer()->getChildrenCount(), 1u);

    confirm();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(designer->getParent(), nullptr) << "removed after saving";

    engine::Image logo;
    ASSERT_TRUE(logo.initWithImageFile(logoFile()));
    ASSERT_EQ(logo.getWidth(), 600);
    ASSERT_EQ(logo.getHeight(), 260);
    EXPECT_TRUE(logo.hasAlpha());
    // The sticker, 120 x 120 at the middle, over everything.
    EXPECT_EQ(pixel(logo, 300, 130), kGreen);
    // The stroke 30 above the middle, in the palette colour, over the fill; cut where the mask ends.
    EXPECT_EQ(pixel(logo, 150, 100), kBlue);
    EXPECT_EQ(pixel(logo, 450, 100), kBlue);
    // x 60 lies on the stroke but left of the mask's edge at 100. Its zero alpha therefore shows
    // that the paint was cut, not that none was laid.
    EXPECT_EQ(pixel(logo, 60, 100).a, 0);
    EXPECT_EQ(pixel(logo, 540, 100).a, 0);
    // The fill covers the mask and nothing beyond it.
    for (const Vec2 inside : {Vec2(101, 51), Vec2(498, 208), Vec2(150, 180)})
        EXPECT_EQ(pixel(logo, static_cast<int>(inside.x), static_cast<int>(inside.y)), kRed) << inside.x << "," << inside.y;
    // Besides two corners, these points lie 2 or 3 pixels beyond the painted range: x 98 against
    // 100, y 48 against 50 and y 212 against 209.
    for (const Vec2 outside : {Vec2(0, 0), Vec2(98, 130), Vec2(300, 48), Vec2(300, 212), Vec2(599, 259)})
        EXPECT_EQ(pixel(logo, static_cast<int>(outside.x), static_cast<int>(outside.y)).a, 0)
            << outside.x << "," << outside.y;
}

TEST_F(LogoDesigner, TheDimSwallowsEveryTapItsControlsLeave)
{
    open();
    // The two taps cover two paths: here nothing is armed, and further down a chosen colour takes
    // the tap. Neither may reach the button below.
    tap(Vec2(100, 100)); // no tool chosen
    tapCategory(kColour);
    tapItem(1);
    tap(Vec2(1000, 100)); // a tool chosen
    EXPECT_EQ(tapsBelow, 0);
    EXPECT_NE(designer->getFillSprite(), nullptr);
}

TEST_F(LogoDesigner, ItemStripsSlideInAndOutAndAreReusedBetweenCategories)
{
    open();
    tapCategory(kPen);
    // Holds a reference, so the strip can still be checked after the designer has removed it.
    engine::RefPtr<ItemScrollView> strip = designer->getItemScrollView();
    ASSERT_NE(strip.get(), nullptr);
    // Design x 200 shows at 288 on this wider screen, a shift of 88, while y is unchanged. The
    // slide then moves only y, from 200 down to 80.
    EXPECT_EQ(strip->getPosition(), Vec2(288, 200)); // design point (200, 200)
    advance(DecorateLogoLayer::kItemStripSlide + 0.05f);
    EXPECT_EQ(strip->getPosition(), Vec2(288, 80));
    EXPECT_EQ(strip->m_sIconPath, "content/logo_dec/icon/pen/");
    EXPECT_EQ(nodesUnder<ItemCell>(strip.get()).size(), 3u);

    tapCategory(kColour); // another category reuses the strip
    // The same object is kept: its icon path changes and it goes back to the top to slide in
    // again.
    EXPECT_EQ(designer->getItemScrollView(), strip.get());
    EXPECT_EQ(strip->getPosition(), Vec2(288, 200));
    EXPECT_EQ(strip->m_sIconPath, "content/logo_dec/icon/color/");

    tapCategory(kColour); // the selected one again: the strip slides up and goes
    advance(DecorateLogoLayer::kItemStripSlide + 0.05f);
    EXPECT_EQ(designer->getItemScrollView(), nullptr);
    EXPECT_EQ(strip->getParent(), nullptr);

    // The colour and pen voices have played already, so of these four taps only the stickers' adds
    // one. The pattern brings no further voice after the colour's, and the list stays at four
    // entries including the greeting.
    tapCategory(kPen);
    tapCategory(kPattern);
    tapCategory(kPen);
    tapCategory(kStickers);
    std::vector<std::string> voices;
    for (const std::string& effect : effectsPlayed())
        if (effect.find("sound/vo_") == 0) voices.push_back(effect);
    EXPECT_EQ(voices, (std::vector<std::string>{"sound/vo_design_logo.mp3", "sound/vo_draw.mp3",
                                                "sound/vo_paint_box.mp3", "sound/vo_stickers_box.mp3"}))
        << "each category's voice once per popup";
}

TEST_F(LogoDesigner, ChoosingAPaintingToolFreezesStickersAndAStickerWakesThem)
{
    open();
    tapCategory(kStickers);
    tapItem(1);
    advance(DecorateLogoLayer::kStickerFlight + 0.1f);
    // The first child exists only after the flight, as the wait before this line allows for.
    auto* sticker = dynamic_cast<DecorationUtil*>(designer->getStickerLayer()->getChildren().at(0));
    ASSERT_NE(sticker, nullptr);
    EXPECT_TRUE(sticker->getTouchEnable());
    EXPECT_FALSE(designer->isToolReady()) << "a sticker arms no tool";

    tapCategory(kPen);
    tapItem(0);
    EXPECT_TRUE(designer->isToolReady());
    EXPECT_FALSE(sticker->getTouchEnable());
    tapCategory(kStickers);
    tapItem(2);
    // Checked without waiting for the second sticker to land: choosing it is what wakes the first
    // one.
    EXPECT_TRUE(sticker->getTouchEnable());
}

TEST_F(LogoDesigner, EachToolShowsItsHintOnceAPopup)
{
    // Reads `designer` at each call, not when the lambda is made, so after the second open() it
    // counts the hints of the new popup.
    auto hints = [this] { return nodesUnder<engine::Sprite>(designer->getGuideLayer()).size(); };
    open();
    tapCategory(kPen);
    tapItem(0);
    EXPECT_EQ(hints(), 1u);
    tap(kCentre); // a touch of the tool takes the hint away
    EXPECT_EQ(hints(), 0u);
    tapItem(1);
    EXPECT_EQ(hints(), 0u) << "the pen's hint was shown";
    tapCategory(kColour);
    tapItem(1);
    EXPECT_EQ(hints(), 1u);
    // Clears the colour's hint, so the single hint counted next can only be the pattern's.
    tap(kCentre);
    tapCategory(kPattern);
    tapItem(1);
    EXPECT_EQ(hints(), 1u);

    open(); // a new popup shows them again
    tapCategory(kPen);
    tapItem(0);
    EXPECT_EQ(hints(), 1u);
}

TEST_F(LogoDesigner, ResetEmptiesTheAreaKeepsTheToolAndLeavesNoToolWithoutItsNodes)
{
    open();
    tapCategory(kPen);
    tapItem(1);
    tapCategory(kStickers);
    tapItem(1);
    // Tapped before the flight has ended, so the reset empties the area while one sticker is still
    // on its way. That sticker is not lost: it lands in a layer made anew.
    tap(worldCentre(designer->getResetButton())); // while the sticker flies
    EXPECT_EQ(designer->getClipping()->getChildrenCount(), 0u);
    EXPECT_EQ(designer->getPenCanvas(), nullptr);
    advance(DecorateLogoLayer::kStickerFlight + 0.1f);
    ASSERT_NE(designer->getStickerLayer(), nullptr) << "the landing makes a new sticker layer";
    EXPECT_EQ(designer->getStickerLayer()->getChildrenCount(), 1u);

    tapCategory(kPen);
    tapItem(2);
    tap(worldCentre(designer->getResetButton()));
    // The reset removes the pen's canvas but leaves the tool armed. The drag that follows
    // therefore reaches a pen without a canvas, which must neither paint nor create one.
    ASSERT_TRUE(designer->isToolReady());
    harness->drag(kCentre, kCentre + Vec2(100, 0), 0.2f, 10); // the pen with no canvas paints nothing
    EXPECT_EQ(designer->getPenCanvas(), nullptr);

    tapCategory(kColour);
    tapItem(1);
    tap(worldCentre(designer->getResetButton()));
    tap(kCentre); // the chosen colour fills again at once
    EXPECT_NE(designer->getFillSprite(), nullptr);
}

TEST_F(LogoDesigner, AnEmptyDesignIsATransparentPictureOfTheDrawingArea)
{
    open();
    confirm();
    engine::Image logo;
    ASSERT_TRUE(logo.initWithImageFile(logoFile()));
    EXPECT_EQ(logo.getWidth(), 600);
    EXPECT_EQ(logo.getHeight(), 260);
    // Alpha is the fourth byte of a pixel, so starting at 3 and stepping by 4 visits all 600 * 260
    // = 156000 of them. The assertion stops at the first one that is not transparent and prints
    // its index.
    for (std::size_t i = 3; i < logo.getDataLen(); i += 4) ASSERT_EQ(logo.getData()[i], 0) << i;
}

TEST_F(LogoDesigner, AFailedWriteKeepsTheDesignerOpenAndIsNoSuccess)
{
    // A directory with the logo's own name makes the write fail. It must stand there before
    // confirm, and since it is empty a plain remove can clear it for the second try.
    std::filesystem::create_directories(logoFile()); // a folder where the picture should go
    open();
    confirm();
    EXPECT_EQ(finished, 0);
    // A scene has no parent, so null here means that the designer still hangs directly under its
    // scene.
    EXPECT_EQ(designer->getParent()->getParent(), nullptr) << "still on the running scene";
    EXPECT_TRUE(designer->isVisible());
    EXPECT_EQ(harness->countLogLines("DecorateLogoLayer: the logo could not be written"), 1u);

    std::filesystem::remove(logoFile());
    confirm(); // the player can try again
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(logoFile()));
}

TEST_F(LogoDesigner, AnAnswerFromAnotherThreadSavesOnTheMainThread)
{
    JavaSide::setPermissionPolicy({JavaSide::AnswerMode::FromThread, true, 0});
    open();
    tap(worldCentre(designer->getConfirmButton()));
    // Game time passes only in step(), but the answering thread needs real time, hence the sleep.
    // The loop ends with the first finished save and gives up after 120 frames, at least 240 ms.
    for (int frame = 0; frame < 120 && finished == 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        step();
    }
    EXPECT_EQ(finished, 1);
    // The test's own thread is the one that steps the frames, so equality means that the save was
    // handed over to the main thread.
    EXPECT_EQ(finishThread, std::this_thread::get_id());
}

TEST_F(LogoDesigner, ThePermissionCallbackGoesWithThePopupFromTheStage)
{
    JavaSide::setPermissionPolicy({JavaSide::AnswerMode::AfterFrames, true, 10});
    open();
    tap(worldCentre(designer->getConfirmButton()));
    ASSERT_TRUE(RuntimePermissionManager::getInstance()->hasPermissionResultCallback());
    // The held reference keeps the designer from being destroyed, so the callback has to be
    // cleared by leaving the stage and not by the destructor.
    designer->removeFromParent(); // the fixture still holds it
    EXPECT_FALSE(RuntimePermissionManager::getInstance()->hasPermissionResultCallback());
    step(12);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(std::filesystem::exists(logoFile()));
}

} // namespace
} // namespace scenes_test
