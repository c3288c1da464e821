// Whole plays through the runner on the stand-in pack, as a player starts them: the load hook, the loading
// scene, home, Play, the logo designer confirmed with the storage permission granted, Next, the pizza-kind
// scene, and one of its doors into its making scene; the normal pizza on through the kitchen and the oven to the
// box scene, where it is boxed and decorated, then eaten and shared, and sold in the shop. The demo designs the
// logo with a fill, a pen stroke and a sticker, and it shows on the home sign. No file the game asks for may be
// missing from the pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerPlay.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "managers/FoodData.h"

namespace fs = std::filesystem;

namespace {

// The demo taps the normal door after this line; the gummy play replaces what follows.
const char* const kDoorMarker = "# the door";

// What follows the marker for the gummy door: its sign (a design point), seen with the picture scrolled to its
// middle.
const char* const kGummyDoor = R"(26.0 tap 30 530
28.0 shot gummy-door.png
31.0 shot gummy-kitchen.png
)";

// The demo's picture of the home screen once the designed logo has flown onto the sign, where the sign shows
// the logo's middle at design point (480, 520), at 1.2 times its size.
const char* const kHomeWithLogo = "05-home-with-logo.png";
constexpr float kSignX = 480, kSignY = 520;
constexpr float kSignScale = 1.2f;
// Beside the sticker's name drawn in its middle.
constexpr int kBesideTheMiddle = 40;

// A screen the demo plays on, and where the game fits its 960 x 640 design area there: pixels per design point
// and the design area's offset in the visible screen.
struct Screen {
    const char* frame;
    int width, height;
    float scale;
    float offsetX, offsetY;

    // The picture's column and row (from the top) of a design point.
    int column(float x) const { return static_cast<int>((x + offsetX) * scale); }
    int row(float y) const { return height - static_cast<int>((y + offsetY) * scale); }
};
const Screen kScreens[] = {{"1136x640", 1136, 640, 1.0f, 88.0f, 0.0f},
                           {"1024x768", 1024, 768, 1024.0f / 960.0f, 0.0f, 40.0f}};


// The designer's picture: a PNG with its alpha channel (colour type 6), of the drawing area's size, and
// transparent where nothing was drawn (its corner lies outside the mask).
void expectLogoWithAlpha(const RunnerPlay& play)
{
    const fs::path logo = play.storage / "logo.png";
    ASSERT_TRUE(fs::exists(logo)) << logo;
    std::ifstream file(logo, std::ios::binary);
    char header[26] = {};
    file.read(header, sizeof header);
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    EXPECT_EQ(header[25], 6) << "colour type: RGBA";

    engine::Image picture, drawingArea;
    ASSERT_TRUE(picture.initWithImageFile(logo.string()));
    ASSERT_TRUE(drawingArea.initWithImageFile(std::string(PIZZA_ASSET_PACK) + "/content/logo_dec/bg-draw2.png"));
    EXPECT_TRUE(picture.hasAlpha());
    EXPECT_EQ(picture.getWidth(), drawingArea.getWidth());
    EXPECT_EQ(picture.getHeight(), drawingArea.getHeight());
    EXPECT_EQ(picture.getData()[3], 0) << "the top-left corner is transparent";
}

// The demo drew with the pen, filled and put a sticker in the middle: the logo is not empty, and its middle
// shows on the home sign.
void expectDesignedLogoOnTheSign(const RunnerPlay& play, const Screen& screen)
{
    engine::Image logo, home;
    ASSERT_TRUE(logo.initWithImageFile((play.storage / "logo.png").string()));
    ASSERT_TRUE(home.initWithImageFile((play.shots / kHomeWithLogo).string()));
    auto pixel = [](const engine::Image& image, int x, int y) {
        return image.getData() + (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
    };
    const std::uint8_t* middle = pixel(logo, logo.getWidth() / 2 + kBesideTheMiddle, logo.getHeight() / 2);
    EXPECT_EQ(middle[3], 255) << "the sticker in the middle";
    const std::uint8_t* sign =
        pixel(home, screen.column(kSignX + kBesideTheMiddle * kSignScale), screen.row(kSignY));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(sign[c], middle[c], 3) << "channel " << c;
}

// The hand-over pictures of the normal pizza: PNGs with alpha (colour type 6) of the pan picture's size,
// transparent at the corner, which lies outside the round pizza.
void expectHandOverPictures(const RunnerPlay& play)
{
    engine::Image pan;
    ASSERT_TRUE(pan.initWithImageFile(std::string(PIZZA_ASSET_PACK) + "/content/make/normal/make/pan.png"));
    for (const char* name : {"normal_cheese.png", "normal_dec.png", "normal_decripe.png"}) {
        const fs::path file = play.storage / name;
        ASSERT_TRUE(fs::exists(file)) << file;
        std::ifstream in(file, std::ios::binary);
        char header[26] = {};
        in.read(header, sizeof header);
        EXPECT_EQ(header[25], 6) << name << ": colour type RGBA";
        engine::Image picture;
        ASSERT_TRUE(picture.initWithImageFile(file.string())) << name;
        EXPECT_EQ(picture.getWidth(), pan.getWidth()) << name;
        EXPECT_EQ(picture.getHeight(), pan.getHeight()) << name;
        EXPECT_EQ(picture.getData()[3], 0) << name;
        bool drawn = false;
        for (std::size_t i = 3; i < picture.getDataLen() && !drawn; i += 4) drawn = picture.getData()[i] != 0;
        EXPECT_TRUE(drawn) << name << ": the play put cheese and toppings on the pizza";
    }
}

// The box scene and the eating scene: the decorated box's picture was written and named, the pizza was eaten
// until the finished cheer (after the eating hint), and one album picture and one e-mail were recorded.
void expectBoxedEatenAndShared(const RunnerPlay& play)
{
    const engine::ValueMap settings =
        engine::FileUtils::getInstance()->getValueMapFromFile((play.writable / "settings.plist").string());
    const auto box = settings.find("Box");
    ASSERT_NE(box, settings.end());
    EXPECT_TRUE(fs::exists(play.storage / box->second.asString())) << box->second.asString();
    const std::size_t hint = play.log.find("vo_tap_enjoy.mp3");
    ASSERT_NE(hint, std::string::npos);
    EXPECT_NE(play.log.find("cheer_star.mp3", hint), std::string::npos) << "eaten to finished";
    EXPECT_EQ(play.albumPictures, 1);
    EXPECT_EQ(play.emails, 1);
    EXPECT_TRUE(fs::exists(play.storage / "shotscreen.png"));
}

// The shop, from the stored shelf: the player's box placed on the reserved slot 2 at the price typed into the
// popup, two pizzas sold (their slots cleared to the reset record) and their coins kept.
void expectPlacedPricedAndSold(const RunnerPlay& play)
{
    const engine::ValueMap settings =
        engine::FileUtils::getInstance()->getValueMapFromFile((play.writable / "settings.plist").string());
    auto slot = [&settings](int n) {
        const auto record = settings.find("Price" + std::to_string(n));
        return FoodData::convertToFoodData(record == settings.end() ? "" : record->second.asString());
    };
    const FoodData placed = slot(2);
    EXPECT_TRUE(placed.packed);
    EXPECT_FALSE(placed.empty);
    EXPECT_EQ(placed.path, settings.at("Box").asString());
    EXPECT_FLOAT_EQ(placed.selfPrice, 20.0f);
    int sold = 0;
    for (int n = 0; n < 8; ++n) sold += slot(n).empty ? 1 : 0;
    EXPECT_EQ(sold, 2);
    const auto coins = settings.find("Coint");
    ASSERT_NE(coins, settings.end());
    EXPECT_GT(coins->second.asFloat(), 0.0f);
}

// The demo plays the normal pizza from the start of the app through the box, eating and selling scenes, in
// design-area points (screen points for what stands against the screen's edges): the same script on a wide and on
// a tall screen.
TEST(PlayThrough, TheDemoMakesBoxesSharesAndSellsANormalPizzaAtEitherScreenShape)
{
    const std::string script = demoScript();
    ASSERT_NE(script.find(kDoorMarker), std::string::npos);
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.frame);
        const RunnerPlay play = playWithRunner(script, std::string("normal-") + screen.frame, screen.frame);
        expectCleanPlay(play, {"LoadingScene", "HomeScene", "ChoosePackageScene", "MakeNormalPizzaScene",
                               "BakeNormalPizzaScene", "DecorateScene", "ShareScene", "DecorateScene", "PriceScene",
                               "ChoosePackageScene"});
        expectLogoWithAlpha(play);
        expectDesignedLogoOnTheSign(play, screen);
        expectHandOverPictures(play);
        expectBoxedEatenAndShared(play);
        expectPlacedPricedAndSold(play);
        const std::vector<std::string> shots = shotsOf(script);
        EXPECT_GE(shots.size(), 40u);
        for (const std::string& shot : shots) EXPECT_TRUE(fs::exists(play.shots / shot)) << shot;
    }
}

TEST(PlayThrough, TheGummyDoorLeadsIntoTheGummyKitchen)
{
    const RunnerPlay play = playWithRunner(demoScriptUntil(kDoorMarker) + kGummyDoor, "gummy");
    expectCleanPlay(play, {"LoadingScene", "HomeScene", "ChoosePackageScene", "MakeGummyPizzaScene"});
    expectLogoWithAlpha(play);
}

} // namespace
