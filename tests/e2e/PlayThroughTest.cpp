// Whole plays through the runner on the stand-in pack, as a player starts them: the load hook, the loading
// scene, home, Play, the logo designer confirmed with the storage permission granted, Next, the pizza-kind
// scene, and one of its doors into its making scene. The demo designs the logo with a fill, a pen stroke and a
// sticker, and it shows on the home sign. No file the game asks for may be missing from the pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerPlay.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {

// The demo taps the normal door after this line; the gummy play replaces what follows.
const char* const kDoorMarker = "# the door";

// What follows the marker for the gummy door: its sign, seen with the picture scrolled to its middle.
const char* const kGummyDoor = R"(26.0 tap 118 530
28.0 shot gummy-door.png
31.0 shot gummy-kitchen.png
)";

// The demo's picture of the home screen once the designed logo has flown onto the sign, where the sign shows
// the logo's middle (in the runner's 1136 x 640 frame; rows from the top) at 1.2 times its size.
const char* const kHomeWithLogo = "05-home-with-logo.png";
constexpr int kSignX = 568, kSignRow = 640 - 520;
constexpr float kSignScale = 1.2f;
// Beside the sticker's name drawn in its middle.
constexpr int kBesideTheMiddle = 40;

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
void expectDesignedLogoOnTheSign(const RunnerPlay& play)
{
    engine::Image logo, home;
    ASSERT_TRUE(logo.initWithImageFile((play.storage / "logo.png").string()));
    ASSERT_TRUE(home.initWithImageFile((play.shots / kHomeWithLogo).string()));
    auto pixel = [](const engine::Image& image, int x, int y) {
        return image.getData() + (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
    };
    const std::uint8_t* middle = pixel(logo, logo.getWidth() / 2 + kBesideTheMiddle, logo.getHeight() / 2);
    EXPECT_EQ(middle[3], 255) << "the sticker in the middle";
    const std::uint8_t* sign = pixel(home, kSignX + static_cast<int>(kBesideTheMiddle * kSignScale), kSignRow);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(sign[c], middle[c], 3) << "channel " << c;
}

TEST(PlayThrough, TheDemoGoesThroughTheNormalDoorIntoTheNormalKitchen)
{
    const std::string script = demoScript();
    ASSERT_NE(script.find(kDoorMarker), std::string::npos);
    const RunnerPlay play = playWithRunner(script, "normal");
    expectCleanPlay(play, {"LoadingScene", "HomeScene", "ChoosePackageScene", "MakeNormalPizzaScene"});
    expectLogoWithAlpha(play);
    expectDesignedLogoOnTheSign(play);
    const std::vector<std::string> shots = shotsOf(script);
    EXPECT_GE(shots.size(), 4u);
    for (const std::string& shot : shots) EXPECT_TRUE(fs::exists(play.shots / shot)) << shot;
}

TEST(PlayThrough, TheGummyDoorLeadsIntoTheGummyKitchen)
{
    const RunnerPlay play = playWithRunner(demoScriptUntil(kDoorMarker) + kGummyDoor, "gummy");
    expectCleanPlay(play, {"LoadingScene", "HomeScene", "ChoosePackageScene", "MakeGummyPizzaScene"});
    expectLogoWithAlpha(play);
}

} // namespace
