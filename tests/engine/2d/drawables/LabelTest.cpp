/*
 * Renders labels with a real font and judges them by the ink they leave on the screen, not by
 * comparing glyph pictures. Each drawing goes through drawn, which clears the screen, draws the
 * label and has ink measure the extent, pixel count and colour of what appears. The checks use
 * ranges where the font's exact shapes matter and equality where layout rules fix the value. The
 * missing font case counts log lines as well.
 */
#include "DrawableTestSupport.h"

#include <climits>

#include "engine/2d/FontAtlasCache.h"
#include "engine/2d/Label.h"

using namespace engine;
using drawtest::rgba;

namespace {
// The cases that need visible glyphs rely on this font being installed at this path.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The limits start at opposite extremes, so the first pixel found sets all four. When nothing was
// drawn, pixels is 0 and the limits mean nothing.
struct Ink {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    int pixels = 0;
    int opaque = 0;           // pixels of exactly the expected colour at full alpha
    bool otherColour = false; // a pixel whose colour is not a shade of the expected one
};

class LabelDrawing : public drawtest::DrawableTest {
protected:
    // The atlas cache is shared by the whole process. Emptying it keeps a font loaded, or failed,
    // in an earlier test from changing the number of log lines counted here.
    void SetUp() override
    {
        DrawableTest::SetUp();
        FontAtlasCache::purgeCachedData();
    }
    // Where the screen holds anything, for text drawn in `colour` over transparent black.
    Ink ink(Color3B colour)
    {
        context->bindScreen();
        std::vector<std::uint8_t> screen = readPixelsRGBA(0, 0, kWidth, kHeight);
        Ink result;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* p = &screen[(std::size_t(y) * kWidth + x) * 4];
                // The screen was cleared to alpha 0, so any other alpha is ink, including the soft
                // edges of glyphs.
                if (p[3] == 0) continue;
                ++result.pixels;
                result.minX = std::min(result.minX, x);
                result.maxX = std::max(result.maxX, x);
                result.minY = std::min(result.minY, y);
                result.maxY = std::max(result.maxY, y);
                if (Color4B(p[0], p[1], p[2], p[3]) == Color4B(colour, 255)) ++result.opaque;
                for (int c = 0; c < 3; ++c) {
                    const std::uint8_t wanted = c == 0 ? colour.r : c == 1 ? colour.g : colour.b;
                    // Only channels that should be 0 are checked, because partial coverage darkens
                    // the others. For red text any green or blue is an error. For white text this
                    // check never fires.
                    if (wanted == 0 && p[c] != 0) result.otherColour = true;
                }
            }
        return result;
    }
    Ink drawn(Label* label, Color3B colour = Color3B::WHITE)
    {
        clearScreen(Color4B(0, 0, 0, 0));
        drawNode(label);
        return ink(colour);
    }
};
} // namespace

TEST_F(LabelDrawing, DrawsVisibleGlyphsOfTheTextColourInsideItsBox)
{
    Label* label = Label::createWithTTF("Hi", kFont, 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hi");
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 15.0f);
    EXPECT_LT(size.width, 30.0f);
    EXPECT_GT(size.height, 20.0f);  // one line of a 20-pixel font
    EXPECT_LT(size.height, 28.0f);

    label->setTextColor(Color4B(255, 0, 0, 255));
    // On whole pixels (a centred label of odd size would sit on half pixels and blur its stems).
    label->setAnchorPoint(Vec2::ZERO);
    // With the size limits above, the box ends before x = 50 and y = 40, so the whole text fits on
    // the 64 x 48 screen.
    label->setPosition(20, 12);
    const Ink red = drawn(label, Color3B(255, 0, 0));

    EXPECT_GT(red.pixels, 40);
    EXPECT_GT(red.opaque, 10) << "the stems of H and i are fully covered";
    EXPECT_FALSE(red.otherColour);
    const Rect box = label->getBoundingBox();
    EXPECT_GE(red.minX, int(box.getMinX()));
    // The box's far edge lies one past its last pixel. A box from 20 to 40 ends with pixel 39, so
    // this check leaves one pixel of slack, and so does the one for maxY.
    EXPECT_LE(red.maxX, int(box.getMaxX()));
    EXPECT_GE(red.minY, int(box.getMinY()));
    EXPECT_LE(red.maxY, int(box.getMaxY()));

    // The node's colour tints the text colour.
    label->setTextColor(Color4B::WHITE);
    label->setColor(Color3B(0, 255, 0));
    const Ink green = drawn(label, Color3B(0, 255, 0));
    // Tinting may change the colour of the ink but not which pixels are covered.
    EXPECT_EQ(green.pixels, red.pixels);
    EXPECT_GT(green.opaque, 10);
    EXPECT_FALSE(green.otherColour);

    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(drawn(label).pixels, 0);
}

TEST_F(LabelDrawing, AnAbsentFontLogsOnceAndDrawsNothing)
{
    rendertest::LogCapture log;
    Label* first = Label::createWithTTF("Hi", "fonts/absent.ttf", 20);
    Label* second = Label::createWithTTF("Ho", "fonts/absent.ttf", 30, Size(40, 20));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Text, size and dimensions differ between the two labels, yet the same missing path is
    // reported once.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(first->getContentSize(), Size::ZERO);
    // Given dimensions decide the content size even without a font. Without them there is no text
    // to measure, and the size is zero.
    EXPECT_EQ(second->getContentSize(), Size(40, 20));
    first->setString("changed");
    EXPECT_EQ(first->getString(), "changed");
    first->setPosition(32, 24);
    EXPECT_EQ(drawn(first).pixels, 0);
    EXPECT_EQ(log.lines().size(), 1u);

    // Not a font at all: the same.
    const std::string bogus = writeText("bogus.ttf", "not a font");
    Label* third = Label::createWithTTF("Hi", bogus, 20);
    Label::createWithTTF("Hi", bogus, 20);
    ASSERT_NE(third, nullptr);
    // The capture still holds the line for the absent font, so the two labels with the bogus file
    // have added a single one.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(LabelDrawing, LinesBreakAtNewlinesAndWordsWithinTheWidth)
{
    Label* one = Label::createWithTTF("ab", kFont, 12);
    const float lineHeight = one->getContentSize().height;
    Label* two = Label::createWithTTF("ab\ncd", kFont, 12);
    EXPECT_EQ(two->getStringNumLines(), 2);
    EXPECT_EQ(two->getContentSize().height, 2 * lineHeight);

    Label* wrapped = Label::createWithTTF("one two three four five six", kFont, 12, Size(60, 0));
    EXPECT_GE(wrapped->getStringNumLines(), 3);
    // A height of 0 leaves the height open: the width stays at 60 and the height is the line count
    // times the height of one line.
    EXPECT_EQ(wrapped->getContentSize(), Size(60, lineHeight * float(wrapped->getStringNumLines())));
    // A word wider than the line breaks inside.
    Label* long_ = Label::createWithTTF("abcdefghijklmnopqrstuvwxyz", kFont, 12, Size(40, 0));
    EXPECT_GE(long_->getStringNumLines(), 3);

    // A shorter string lays the label out again, so the height shrinks back to one line while the
    // fixed width remains.
    wrapped->setString("one");
    EXPECT_EQ(wrapped->getStringNumLines(), 1);
    EXPECT_EQ(wrapped->getContentSize(), Size(60, lineHeight));
}

TEST_F(LabelDrawing, AlignsTheTextInsideItsDimensions)
{
    Label* label = Label::createWithTTF("ii", kFont, 12, Size(60, 44), TextHAlignment::LEFT, TextVAlignment::TOP);
    label->setAnchorPoint(Vec2::ZERO);
    // The box now spans x = 2..62 and y = 2..46, so its centre is (32, 24). The limits below are
    // measured from these edges.
    label->setPosition(2, 2);
    EXPECT_EQ(label->getContentSize(), Size(60, 44));

    const Ink leftTop = drawn(label);
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    const Ink rightBottom = drawn(label);
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    const Ink centre = drawn(label);

    EXPECT_LT(leftTop.minX, 6);
    EXPECT_GT(rightBottom.maxX, 56);
    EXPECT_GT(leftTop.maxY, 38);
    EXPECT_LT(rightBottom.minY, 8);
    const int inkCentreX = (centre.minX + centre.maxX) / 2, inkCentreY = (centre.minY + centre.maxY) / 2;
    EXPECT_NEAR(inkCentreX, 32, 2);
    // The vertical tolerance is wider because a line also has room for descenders, which "ii"
    // lacks, so its ink is not centred in the line.
    EXPECT_NEAR(inkCentreY, 24, 4);
    // Alignment moves the text without changing how many pixels it covers.
    EXPECT_EQ(centre.pixels, leftTop.pixels);
}
