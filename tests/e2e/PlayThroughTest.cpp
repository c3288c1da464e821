// Whole plays through the runner on the stand-in pack, as a player starts them: the load hook, the loading
// scene, home, Play, the logo designer confirmed with the storage permission granted, Next, the pizza-kind
// scene, and one of its doors into its making scene. No file the game asks for may be missing from the pack.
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
const char* const kGummyDoor = R"(15.5 tap 118 530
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

TEST(PlayThrough, TheDemoGoesThroughTheNormalDoorIntoTheNormalKitchen)
{
    const std::string script = demoScript();
    ASSERT_NE(script.find(kDoorMarker), std::string::npos);
    const RunnerPlay play = playWithRunner(script, "normal");
    expectCleanPlay(play, {"LoadingScene", "HomeScene", "ChoosePackageScene", "MakeNormalPizzaScene"});
    expectLogoWithAlpha(play);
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

// A hand-over picture: a PNG with its alpha channel, of the size of the pan it was made in, transparent at its
// corner (outside the round pan's content).
void expectHandOverPicture(const RunnerPlay& play, const std::string& file, const std::string& pan)
{
    engine::Image picture, panPicture;
    ASSERT_TRUE(picture.initWithImageFile((play.storage / file).string())) << file;
    ASSERT_TRUE(panPicture.initWithImageFile(std::string(PIZZA_ASSET_PACK) + "/content/make/gummy/" + pan));
    EXPECT_TRUE(picture.hasAlpha()) << file;
    EXPECT_EQ(picture.getWidth(), panPicture.getWidth()) << file;
    EXPECT_EQ(picture.getHeight(), panPicture.getHeight()) << file;
    EXPECT_EQ(picture.getData()[3], 0) << file << ": the top-left corner is transparent";
    const std::size_t middle = 4 * (static_cast<std::size_t>(picture.getHeight() / 2) * picture.getWidth() +
                                    picture.getWidth() / 2);
    EXPECT_EQ(picture.getData()[middle + 3], 255) << file << ": the middle is covered";
}

TEST(PlayThrough, TheGummyDemoMakesTheWholeGummyPizzaAndReachesTheBoxScene)
{
    const std::string script = gummyDemoScript();
    const RunnerPlay play = playWithRunner(script, "gummy-pizza");
    expectCleanPlay(play,
                    {"LoadingScene", "HomeScene", "ChoosePackageScene", "MakeGummyPizzaScene", "DecorateScene"});
    expectHandOverPicture(play, "candypiece.png", "make2/plate_medium.png");
    expectHandOverPicture(play, "gummypiece.png", "make3/plate_big.png");
    for (const std::string& shot : shotsOf(script)) EXPECT_TRUE(fs::exists(play.shots / shot)) << shot;
}

} // namespace
