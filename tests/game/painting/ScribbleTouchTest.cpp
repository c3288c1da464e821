// Canvases that take touches themselves, and the one that follows a bone of an armature.
#include "PatternFixture.h"

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/2d/Director.h"
#include "engine/armature/Bone.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "v2.0/ScribbleArmatureNode.h"
#include "v2.0/ScribbleTouchNode.h"

using namespace engine;
using painting::CanvasPixels;

namespace {
// A touch canvas whose enabled flag the test switches.
class SwitchableTouchNode : public ScribbleTouchNode {
public:
    static SwitchableTouchNode* create(const Size& size) { return createWithInit<SwitchableTouchNode>(size); }
    void setEnabled(bool enabled) { m_bEnabled = enabled; }
};

// Opens the offset to the tests: positionInArmature subtracts it from a point as long as no
// transform has been set.
class SwitchableArmatureNode : public ScribbleArmatureNode {
public:
    static SwitchableArmatureNode* create(const Size& size) { return createWithInit<SwitchableArmatureNode>(size); }
    void useOffset(const Vec2& offset) { setOffset(offset); }
};

// Stamps on these canvases add up, so the tests read the alpha of a pixel to tell how often it was
// painted, not merely whether it was.
class TouchCanvas : public painting::PatternFixture {
protected:
    void SetUp() override
    {
        PatternFixture::SetUp();
        brush = writePicture("brush.png", 4, 4);
        // Straight red at alpha 128: each stamp of brush type 1 covers half of what is left.
        target = writePicture("target.png", 16, 16, Color4B(255, 0, 0, 128));
    }
    template <typename Canvas>
    Canvas* prepare(Canvas* canvas)
    {
        EXPECT_NE(canvas, nullptr);
        // Type 1 blends premultiplied colour over the canvas. Type 0 would replace the texel and
        // leave alpha 128 after any number of stamps, hiding the second stamp of a tap.
        EXPECT_TRUE(canvas->useBrush(brush, 1, 1.0f));
        EXPECT_TRUE(canvas->useTarget(target));
        return canvas;
    }
    // A 16 x 16 canvas on world (0, 0) to (16, 16).
    template <typename Canvas = ScribbleTouchNode>
    Canvas* touchCanvas()
    {
        Canvas* canvas = prepare(Canvas::create(Size(16, 16)));
        // The position is the canvas's centre, so (8, 8) puts its lower left corner on the world
        // origin and a world point has the same numbers as the canvas point.
        canvas->setPosition(8, 8);
        scene->addChild(canvas);
        return canvas;
    }
    static int alphaAt(ScribbleNode* canvas, int x, int y) { return CanvasPixels(canvas->getCanvas()).at(x, y).a; }

    std::string brush, target;
};
} // namespace

TEST_F(TouchCanvas, ATapStampsWhereItBeginsAndWhereItEnds)
{
    ScribbleTouchNode* canvas = touchCanvas();
    h().tap(Vec2(8, 8));
    // The first stamp leaves alpha 128; the second adds 128 x (1 - 128/255), about 64, which gives
    // 192. The tolerance takes up rounding in the blend.
    EXPECT_NEAR(alphaAt(canvas, 8, 8), 192, 2) << "two stamps of half cover";
    EXPECT_EQ(alphaAt(canvas, 1, 1), 0);
}

TEST_F(TouchCanvas, AMoveDrawsTheStrokeFromThePreviousPoint)
{
    ScribbleTouchNode* canvas = touchCanvas();
    h().touchDown(0, Vec2(2, 8));
    h().step();
    h().touchMove(0, Vec2(14, 8));
    h().step();
    // Stamps at the two ends alone would cover columns 0 to 3 and 12 to 15, so paint in column 8
    // must come from the points between them.
    EXPECT_GT(alphaAt(canvas, 8, 8), 0);
    const int afterMove = alphaAt(canvas, 14, 8);
    EXPECT_GT(afterMove, 0) << "the stroke starts at the current point";
    h().touchUp(0, Vec2(14, 8));
    h().step();
    EXPECT_GT(alphaAt(canvas, 14, 8), afterMove) << "and the lift stamps there again";
}

TEST_F(TouchCanvas, ATouchBegunWhileDisabledIsNeverPainted)
{
    auto* canvas = touchCanvas<SwitchableTouchNode>();
    auto* behind = EventListenerTouchOneByOne::create();
    int heardBehind = 0;
    // Counts the touch and claims it, since the incremented count is above 0. The canvas comes
    // first, so the count rises only for touches it did not swallow.
    behind->onTouchBegan = [&](Touch*, Event*) { return ++heardBehind > 0; };
    h().director()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 2);

    canvas->setEnabled(false);
    h().touchDown(0, Vec2(8, 8));
    h().step();
    // Enabling the canvas in mid-touch must not matter: whether a touch belongs to it is settled
    // when the touch begins, so the move and the lift below leave no paint.
    canvas->setEnabled(true);
    h().touchMove(0, Vec2(10, 8));
    h().touchUp(0, Vec2(10, 8));
    h().step();
    EXPECT_EQ(alphaAt(canvas, 8, 8), 0);
    EXPECT_EQ(heardBehind, 1) << "a refused touch goes on";
    h().tap(Vec2(8, 8));
    EXPECT_EQ(heardBehind, 1) << "a taken touch is swallowed";
    // The lambda holds a reference to the local counter, and a fixed-priority listener is tied to
    // no node, so it has to be removed before the test returns.
    h().director()->getEventDispatcher()->removeEventListener(behind);
}

TEST_F(TouchCanvas, TheListenerGoesWithTheCanvas)
{
    ScribbleTouchNode* canvas = touchCanvas();
    canvas->removeFromParent();
    // Drops any reference the pool still holds from create, so the canvas is gone before the tap;
    // the pointer must not be used from here on.
    AutoreleasePool::getInstance()->clear();
    h().tap(Vec2(8, 8));  // nothing left to call
    SUCCEED();
}

TEST_F(TouchCanvas, TheArmatureCanvasFollowsItsBoneAndPaintsWhereTheBoneIs)
{
    RefPtr<Bone> bone = Bone::create("arm");  // the armature would hold it
    bone->setPosition(100, 100);
    bone->setScale(2.0f);
    ScribbleArmatureNode* canvas = prepare(ScribbleArmatureNode::create(Size(16, 16)));
    scene->addChild(canvas);  // the scene stands for the armature's space
    EXPECT_EQ(canvas->positionInArmature(Vec2(3, 4)), Vec2(3, 4)) << "identity until a transform is set";
    canvas->setBone(bone.get());
    BaseData skin;
    skin.x = 5;
    canvas->setSkinData(skin);
    // Elements 12 and 13 are the x and y translation. The skin's offset goes through the bone's
    // scale: 100 + 2 x 5 = 110, while y stays 100.
    EXPECT_FLOAT_EQ(canvas->getNodeToParentTransform().m[12], 110.0f);
    EXPECT_FLOAT_EQ(canvas->getNodeToParentTransform().m[13], 100.0f);

    bone->setPosition(200, 100);
    h().step();  // drawing takes the bone's pose
    EXPECT_FLOAT_EQ(canvas->getNodeToParentTransform().m[12], 210.0f);
    EXPECT_FLOAT_EQ(canvas->getPositionX(), 210.0f);
    // World (218, 100) is node point (4, 0) under the bone's scale: canvas picture pixel (12, 8).
    h().tap(Vec2(218, 100));
    EXPECT_GT(alphaAt(canvas, 12, 8), 0);
    EXPECT_EQ(alphaAt(canvas, 4, 8), 0);

    const Mat4 before = canvas->getNodeToParentTransform();
    const Mat4 ignored = Mat4::translation(999, 999, 0);
    canvas->setAdditionalTransform(&ignored);
    // All 16 elements are compared, so the transform passed in may not leak into scale or rotation
    // either.
    EXPECT_EQ(std::vector<float>(canvas->getNodeToParentTransform().m, canvas->getNodeToParentTransform().m + 16),
              std::vector<float>(before.m, before.m + 16));
}

TEST_F(TouchCanvas, TheArmatureCanvasMapsPointsAndLetsTouchesThrough)
{
    auto* canvas = touchCanvas<SwitchableArmatureNode>();
    canvas->useOffset(Vec2::ZERO);
    EXPECT_EQ(canvas->positionInArmature(Vec2(7, 9)), Vec2(7, 9));
    canvas->useOffset(Vec2(2, 3));
    EXPECT_EQ(canvas->positionInArmature(Vec2(7, 9)), Vec2(5, 6));
    AffineTransform transform;
    transform.a = 2;
    transform.d = 4;
    transform.tx = 10;
    transform.ty = 20;
    canvas->setArmatureTransform(transform);
    // The transform is undone: (14 - 10) / 2 = 2 and (28 - 20) / 4 = 2. The offset (2, 3) set
    // earlier no longer enters the result.
    EXPECT_EQ(canvas->positionInArmature(Vec2(14, 28)), Vec2(2, 2));

    auto* behind = EventListenerTouchOneByOne::create();
    int heardBehind = 0;
    behind->onTouchBegan = [&](Touch*, Event*) { return ++heardBehind > 0; };
    h().director()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 2);
    h().tap(Vec2(8, 8));
    EXPECT_EQ(heardBehind, 1);
    h().director()->getEventDispatcher()->removeEventListener(behind);
}

TEST_F(TouchCanvas, AHiddenArmatureCanvasShrinksToNothingAndABoneIsRequired)
{
    ScribbleArmatureNode* canvas = prepare(ScribbleArmatureNode::create(Size(16, 16)));
    canvas->updateArmatureTransform();
    canvas->setBone(nullptr);
    // One report comes from updating without a bone, the other from setting a null one.
    EXPECT_EQ(threadLog->count("bone can not be null"), 2);
    canvas->setVisible(false);
    canvas->updateTransform();
    EXPECT_EQ(canvas->getScaleX(), 0.0f);
    EXPECT_EQ(canvas->getScaleY(), 0.0f);
}
