// Whole plays through the runner on the stand-in pack, as a player starts them: the load hook, the loading
// scene, home, Play, the logo designer confirmed with the storage permission granted, Next, the pizza-kind
// scene, and one of its doors into its making scene; the normal pizza on through the kitchen and the oven to the
// box scene. No file the game asks for may be missing from the pack.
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

// What follows the marker for the gummy door: its sign (a design point), seen with the picture scrolled to its
// middle.
const char* const kGummyDoor = R"(15.5 tap 30 530
17.5 shot gummy-door.png
20.5 shot gummy-kitchen.png
)";

void expectCleanPlay(const RunnerPlay& play, const std::vector<std::string>& scenes)
{
    EXPECT_EQ(play.exitCode, 0) << play.output;
    EXPECT_EQ(play.scenes, scenes) << play.output;
    EXPECT_EQ(play.missingAssets, 0) << play.output;
    EXPECT_EQ(play.assetProblems(), std::vector<std::string>{});
}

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

// The files the script's shot lines name, in order.
std::vector<std::string> shotsOf(const std::string& script)
{
    std::vector<std::string> files;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string time, verb, file;
        if (words >> time >> verb >> file && verb == "shot") files.push_back(file);
    }
    return files;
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

// The demo plays the normal pizza from the start of the app to the box scene, in design-area points: the same
// script on a wide and on a tall screen.
TEST(PlayThrough, TheDemoMakesANormalPizzaAndBakesItOnToTheBoxSceneAtEitherScreenShape)
{
    const std::string script = demoScript();
    ASSERT_NE(script.find(kDoorMarker), std::string::npos);
    for (const char* frame : {"1136x640", "1024x768"}) {
        SCOPED_TRACE(frame);
        const RunnerPlay play = playWithRunner(script, std::string("normal-") + frame, frame);
        expectCleanPlay(play, {"LoadingScene", "HomeScene", "ChoosePackageScene", "MakeNormalPizzaScene",
                               "BakeNormalPizzaScene", "DecorateScene"});
        expectLogoWithAlpha(play);
        expectHandOverPictures(play);
        const std::vector<std::string> shots = shotsOf(script);
        EXPECT_GE(shots.size(), 20u);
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
