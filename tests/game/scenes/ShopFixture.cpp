/*
 * Writes the assets the selling scene loads, so that a test can start it without the real art. The
 * constructor runs after SceneTest has made the asset root and puts the guests, the cook, the shop
 * pictures and the particle effect there. writeBoxPicture() is left to the tests and writes to the
 * storage directory instead, where the scene looks for the player's own box.
 */
#include "ShopFixture.h"

#include <filesystem>
#include <vector>

#include "engine/render/Image.h"

namespace scenes_test {

ShopTest::ShopTest()
{
    writeGuest(0);
    writeGuest(1);
    writeArmature("res/cooker1/", "cooker1", 4, 30);
    writePicture("content/showcase/bg.png", 1136, 640);
    // Fully transparent, unlike the other pictures, so whatever lies behind it stays visible.
    writePicture("content/showcase/bg_2.png", 960, 640, engine::Color4B(0, 0, 0, 0));
    writePicture("content/showcase/bg_1.png", 960, 24);
    writePicture("content/showcase/price0.png", 96, 44);
    writePicture("content/showcase/price1.png", 640, 300);
    writePicture("content/showcase/coin.png", 40, 40);
    writePicture("content/showcase/dialog.png", 240, 200);
    writePicture("content/showcase/btn_confirm.png", 100, 100);
    writePicture("content/showcase/btn_delete.png", 100, 100);
    for (int n = 1; n <= 11; ++n) writePicture("content/showcase/pizza" + std::to_string(n) + ".png", 180, 180);
    writePicture("content/common/tip/finger.png", 60, 80);
    writePicture("content/common/coin_frame.png", 240, 90);
    writePicture("content/common/button/btn_next.png", 100, 100);
    // The bursts of Next: long enough that all six are still there when the scene changes.
    writePicture("particle/star.png", 16, 16);
    // The texture is named without a folder, as star.png lies next to the plist.
    writeText("particle/powerStar.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
              "<key>duration</key><real>5</real><key>emitterType</key><integer>0</integer>"
              "<key>maxParticles</key><integer>10</integer><key>particleLifespan</key><real>1</real>"
              "<key>speed</key><real>50</real><key>startParticleSize</key><real>16</real>"
              "<key>startColorAlpha</key><real>1</real><key>textureFileName</key><string>star.png</string>"
              "</dict></plist>");
}

// For kind 0 this gives res/guest0/guest0.ExportJson with the sheets guest00 to guest04; the first
// sheet holds "guest0_body.png", the picture the body bone asks for.
void ShopTest::writeGuest(int kind)
{
    const std::string name = "guest" + std::to_string(kind);
    const std::string dir = "res/" + name + "/";
    const std::string body = name + "_body.png";
    // Builds one movement with a key frame at each end: "buy" with 60 frames moves the body by 4
    // from frame 0 to frame 60.
    auto movement = [](const char* id, int frames, bool loop) {
        return std::string(R"({"name": ")") + id + R"(", "duration": )" + std::to_string(frames) +
               R"(, "loop": )" + (loop ? "true" : "false") + R"(, "bones": {"body": [{"frame": 0}, {"frame": )" +
               std::to_string(frames) + R"(, "y": 4}]}})";
    };
    writeText(dir + name + ".ExportJson", R"({"armatures": [{"name": ")" + name + R"(", "bones": [
      {"name": "body", "displays": [{"name": ")" + body + R"("}]},
      {"name": "pizza", "parent": "body", "x": -100, "y": -50, "z": 2},
      {"name": "coin", "parent": "body", "x": 100, "y": -50, "z": 2}],
  "movements": [)" + movement("walk", 40, true) + ", " + movement("go", 40, true) + ", " +
                                                    movement("buy", 60, false) + ", " + movement("sad", 210, false) +
                                                    "]}]}");
    writeSheets(dir, name, kind == 0 ? 5 : 4, body);
}

void ShopTest::writeBoxPicture(const std::string& name, int width, int height)
{
    // All four channels are 200, giving a slightly transparent grey. At the default 300 x 300 that
    // is 360,000 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4, 200);
    engine::Image* image = engine::Image::createWithRawData(pixels.data(), pixels.size(), width, height, false);
    // storagePath() ends without a slash, so one is added here.
    EXPECT_TRUE(image && image->saveToFile(storagePath() + "/" + name)) << name;
}

} // namespace scenes_test
