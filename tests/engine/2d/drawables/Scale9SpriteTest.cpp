/*
 * Draws a nine-part panel and reads single pixels back from the screen. The fixture writes a small
 * picture whose corners differ in colour, so a probe tells which part of the source landed where.
 * The drawing tests set size, anchor and position before they draw, because those settings decide
 * which pixels are covered. The last test draws nothing and checks creation when the picture or
 * frame is absent.
 */
#include "DrawableTestSupport.h"

#include "engine/2d/Scale9Sprite.h"

using namespace engine;
using drawtest::rgba;

namespace {
class Scale9Drawing : public drawtest::DrawableTest {
protected:
    // 6 x 6: 2 x 2 corners red (top-left), green (top-right), blue (bottom-left), white (bottom-right),
    // grey elsewhere.
    std::string cornered()
    {
        std::vector<Color4B> pixels;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                // Here y counts down from the top of the picture, while the screen probes in the
                // tests count up from the bottom.
                const bool left = x < 2, right = x >= 4, top = y < 2, bottom = y >= 4;
                Color4B c(128, 128, 128, 255);
                if (top && left) c = Color4B(255, 0, 0, 255);
                if (top && right) c = Color4B(0, 255, 0, 255);
                if (bottom && left) c = Color4B(0, 0, 255, 255);
                if (bottom && right) c = Color4B(255, 255, 255, 255);
                pixels.push_back(c);
            }
        return writePicture("cornered.png", 6, 6, pixels);
    }
};
} // namespace

TEST_F(Scale9Drawing, CornersKeepTheirPixelsWhileTheRestStretches)
{
    Scale9Sprite* panel = Scale9Sprite::create(cornered());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(6, 6));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->getCapInsets(), Rect(2, 2, 2, 2));  // the middle third by default

    panel->setInsetLeft(2);
    panel->setInsetTop(2);
    panel->setInsetRight(2);
    panel->setInsetBottom(2);
    panel->setPreferredSize(Size(12, 10));
    EXPECT_EQ(panel->getContentSize(), Size(12, 10));
    panel->setAnchorPoint(Vec2::ZERO);
    panel->setPosition(10, 10);
    drawNode(panel);

    const std::string red = rgba(255, 0, 0, 255), green = rgba(0, 255, 0, 255), blue = rgba(0, 0, 255, 255),
                      white = rgba(255, 255, 255, 255), grey = rgba(128, 128, 128, 255), clear = rgba(0, 0, 0, 0);
    struct Probe {
        int x, y;
        std::string expected;
    };
    // With the lower-left corner at (10, 10), the 12 x 10 panel covers x 10 to 21 and y 10 to 19.
    // Its corners stay 2 x 2, so red holds x 10 to 11 and y 18 to 19. The clear probes lie one
    // pixel outside each edge.
    for (const Probe& p : {Probe{10, 19, red}, Probe{11, 18, red}, Probe{20, 19, green}, Probe{21, 18, green},
                           Probe{10, 10, blue}, Probe{11, 11, blue}, Probe{20, 11, white}, Probe{21, 10, white},
                           Probe{15, 15, grey}, Probe{16, 14, grey}, Probe{22, 15, clear}, Probe{15, 20, clear},
                           Probe{9, 15, clear}, Probe{15, 9, clear}})
        EXPECT_EQ(pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(Scale9Drawing, InsetsShrinkInProportionWhenTheSizeIsSmaller)
{
    Scale9Sprite* panel = Scale9Sprite::create(Rect(2, 2, 2, 2), cornered());
    ASSERT_NE(panel, nullptr);
    // The insets need 2 + 2 = 4 points along each axis but only 2 are available, so each is halved
    // to 1 and no room is left for the grey middle.
    panel->setPreferredSize(Size(2, 2));
    panel->setAnchorPoint(Vec2::ZERO);
    panel->setPosition(10, 10);
    drawNode(panel);
    // Four one-pixel corners (each sampled between its four texels), nothing beyond.
    EXPECT_EQ(pixel(10, 11), rgba(255, 0, 0, 255));
    EXPECT_EQ(pixel(11, 10), rgba(255, 255, 255, 255));
    EXPECT_EQ(pixel(12, 10), rgba(0, 0, 0, 0));
    EXPECT_EQ(pixel(10, 12), rgba(0, 0, 0, 0));
}

TEST_F(Scale9Drawing, MissingPictureGivesNullAndOneLogLine)
{
    rendertest::LogCapture log;
    EXPECT_EQ(Scale9Sprite::create(folder.path() + "absent.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("absent"), nullptr);
    // One line comes from each failed call above; the count is taken before the empty create() so
    // that it covers only those two.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_NE(Scale9Sprite::create(), nullptr);
}
