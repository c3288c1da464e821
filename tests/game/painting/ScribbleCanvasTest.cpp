// The painting canvases: brushes, targets, shapes and flat colours, drawing whole pictures, resetting, and
// what happens to pictures that are not there.
#include "PaintingTestSupport.h"

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/TextureCache.h"
#include "v2.0/ScribbleShape.h"
#include "v2.0/ScribbleShapeNode.h"
#include "v2.0/ScribbleUtil.h"

using namespace engine;
using painting::CanvasPixels;
using painting::rgba;

namespace {
constexpr Color4B kOpaqueWhite{255, 255, 255, 255};
// Canvas pixels are compared as text made by rgba(). CanvasPixels takes column and row with row 0
// at the bottom, while the picture makers count rows from the top.
const std::string kRed = rgba(255, 0, 0, 255), kBlue = rgba(0, 0, 255, 255), kClear = rgba(0, 0, 0, 0);

// Opaque only in its top half (rows top first).
Color4B topHalf(int, int y) { return y < 2 ? kOpaqueWhite : Color4B(0, 0, 0, 0); }

class ScribbleCanvas : public painting::PaintingTest {
protected:
    // At the default size the picture is as large as the 16 x 16 canvases, so a stamp finds red
    // wherever it lands.
    std::string red(int size = 16) { return solid("red.png", size, size, Color4B(255, 0, 0, 255)); }
};
} // namespace

TEST_F(ScribbleCanvas, CreationCentresTheCanvasPictureAndSetsUpTheStamper)
{
    // The node keeps the fractional size it was given, but the render target is cut to whole
    // pixels: 20.7 x 10.2 becomes 20 x 10.
    ScribbleNode* canvas = ScribbleNode::create(Size(20.7f, 10.2f));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getCanvasSize(), Size(20.7f, 10.2f));
    EXPECT_EQ(canvas->getContentSize(), Size(20.7f, 10.2f));
    ASSERT_NE(canvas->getCanvas(), nullptr);
    EXPECT_EQ(canvas->getCanvas()->getParent(), canvas);
    EXPECT_EQ(canvas->getCanvas()->getRenderTarget()->getWidth(), 20);
    EXPECT_EQ(canvas->getCanvas()->getRenderTarget()->getHeight(), 10);
    // The result is a percentage, so 100 rather than 1 stands for a canvas with nothing on it.
    EXPECT_EQ(canvas->getCanvas()->getPercentageTransparent(), 100.0f);

    Scribble* scribble = canvas->getScribble();
    ASSERT_NE(scribble, nullptr);
    EXPECT_EQ(scribble->getBrushType(), 0);
    EXPECT_EQ(scribble->getTarget(), nullptr);
    EXPECT_EQ(scribble->getBrush()->getTexture(), nullptr);
    // GL_ONE, GL_ZERO goes with the starting type 0: a stamp overwrites what is below it instead
    // of blending with it.
    EXPECT_EQ(scribble->getBrush()->getBlendFunc(), BlendFunc(GL_ONE, GL_ZERO));
    ASSERT_NE(scribble->getBrush()->getGLProgramState(), nullptr);

    // A canvas without width is refused with null, so callers have to check the result of
    // create().
    EXPECT_EQ(ScribbleNode::create(Size(0, 10)), nullptr);
}

TEST_F(ScribbleCanvas, UseBrushScalesOnlyWhenTheScaleIsMoreThanAThousandthFromOne)
{
    const std::string brush = picture("brush.png", 4, 4, topHalf);
    ScribbleNode* canvas = canvasAtOrigin(16, 16);
    ASSERT_TRUE(canvas->useTarget(red()));
    Sprite* brushSprite = canvas->getScribble()->getBrush();
    // The brush has only alpha 0 and 255, so a threshold of 0.5 separates its two halves cleanly.
    canvas->setBrushAlphaTestValue(0.5f);

    // 1.0005: the picture itself, from the texture cache.
    ASSERT_TRUE(canvas->useBrush(brush, 0, 1.0005f));
    Texture2D* unscaled = brushSprite->getTexture();
    // Getting the same pointer back shows that the brush shares the cached texture. 1.0005 is only
    // 0.0005 away from one, below the threshold of 0.001, so no copy is made.
    EXPECT_EQ(unscaled, Director::getInstance()->getTextureCache()->addImage(brush));
    EXPECT_EQ(brushSprite->getContentSize(), Size(4, 4));
    // The 4 x 4 brush is centred on the point: it covers columns 2 to 5 and rows 6 to 9, and its
    // opaque half falls on rows 8 and 9.
    canvas->paint(Vec2(4, 8));

    // 1.002: a copy drawn at that scale (4.008 -> 4 pixels) into a nearest-sampled texture of its own.
    ASSERT_TRUE(canvas->useBrush(brush, 1, 1.002f));
    Texture2D* scaled = brushSprite->getTexture();
    EXPECT_NE(scaled, unscaled);
    EXPECT_FALSE(scaled->isAntialiased());
    EXPECT_EQ(brushSprite->getContentSize(), Size(4, 4));
    EXPECT_EQ(brushSprite->getBlendFunc(), BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA)) << "the type is set too";
    // This stamp covers columns 10 to 13, well clear of the first one, so each brush can be judged
    // by its own pixels.
    canvas->paint(Vec2(12, 8));

    // Both stamp the picture upright: its opaque top half lands on rows 8 and 9.
    CanvasPixels pixels(canvas->getCanvas());
    // Columns 2 and 3 belong to the unscaled stamp, 10 and 11 to the scaled copy. Row 7 lies under
    // the transparent half, so a brush drawn upside down would fail here.
    for (int x : {2, 3, 10, 11}) {
        EXPECT_EQ(pixels(x, 9), kRed) << x;
        EXPECT_EQ(pixels(x, 8), kRed) << x;
        EXPECT_EQ(pixels(x, 7), kClear) << x;
    }

    // Scale 2 doubles the picture.
    ASSERT_TRUE(canvas->useBrush(brush, 0, 2.0f));
    EXPECT_EQ(brushSprite->getContentSize(), Size(8, 8));
    // The three calls that name a picture each count once, whether or not a scaled copy was made.
    EXPECT_EQ(log.count("Warning: Dot use this function frequently"), 3);
}

TEST_F(ScribbleCanvas, ABrushThatCannotBeMadeKeepsThePreviousBrushAndType)
{
    const std::string brush = solid("brush.png", 4, 4, kOpaqueWhite);
    const std::string notAPicture = writeText("broken.png", "not a picture");
    ScribbleNode* canvas = canvasAtOrigin(16, 16);
    ASSERT_TRUE(canvas->useTarget(red()));
    // Type 1 differs from the starting type 0 and from the type 4 asked for below, so a type
    // changed by a failed call would show.
    ASSERT_TRUE(canvas->useBrush(brush, 1, 1.0f));
    Scribble* scribble = canvas->getScribble();
    Texture2D* kept = scribble->getBrush()->getTexture();

    struct Case {
        const char* what;
        std::string path;
        float scale;
        bool reported;  // as a missing asset
    };
    // A path is reported as missing only once, which is why the scaled case needs a second file
    // name. In the last case 4 pixels at scale 0.1 give 0.4, less than one whole pixel.
    const Case cases[] = {
        {"empty path", "", 1.0f, false},
        {"missing picture", folder.path() + "missing.png", 1.0f, true},
        {"missing picture, scaled", folder.path() + "missing2.png", 0.5f, true},
        {"not a picture", notAPicture, 1.0f, false},
        {"not a picture, scaled", notAPicture, 0.5f, false},
        {"a copy smaller than a pixel", brush, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the log makes the counts below belong to this case alone.
        log.clear();
        EXPECT_FALSE(canvas->useBrush(c.path, 4, c.scale));
        EXPECT_EQ(scribble->getBrush()->getTexture(), kept);
        // The type must stay 1 although 4 was passed: brush and type change together or not at
        // all.
        EXPECT_EQ(scribble->getBrushType(), 1);
        EXPECT_EQ(log.count("missing asset: " + c.path), c.reported ? 1 : 0);
        // An empty path is turned away before any loading, so it leaves no message. The other
        // failures all end in this one, whether the file is absent, unreadable or scaled to
        // nothing.
        EXPECT_EQ(log.count("brush is null"), c.path.empty() ? 0 : 1);
    }

    // Painting goes on with the kept brush.
    canvas->paint(Vec2(8, 8));
    EXPECT_EQ(CanvasPixels(canvas->getCanvas())(8, 8), kRed);

    // The type alone changes with the one-argument form.
    EXPECT_TRUE(canvas->useBrush(3));
    EXPECT_EQ(scribble->getBrushType(), 3);
    EXPECT_EQ(scribble->getBrush()->getTexture(), kept);
}

TEST_F(ScribbleCanvas, TargetsThatCannotBeLoadedAreNotStoredAndNothingIsDrawnWithoutOne)
{
    const std::string missing = folder.path() + "missing.png";
    ScribbleNode* canvas = canvasAtOrigin(16, 16);
    // The brush is valid, so the missing target is the only thing that can stop the strokes below.
    ASSERT_TRUE(canvas->useBrush(solid("brush.png", 4, 4, kOpaqueWhite), 0, 1.0f));

    // No target yet: stamps are skipped rather than drawn with a texture that is not there.
    EXPECT_FALSE(canvas->useTarget(missing));
    EXPECT_FALSE(canvas->addTarget(missing, Vec2(3, 3)));
    EXPECT_FALSE(canvas->useTarget(missing, Vec2(3, 3)));
    EXPECT_FALSE(canvas->useTarget(static_cast<Sprite*>(nullptr)));
    EXPECT_EQ(canvas->getScribble()->getTarget(), nullptr);
    // Three calls above named this path, yet there is one report.
    EXPECT_EQ(log.count("missing asset: " + missing), 1) << "reported once per path";
    canvas->paint(Vec2(8, 8));
    canvas->paint(Vec2(2, 8), Vec2(14, 8));
    // The queue is run before the canvas is measured. Otherwise a draw still waiting in it could
    // pass for one that was skipped.
    renderQueued();
    EXPECT_EQ(canvas->getCanvas()->getPercentageTransparent(), 100.0f);

    // A target that cannot be loaded leaves the current one in place.
    ASSERT_TRUE(canvas->useTarget(red()));
    Sprite* target = canvas->getScribble()->getTarget();
    EXPECT_FALSE(canvas->useTarget(missing));
    // Comparing the pointer shows that the very same sprite is kept, not an equal one loaded
    // again.
    EXPECT_EQ(canvas->getScribble()->getTarget(), target);
    canvas->paint(Vec2(8, 8));
    EXPECT_EQ(CanvasPixels(canvas->getCanvas())(8, 8), kRed);
}

TEST_F(ScribbleCanvas, AddTargetKeepsTheFirstPositionOfAPath)
{
    const std::string target = red();
    ScribbleNode* canvas = canvasAtOrigin(16, 16);
    EXPECT_TRUE(canvas->addTarget(target, Vec2(3, 4)));
    // Adding a known path again succeeds, but the new position is dropped; the caller gets no sign
    // of that.
    EXPECT_TRUE(canvas->addTarget(target, Vec2(9, 9)));
    EXPECT_TRUE(canvas->useTarget(target));
    // Without a position of its own, useTarget() takes the one stored by the first addTarget().
    EXPECT_EQ(canvas->getScribble()->getTarget()->getPosition(), Vec2(3, 4));
    EXPECT_EQ(canvas->getScribble()->getTarget()->getParent(), nullptr) << "targets stay out of the scene";

    ScribbleNode* centred = canvasAtOrigin(16, 10);
    EXPECT_TRUE(centred->useTarget(target));
    // A path not added before is placed at the canvas centre, here 16 / 2 and 10 / 2. The first
    // canvas's (3, 4) for the same path has no effect, so positions are kept per canvas.
    EXPECT_EQ(centred->getScribble()->getTarget()->getPosition(), Vec2(8, 5));
}

TEST_F(ScribbleCanvas, PaintingAPictureIsQueuedWithTheFrameAndLandsOnTheBottomLeft)
{
    // 4 x 4: top two rows blue, bottom two red.
    const std::string quarter =
        picture("quarter.png", 4, 4, [](int, int y) { return y < 2 ? Color4B(0, 0, 255, 255) : Color4B(255, 0, 0, 255); });
    ScribbleNode* canvas = canvasAtOrigin(16, 16);
    canvas->paint(quarter);
    // Brush stamps can be read back straight after paint(), but a whole picture waits for the
    // renderer. Code that reads the canvas too early sees the old pixels.
    EXPECT_EQ(CanvasPixels(canvas->getCanvas())(0, 0), kClear) << "not drawn before the renderer runs";
    renderQueued();
    CanvasPixels picture(canvas->getCanvas());
    EXPECT_EQ(picture(0, 0), kRed);
    EXPECT_EQ(picture(3, 1), kRed);
    EXPECT_EQ(picture(3, 3), kBlue);
    EXPECT_EQ(picture(4, 4), kClear);

    // A sprite is drawn by its own transform (its parents do not count).
    Node* parent = Node::create();
    // Were the parent's offset counted, the sprite would land near (110, 110), far outside the 16
    // x 16 canvas.
    parent->setPosition(100, 100);
    Sprite* sprite = Sprite::create(quarter);
    // The sprite is centred on its position, so 4 x 4 at (10, 10) covers pixels 8 to 11 both ways.
    sprite->setPosition(10, 10);
    parent->addChild(sprite);
    canvas->paint(sprite);
    renderQueued();
    CanvasPixels both(canvas->getCanvas());
    EXPECT_EQ(both(8, 8), kRed);
    EXPECT_EQ(both(11, 11), kBlue);

    // A missing picture draws nothing.
    const std::string missing = folder.path() + "missing.png";
    canvas->paint(missing);
    canvas->paint(static_cast<Sprite*>(nullptr));
    EXPECT_EQ(log.count("missing asset: " + missing), 1);
}

TEST_F(ScribbleCanvas, ResetCanvasLeavesItFullyTransparentAndRestoresItsLook)
{
    ScribbleNode* canvas = canvasAtOrigin(16, 16);
    ASSERT_TRUE(canvas->useBrush(solid("brush.png", 4, 4, kOpaqueWhite), 0, 1.0f));
    ASSERT_TRUE(canvas->useTarget(red()));
    canvas->paint(Vec2(2, 8), Vec2(14, 8));
    // Checks that the stroke left paint, without which the 100 percent after the reset would prove
    // nothing.
    EXPECT_LT(canvas->getCanvas()->getPercentageTransparent(), 100.0f);

    Sprite* picture = canvas->getCanvas()->getSprite();
    // Opacity and tint belong to the sprite that shows the canvas, not to its pixels, so clearing
    // the pixels alone would leave them changed.
    picture->setOpacity(40);
    picture->setColor(Color3B(10, 20, 30));
    EXPECT_TRUE(canvas->resetCanvas());
    // Runs whatever the reset may have left in the render queue before the pixels are measured.
    renderQueued();
    EXPECT_EQ(canvas->getCanvas()->getPercentageTransparent(), 100.0f);
    EXPECT_EQ(picture->getOpacity(), 255);
    EXPECT_EQ(picture->getColor(), Color3B(255, 255, 255));
}

TEST_F(ScribbleCanvas, AntiAliasingChoosesHowTheCanvasPictureIsSampled)
{
    ScribbleNode* canvas = canvasAtOrigin(16, 16);
    // The setting is made on the texture behind the canvas sprite, so it is read there and not
    // from the node.
    Texture2D* texture = canvas->getCanvas()->getSprite()->getTexture();
    canvas->disAntiAliasing();
    EXPECT_FALSE(texture->isAntialiased());
    canvas->antiAliasing();
    EXPECT_TRUE(texture->isAntialiased());
}

TEST_F(ScribbleCanvas, TheShapeMaskClipsStrokesAndAFlatColourReplacesTheTarget)
{
    // Shape: left half opaque, right half transparent.
    const std::string shape =
        picture("shape.png", 16, 16, [](int x, int) { return x < 8 ? kOpaqueWhite : Color4B(0, 0, 0, 0); });
    ScribbleShapeNode* canvas = canvasAtOrigin<ScribbleShapeNode>(16, 16);
    EXPECT_EQ(canvas->getCanvas()->getSprite()->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    // The node must have replaced the plain stamper of its base class with one that knows about
    // shapes.
    ASSERT_NE(dynamic_cast<ScribbleShape*>(canvas->getScribble()), nullptr);
    ASSERT_TRUE(canvas->useBrush(solid("brush.png", 4, 4, kOpaqueWhite), 0, 1.0f));
    ASSERT_TRUE(canvas->setShape(shape));
    EXPECT_EQ(canvas->getScribble()->getTarget()->getPosition(), Vec2(8, 8)) << "stamps are placed against the shape";

    EXPECT_TRUE(canvas->useTargetColor(Color4F(0, 1, 0, 1)));
    // The stroke starts in the opaque half and ends in the transparent one. The brush passes over
    // column 14 as well, so only the mask can keep that pixel clear.
    canvas->paint(Vec2(2, 8), Vec2(15, 8));
    CanvasPixels green(canvas->getCanvas());
    EXPECT_EQ(green(1, 8), rgba(0, 255, 0, 255));
    EXPECT_EQ(green(7, 8), rgba(0, 255, 0, 255));
    EXPECT_EQ(green(8, 8), kClear);
    EXPECT_EQ(green(14, 8), kClear);

    // A target picture takes over from the colour, still inside the shape.
    canvas->resetCanvas();
    ASSERT_TRUE(canvas->useTarget(red()));
    canvas->paint(Vec2(2, 8), Vec2(15, 8));
    CanvasPixels red(canvas->getCanvas());
    EXPECT_EQ(red(7, 8), kRed);
    EXPECT_EQ(red(8, 8), kClear);

    // Type 3 with a colour of alpha 0 erases what the brush covers.
    ASSERT_TRUE(canvas->useBrush(3));
    EXPECT_TRUE(canvas->useTargetColor(Color4F(1, 1, 1, 0)));
    // Centred on column 5, the brush covers columns 3 to 6. Column 1 was painted by the red stroke
    // and lies outside, so it has to stay red.
    canvas->paint(Vec2(5, 8));
    CanvasPixels erased(canvas->getCanvas());
    EXPECT_EQ(erased(5, 8), kClear);
    EXPECT_EQ(erased(1, 8), kRed);

    // A shape that cannot be loaded is reported and changes nothing.
    Sprite* kept = canvas->getScribble()->getTarget();
    EXPECT_FALSE(canvas->setShape(folder.path() + "missing.png", Vec2(1, 1)));
    EXPECT_EQ(canvas->getScribble()->getTarget(), kept);
}

TEST_F(ScribbleCanvas, AShapeCanvasPaintsNothingUntilItHasAShapeAndAPaint)
{
    ScribbleShapeNode* canvas = canvasAtOrigin<ScribbleShapeNode>(16, 16);
    ASSERT_TRUE(canvas->useBrush(solid("brush.png", 4, 4, kOpaqueWhite), 0, 1.0f));
    ASSERT_TRUE(canvas->useTarget(red()));
    canvas->paint(Vec2(8, 8));  // no shape
    // Takes the red paint away again, so the next stroke has a shape but nothing to paint with.
    canvas->getScribble()->setTarget(nullptr);
    canvas->setShape(solid("shape.png", 16, 16, kOpaqueWhite));
    canvas->paint(Vec2(8, 8));  // no paint
    renderQueued();
    // One check covers both strokes, the one without a shape and the one without a paint, since
    // neither may leave a pixel.
    EXPECT_EQ(canvas->getCanvas()->getPercentageTransparent(), 100.0f);
    // The colour was the last part missing: brush and shape set earlier are still in use, and the
    // same stroke now paints.
    canvas->useTargetColor(Color4F(0, 0, 1, 1));
    canvas->paint(Vec2(8, 8));
    EXPECT_EQ(CanvasPixels(canvas->getCanvas())(8, 8), kBlue);
}

TEST_F(ScribbleCanvas, EveryStamperHasItsOwnProgramAndTakesItAwayWhenDestroyed)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    // The first canvas brings the engine's built-in programs to life for good.
    ScribbleNode::create(Size(8, 8));
    // Destroys the unretained first canvas, so that the two baselines below hold only what stays
    // alive afterwards.
    AutoreleasePool::getInstance()->clear();
    const long liveBefore = Ref::liveCount();
    const std::size_t before = cache->getProgramCount();

    ScribbleNode* plain = ScribbleNode::create(Size(8, 8));
    // Gives the test a reference of its own, so the canvas outlives the pool and is destroyed at a
    // known moment.
    plain->retain();
    // The stamper's program and its batch form.
    const std::string key = ScribbleUtil::getInstance()->createUniqueGLProgramName("kScribbleShaderName", plain->getScribble());
    EXPECT_EQ(cache->getProgramCount(), before + 2);
    EXPECT_NE(cache->getGLProgram(key + "Batch"), nullptr);
    // The shape canvas replaces the stamper its base made: that one and its programs are gone at once.
    ScribbleShapeNode* shape = ScribbleShapeNode::create(Size(8, 8));
    shape->retain();
    // Two more, not four: the programs of the base's stamper are already gone here, before the
    // pool is cleared.
    EXPECT_EQ(cache->getProgramCount(), before + 4);
    EXPECT_NE(plain->getScribble()->getBrush()->getGLProgramState()->getGLProgram(),
              shape->getScribble()->getBrush()->getGLProgramState()->getGLProgram());

    // The order matters: this drops the references held by the pool, so the two releases below are
    // the last ones. The second clear lets go of anything put into the pool while the canvases
    // were destroyed.
    AutoreleasePool::getInstance()->clear();
    plain->release();
    shape->release();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(cache->getProgramCount(), before);
    EXPECT_EQ(Ref::liveCount(), liveBefore) << "nothing of the canvases is left";
}
