/*
 * Loads property lists of sprite frames into the shared cache and checks what can be looked up,
 * drawn and removed afterwards. Small builders assemble the list text, and the fixture writes the
 * pictures the lists refer to and keeps two ready-made frame entries, one rotated and one trimmed.
 * Tests combine these with different metadata, write the list to disk and load it by path. The
 * cache outlives each load, so the frame counts depend on the order of adding and removing within
 * a test.
 */
#include "DrawableTestSupport.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"

using namespace engine;
using drawtest::rgba;

namespace {
const std::string R = rgba(255, 0, 0, 255), G = rgba(0, 255, 0, 255), B = rgba(0, 0, 255, 255), W = rgba(255, 255, 255, 255),
                  CLEAR = rgba(0, 0, 0, 0);

// The arguments go into the XML unescaped, so names must not contain characters such as < or &.
// The rect, offset and size are passed as text, which lets a test supply a malformed one.
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated, const std::string& offset,
                       const std::string& sourceSize)
{
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" + offset +
           "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" +
           sourceSize + "</string></dict>";
}

std::string frameList(const std::string& frames, const std::string& metadata)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict>" + metadata + "</dict></plist>";
}

// An empty texture name leaves the textureFileName key out altogether instead of writing an empty
// value, so the loader has to find the texture in another way.
std::string metadata(int format, const std::string& texture)
{
    return "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>" +
           (texture.empty() ? "" : "<key>textureFileName</key><string>" + texture + "</string>") + "</dict>";
}

class SpriteFrames : public drawtest::DrawableTest {
protected:
    void SetUp() override
    {
        DrawableTest::SetUp();
        // 4 x 2: columns red, green, blue, white.
        std::vector<Color4B> pixels;
        for (int y = 0; y < 2; ++y)
            for (Color4B c : {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255), Color4B(255, 255, 255, 255)})
                pixels.push_back(c);
        sheet = writePicture("sheet.png", 4, 2, pixels);
        writePicture("plain.png", 4, 2, pixels);
        // The rotated entry gives its upright size, 2 x 4, although it occupies 4 x 2 pixels of
        // the sheet. The trimmed entry takes just the red column.
        frames = frameEntry("rot.png", "{{0,0},{2,4}}", true, "{0,0}", "{2,4}") +
                 frameEntry("trim.png", "{{0,0},{1,2}}", false, "{0.5,0}", "{4,2}");
    }
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
    std::string sheet, frames;
};
} // namespace

TEST_F(SpriteFrames, RotatedAndTrimmedFramesOfAListDrawUpright)
{
    cache()->addSpriteFramesWithFile(writeText("sheet.plist", frameList(frames, metadata(2, "sheet.png"))));
    ASSERT_EQ(cache()->getSpriteFrameCount(), 2u);
    SpriteFrame* rotated = cache()->getSpriteFrameByName("rot.png");
    ASSERT_NE(rotated, nullptr);
    EXPECT_TRUE(rotated->isRotated());
    EXPECT_EQ(rotated->getRect(), Rect(0, 0, 2, 4));

    // Stored a quarter turn clockwise: the picture's top row is the sheet's right column.
    Sprite* upright = Sprite::createWithSpriteFrameName("rot.png");
    ASSERT_NE(upright, nullptr);
    EXPECT_EQ(upright->getContentSize(), Size(2, 4));
    upright->setAnchorPoint(Vec2::ZERO);
    upright->setPosition(10, 10);
    drawNode(upright);
    // The sheet's columns run red, green, blue, white from left to right, so the upright picture
    // has white at the top (y 13), then blue, green, and red at the bottom (y 10).
    EXPECT_EQ((std::vector<std::string>{pixel(10, 13), pixel(11, 12), pixel(10, 11), pixel(11, 10)}),
              (std::vector<std::string>{W, B, G, R}));

    // Trimmed: a 1 x 2 rectangle placed inside its 4 x 2 picture by the offset.
    Sprite* trimmed = Sprite::create();
    trimmed->setSpriteFrame("trim.png");
    EXPECT_EQ(trimmed->getContentSize(), Size(4, 2));
    // The list's offset is measured between centres: (4 - 1) / 2 + 0.5 = 2 across and (2 - 2) / 2
    // + 0 = 0 up. Drawn at x 20, the red column therefore lands on x 22 alone.
    EXPECT_EQ(trimmed->getOffsetPosition(), Vec2(2, 0));
    trimmed->setAnchorPoint(Vec2::ZERO);
    trimmed->setPosition(20, 10);
    drawNode(trimmed);
    EXPECT_EQ((std::vector<std::string>{pixel(21, 10), pixel(22, 10), pixel(22, 11), pixel(23, 10)}),
              (std::vector<std::string>{CLEAR, R, R, CLEAR}));
}

TEST_F(SpriteFrames, TextureComesFromTheMetadataTheListNameOrTheCaller)
{
    writePicture("other.png", 1, 1, {Color4B(0, 0, 0, 255)});
    cache()->addSpriteFramesWithFile(writeText("plain.plist", frameList(frames, "")));
    ASSERT_NE(cache()->getSpriteFrameByName("rot.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("rot.png")->getTexture()->getPixelsWide(), 4);
    // Emptied so that the lookup of trim.png below can only be answered by the second list, which
    // uses the same frame names.
    cache()->removeSpriteFrames();

    // This metadata names no texture and no named.png was written, so the picture has to come from
    // the second argument. Its width of 1 tells it apart from the 4-pixel sheets.
    cache()->addSpriteFramesWithFile(writeText("named.plist", frameList(frames, metadata(1, ""))), folder.path() + "other.png");
    ASSERT_NE(cache()->getSpriteFrameByName("trim.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("trim.png")->getTexture()->getPixelsWide(), 1);
}

TEST_F(SpriteFrames, BadListsLogOneLineAndAddNothing)
{
    struct Case {
        const char* what;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"missing list", folder.path() + "absent.plist"},
        {"not a property list", writeText("garbage.plist", "<plist><dict><key>frames")},
        {"no frames", writeText("noframes.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" +
                                                      metadata(2, "sheet.png") + "</dict></plist>")},
        {"bad rectangle", writeText("badrect.plist", frameList(frames + frameEntry("bad.png", "{{0,0},{x}}", false, "{0,0}", "{1,1}"),
                                                               metadata(2, "sheet.png")))},
        {"unknown format", writeText("format3.plist", frameList(frames, metadata(3, "sheet.png")))},
        {"missing texture", writeText("notexture.plist", frameList(frames, metadata(2, "absent.png")))},
    };
    // The cache is not emptied between cases, so a frame left behind by one case would fail the
    // later ones too. The bad rectangle follows two good entries: a count of 0 shows that the
    // whole list is refused, not just the bad entry.
    for (const Case& c : cases) {
        rendertest::LogCapture log;
        cache()->addSpriteFramesWithFile(c.path);
        EXPECT_EQ(cache()->getSpriteFrameCount(), 0u) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
    }
}

TEST_F(SpriteFrames, FramesAreRemovedByNameByListAndWhenUnused)
{
    const std::string list = writeText("sheet.plist", frameList(frames, metadata(2, "sheet.png")));
    cache()->addSpriteFramesWithFile(list);
    // This frame belongs to no list, so it has to be removed by name before removing the list can
    // bring the count down to 0.
    cache()->addSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 1, 1)), "own");
    EXPECT_EQ(cache()->getSpriteFrameCount(), 3u);

    cache()->removeSpriteFrameByName("own");
    EXPECT_EQ(cache()->getSpriteFrameByName("own"), nullptr);
    cache()->removeSpriteFramesFromFile(list);
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);

    // A list may be loaded again; frames in use survive removeUnusedSpriteFrames.
    cache()->addSpriteFramesWithFile(list);
    RefPtr<SpriteFrame> held(cache()->getSpriteFrameByName("rot.png"));
    // References still waiting in the autorelease pool would make frames look used. Once they are
    // dropped, only rot.png is held outside the cache, and trim.png goes.
    AutoreleasePool::getInstance()->clear();
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameCount(), 1u);
    EXPECT_EQ(cache()->getSpriteFrameByName("rot.png"), held.get());
}
