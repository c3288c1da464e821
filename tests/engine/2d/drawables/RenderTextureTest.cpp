/*
 * Draws into render textures and checks the result through image copies, the screen and saved
 * files. Much of it is about row order: the texture stores its bottom row first, while newImage,
 * the node itself and saved files show the picture upright. Drawing and clearing between begin and
 * end are queued, so the renderer has to render before a result is read. Most cases start from the
 * same four-colour picture, whose corners reveal a flip.
 */
#include "DrawableTestSupport.h"

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"

using namespace engine;
using drawtest::imagePixel;
using drawtest::rgba;

namespace {
// Each quadrant gets its own colour, so a single corner pixel tells an upright picture from a
// flipped or mirrored one.
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
const std::string R = rgba(255, 0, 0, 255), G = rgba(0, 255, 0, 255), B = rgba(0, 0, 255, 255), W = rgba(255, 255, 255, 255),
                  CLEAR = rgba(0, 0, 0, 0);

class RenderTextureDrawing : public drawtest::DrawableTest {
protected:
    // 4 x 4: red top-left, green top-right, blue bottom-left, white bottom-right quadrants.
    Sprite* quadrants()
    {
        std::vector<Color4B> pixels;
        // Row 0 is the top of the picture, so y < 2 selects the upper half.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) pixels.push_back(y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite));
        return Sprite::create(writePicture("quadrants.png", 4, 4, pixels));
    }
    // A 4 x 4 texture holding the quadrants picture drawn upright.
    RenderTexture* filled()
    {
        RenderTexture* texture = RenderTexture::create(4, 4);
        Sprite* picture = quadrants();
        // The sprite is anchored at its centre, so (2, 2) makes it cover the 4 x 4 texture
        // exactly.
        picture->setPosition(2, 2);
        texture->begin();
        picture->visit(renderer, Mat4::IDENTITY, FLAGS_DIRTY_MASK);
        texture->end();
        // Runs the commands queued above. Until then the texture does not hold the picture.
        renderer->render();
        return texture;
    }
};
} // namespace

TEST_F(RenderTextureDrawing, PictureReadsUprightThroughNewImageAndTheNodeButItsTextureIsBottomUp)
{
    RenderTexture* texture = filled();
    ASSERT_NE(texture, nullptr);

    Image* upright = texture->newImage();
    ASSERT_NE(upright, nullptr);
    EXPECT_EQ(imagePixel(upright, 0, 0), R);
    EXPECT_EQ(imagePixel(upright, 3, 3), W);
    Image* bottomUp = texture->newImage(false);
    // Without the flip the first row is the bottom one, so blue comes first and green, the top
    // right corner, comes last.
    EXPECT_EQ(imagePixel(bottomUp, 0, 0), B);
    EXPECT_EQ(imagePixel(bottomUp, 3, 3), G);

    // The node shows the picture upright, centred on its origin.
    texture->setPosition(12, 12);
    drawNode(texture);
    // Centred on (12, 12), the picture covers 10..13 on both axes. Screen rows count upwards, so
    // its top left pixel is (10, 13).
    EXPECT_EQ(pixel(10, 13), R);
    EXPECT_EQ(pixel(13, 10), W);

    // A plain sprite of its texture is upside down unless flipped.
    Sprite* plain = Sprite::createWithTexture(texture->getSprite()->getTexture());
    plain->setPosition(32, 12);
    drawNode(plain);
    EXPECT_EQ(pixel(30, 13), B);
    EXPECT_EQ(pixel(33, 10), G);
    plain->setFlippedY(true);
    // Drawn over the upside-down copy without clearing. Both are opaque, so the new pixels replace
    // the old ones.
    drawNode(plain);
    EXPECT_EQ(pixel(30, 13), R);
    EXPECT_EQ(pixel(33, 10), W);
}

TEST_F(RenderTextureDrawing, ANodeLandsByItsOwnTransformWhateverItsParents)
{
    Node* parent = Node::create();
    parent->setPosition(20, 20);
    parent->setScale(2);
    Sprite* picture = quadrants();
    picture->setAnchorPoint(Vec2::ZERO);
    picture->setPosition(1, 2);
    parent->addChild(picture);

    RenderTexture* texture = RenderTexture::create(8, 8);
    texture->beginWithClear(0, 0, 1, 1);
    // Visiting the node directly leaves out the parent's offset and scale, so it lands at (1, 2)
    // in its own size.
    picture->visit();
    texture->end();
    renderer->render();
    Image* image = texture->newImage();
    // The picture covers columns 1..4 and, from the top, rows 2..5 (bottom-up rows 2..5 of 8).
    EXPECT_EQ(imagePixel(image, 1, 2), R);
    EXPECT_EQ(imagePixel(image, 4, 5), W);
    EXPECT_EQ(imagePixel(image, 0, 2), B);  // the clear colour around it
    EXPECT_EQ(imagePixel(image, 5, 5), B);
    EXPECT_EQ(imagePixel(image, 1, 1), B);

    // On screen the same node is drawn under its parents (at 20 + 2 * 1, scaled).
    drawNode(parent);
    // Under the parent, the lower-left corner is at 20 + 2 * 1 = 22 and 20 + 2 * 2 = 24, and the
    // size doubles to 8. The picture covers x = 22..29 and y = 24..31.
    EXPECT_EQ(pixel(22, 31), R);
    EXPECT_EQ(pixel(29, 24), W);
}

TEST_F(RenderTextureDrawing, ClearingIsQueuedAndTakesEffectWhenRendered)
{
    RenderTexture* texture = filled();
    texture->clear(0, 1, 0, 1);
    EXPECT_EQ(imagePixel(texture->newImage(), 0, 0), R) << "not rendered yet";
    renderer->render();
    EXPECT_EQ(imagePixel(texture->newImage(), 0, 0), G);
    texture->clear(0, 0, 0, 0);
    renderer->render();
    EXPECT_EQ(imagePixel(texture->newImage(), 2, 2), CLEAR);
}

TEST_F(RenderTextureDrawing, SavesUprightPngWithAlphaAndJpegWithout)
{
    // Relative file names are resolved against the writable path, which keeps the saved files
    // inside the temporary folder.
    FileUtils::getInstance()->setWritablePath(folder.path());
    // Premultiplied (100, 0, 0, 128) written as it is, and opaque white.
    RenderTexture* texture = RenderTexture::create(2, 1);
    Sprite* half = Sprite::createWithTexture(rendertest::makeTexture(1, 1, {Color4B(100, 0, 0, 128)}));
    // With blending off the four channel values are stored unchanged, which the expected values
    // below depend on.
    half->setBlendFunc(BlendFunc::DISABLE);
    half->setPosition(0.5f, 0.5f);
    Sprite* white = Sprite::createWithTexture(rendertest::makeTexture(1, 1, {kWhite}));
    white->setPosition(1.5f, 0.5f);
    texture->begin();
    half->visit(renderer, Mat4::IDENTITY, FLAGS_DIRTY_MASK);
    white->visit(renderer, Mat4::IDENTITY, FLAGS_DIRTY_MASK);
    texture->end();
    renderer->render();

    ASSERT_TRUE(texture->saveToFile("saved.png"));
    Image* png = Image::createWithImageFile(folder.path() + "saved.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->getWidth(), 2);
    // Saving with alpha divides the colour by it again: 100 * 255 / 128 is about 199.
    EXPECT_EQ(imagePixel(png, 0, 0), rgba(199, 0, 0, 128));
    EXPECT_EQ(imagePixel(png, 1, 0), W);

    ASSERT_TRUE(texture->saveToFile("opaque.png", Image::FileType::PNG, false));
    // Without alpha there is no division. The stored 100 is kept and the pixel becomes opaque.
    EXPECT_EQ(imagePixel(Image::createWithImageFile(folder.path() + "opaque.png"), 0, 0), rgba(100, 0, 0, 255));

    const std::string absolute = folder.path() + "saved.jpg";
    ASSERT_TRUE(texture->saveToFile(absolute, Image::FileType::JPEG));
    Image* jpeg = Image::createWithImageFile(absolute);
    ASSERT_NE(jpeg, nullptr);
    EXPECT_FALSE(jpeg->hasAlpha());

    rendertest::LogCapture log;
    // The file type contradicts the extension here, and the directory is missing in the next call.
    // Both saves return false, and together they leave two log lines.
    EXPECT_FALSE(texture->saveToFile("wrong.jpg", Image::FileType::PNG));
    EXPECT_FALSE(texture->saveToFile(folder.path() + "missing/dir/x.png"));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(RenderTextureDrawing, ZeroSizesGiveNullAndOneLogLine)
{
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-1, -1}}) {
        // A new capture for each size, so that the count of one applies to that size alone.
        rendertest::LogCapture log;
        EXPECT_EQ(RenderTexture::create(w, h), nullptr);
        EXPECT_EQ(log.lines().size(), 1u) << w << "x" << h;
    }
}

TEST_F(RenderTextureDrawing, KeepsItsPictureAcrossBackgroundAndForeground)
{
    RenderTexture* texture = filled();
    texture->onEnter();  // scene-graph listeners hear only while running
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();

    // Coming back without having gone away changes nothing.
    events->dispatchCustomEvent(RenderTexture::EVENT_COME_TO_FOREGROUND);
    EXPECT_EQ(imagePixel(texture->newImage(), 0, 0), R);

    events->dispatchCustomEvent(RenderTexture::EVENT_COME_TO_BACKGROUND);
    // Unlike clear, this takes effect at once without a render, so the picture is gone before the
    // foreground event arrives.
    texture->getRenderTarget()->clearNow(Color4F(0, 0, 0, 0));  // what a lost context would leave
    events->dispatchCustomEvent(RenderTexture::EVENT_COME_TO_FOREGROUND);
    Image* image = texture->newImage();
    EXPECT_EQ(imagePixel(image, 0, 0), R);
    // Checking opposite corners also shows that the picture came back the right way up.
    EXPECT_EQ(imagePixel(image, 3, 3), W);

    // The listeners go with the node's listeners.
    events->removeEventListenersForTarget(texture);
    events->dispatchCustomEvent(RenderTexture::EVENT_COME_TO_BACKGROUND);
    texture->getRenderTarget()->clearNow(Color4F(0, 0, 0, 0));
    events->dispatchCustomEvent(RenderTexture::EVENT_COME_TO_FOREGROUND);
    // The wipe stays this time, which proves that the texture no longer answers the two events.
    EXPECT_EQ(imagePixel(texture->newImage(), 0, 0), CLEAR);
    // Balances the onEnter above, as this node was never part of a running scene that would do it.
    texture->onExit();
}
