// The gummy demo (demo/gummy.script) played whole through the runner: the gummy pizza made in its kitchen,
// boxed and decorated with every kind of item, eaten to the end in the eating scene with a photo and an e-mail,
// then back to the box scene and sold into the selling scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "RunnerPlay.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {

// The eating scene's picture once the food is eaten: the eat-again button has dropped in at design point
// (480, 420), i.e. column 568 and row 220 from the top of the runner's 1136 x 640 screen.
const char* const kFinishedShot = "gummy-22-finished.png";
constexpr int kEatAgainColumn = 568, kEatAgainRow = 220;
// A point inside the button picture's edge band, away from the name drawn in its middle.
constexpr int kInsideTheEdge = 20;

const std::uint8_t* pixel(const engine::Image& image, int x, int row)
{
    return image.getData() + (static_cast<std::size_t>(row) * image.getWidth() + x) * 4;
}

bool isRgbaPng(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    return in && std::string(header + 1, 3) == "PNG" && header[25] == 6;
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
    EXPECT_EQ(pixel(picture, 0, 0)[3], 0) << file << ": the top-left corner is transparent";
    EXPECT_EQ(pixel(picture, picture.getWidth() / 2, picture.getHeight() / 2)[3], 255) << file << ": the middle is covered";
}

// The box picture named by the setting "Box": "<epoch milliseconds>.png" in the storage directory, an RGBA PNG
// of the capture's 642 x 426 with the box in its middle and the margin around it transparent.
void expectBoxPicture(const RunnerPlay& play)
{
    const engine::ValueMap settings = engine::FileUtils::getInstance()->getValueMapFromFile(
        (play.storage.parent_path() / "writable" / "settings.plist").string());
    const auto box = settings.find("Box");
    ASSERT_NE(box, settings.end()) << "no \"Box\" setting";
    const std::string name = box->second.asString();
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9]{13,}\\.png"))) << name;
    const fs::path file = play.storage / name;
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(isRgbaPng(file)) << file;
    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(file.string()));
    EXPECT_EQ(picture.getWidth(), 642);
    EXPECT_EQ(picture.getHeight(), 426);
    EXPECT_EQ(pixel(picture, 0, 0)[3], 0) << "the margin is transparent";
    EXPECT_EQ(pixel(picture, 321, 213)[3], 255) << "the box fills the middle";
}

// The food was eaten to the end: the eat-again button, shown only then, stands where it drops to.
void expectEatAgainShown(const RunnerPlay& play)
{
    engine::Image shot, button;
    ASSERT_TRUE(shot.initWithImageFile((play.shots / kFinishedShot).string()));
    ASSERT_TRUE(button.initWithImageFile(std::string(PIZZA_ASSET_PACK) + "/content/common/button/btn_eat.png"));
    const int dx = button.getWidth() / 2 - kInsideTheEdge, dy = button.getHeight() / 2 - kInsideTheEdge;
    const std::uint8_t* expected = pixel(button, button.getWidth() / 2 + dx, button.getHeight() / 2 - dy);
    const std::uint8_t* shown = pixel(shot, kEatAgainColumn + dx, kEatAgainRow - dy);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(shown[c], expected[c], 3) << "channel " << c;
}

TEST(GummyPlay, TheGummyDemoMakesBoxesSharesEatsAndSellsTheGummyPizza)
{
    const std::string script = gummyDemoScript();
    const RunnerPlay play = playWithRunner(script, "gummy-pizza");
    expectCleanPlay(play, {"LoadingScene", "HomeScene", "ChoosePackageScene", "MakeGummyPizzaScene", "DecorateScene",
                           "ShareScene", "DecorateScene", "PriceScene"});
    EXPECT_GE(play.summaryCount("album pictures"), 1) << play.output;
    EXPECT_EQ(play.summaryCount("e-mails"), 1) << play.output;
    EXPECT_TRUE(isRgbaPng(play.storage / "shotscreen.png")) << "the e-mail's picture";
    expectHandOverPicture(play, "candypiece.png", "make2/plate_medium.png");
    expectHandOverPicture(play, "gummypiece.png", "make3/plate_big.png");
    expectBoxPicture(play);
    expectEatAgainShown(play);
    for (const std::string& shot : shotsOf(script)) EXPECT_TRUE(fs::exists(play.shots / shot)) << shot;
}

} // namespace
