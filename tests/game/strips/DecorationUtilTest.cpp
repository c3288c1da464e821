#include <cmath>
#include <string>
#include <vector>

#include "StripFixture.h"
#include "Unit/DecorationUtil.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/TransitionFade.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/ui/Button.h"

using engine::Size;
using engine::Vec2;

namespace {

// A 200 x 200 sticker at (400, 300): its zoom handle is at (500, 200), its close button at (300, 400), and a
// finger as far from the centre as the handle gives scale 1.
class DecorationUtilTest : public StripFixture {
protected:
    void SetUp() override
    {
        StripFixture::SetUp();
        writePicture("content/common/decorate/public_frame_small.png", 40, 40);
        writePicture("content/common/decorate/public_zoom.png", 30, 30);
        writePicture("content/common/decorate/public_btn_close.png", 30, 30);
        sticker = add(DecorationUtil::createDefault(Size(200, 200)));
    }
    DecorationUtil* add(DecorationUtil* s)
    {
        s->setPosition(400, 300);
        scene->addChild(s);
        return s;
    }
    template <typename T> T* part(const DecorationUtil* s, int z = 100) const
    {
        for (engine::Node* child : s->getChildren())
            if (auto* found = dynamic_cast<T*>(child); found && child->getLocalZOrder() == z) return found;
        return nullptr;
    }
    engine::Scale9Sprite* frame(const DecorationUtil* s) const { return part<engine::Scale9Sprite>(s); }
    engine::ui::Button* closeButton(const DecorationUtil* s) const { return part<engine::ui::Button>(s); }
    engine::Sprite* zoomHandle(const DecorationUtil* s) const { return part<engine::Sprite>(s); }
    bool frameShown() const
    {
        const bool shown = frame(sticker)->isVisible();
        EXPECT_EQ(zoomHandle(sticker)->isVisible(), shown);
        EXPECT_EQ(closeButton(sticker)->isVisible(), shown);
        return shown;
    }
    void down(const Vec2& p) { h().touchDown(0, p), h().step(); }
    void move(const Vec2& p) { h().touchMove(0, p), h().step(); }
    void up(const Vec2& p) { h().touchUp(0, p), h().step(); }

    DecorationUtil* sticker = nullptr;
};

TEST_F(DecorationUtilTest, FrameIsAtLeast130WithHandlesOnItsCorners)
{
    DecorationUtil* narrow = add(DecorationUtil::createDefault(Size(100, 200)));
    EXPECT_EQ(frame(narrow)->getContentSize(), Size(130, 200));
    EXPECT_EQ(zoomHandle(narrow)->getPosition(), Vec2(65, -100));
    EXPECT_EQ(closeButton(narrow)->getPosition(), Vec2(-65, 100));
    EXPECT_EQ(narrow->getContentSize(), Size(160, 230));
    EXPECT_EQ(missingAssetLines(), 0u);

    // Missing pictures: an empty frame and handles of size 0, reported; the sticker still stands.
    DecorationUtil* bare = add(DecorationUtil::create(Size(10, 10), "content/none/frame.png", "content/none/zoom.png",
                                                      "content/none/close.png"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(frame(bare)->getContentSize(), Size(130, 130));
    EXPECT_EQ(bare->getContentSize(), Size(130, 130));
    EXPECT_EQ(missingAssetLines(), 3u);
}

TEST_F(DecorationUtilTest, FrameHides1Point5SecondsAfterEnteringAndAfterATouch)
{
    EXPECT_TRUE(frameShown());
    h().advance(1.4f);
    EXPECT_TRUE(frameShown());
    h().advance(0.2f);
    EXPECT_FALSE(frameShown());

    // A tap on a hidden frame shows it for 1.5 s; a tap on a shown frame hides it when the finger lifts.
    h().tap(Vec2(400, 300));
    EXPECT_TRUE(frameShown());
    h().advance(1.0f);
    h().tap(Vec2(400, 300));
    EXPECT_FALSE(frameShown());

    // A drag always leaves it shown for 1.5 s more.
    h().tap(Vec2(400, 300));
    h().drag(Vec2(400, 300), Vec2(450, 320), 0.2f, 4);
    EXPECT_EQ(sticker->getPosition(), Vec2(450, 320));
    h().advance(1.4f);
    EXPECT_TRUE(frameShown());
    h().advance(0.2f);
    EXPECT_FALSE(frameShown());
}

TEST_F(DecorationUtilTest, MovesStopAtTheLimitWithoutClamping)
{
    sticker->setMoveLimitRect(engine::Rect(350, 250, 100, 100));
    down(Vec2(400, 300));
    struct Step { float x; float expected; };
    for (const Step& s : {Step{430, 430}, Step{470, 430}, Step{460, 420}, Step{500, 420}, Step{490, 410}}) {
        move(Vec2(s.x, 300));
        EXPECT_EQ(sticker->getPosition(), Vec2(s.expected, 300)) << "finger at " << s.x;
    }
    up(Vec2(490, 300));
}

TEST_F(DecorationUtilTest, ZoomHandleScalesTurnsAndClamps)
{
    const Vec2 centre(400, 300);
    down(Vec2(500, 200));
    struct Step { Vec2 finger; float scale; float rotation; };
    const Step steps[] = {
        {centre + Vec2(200, -200), 1.45f, 0},   // twice the corner distance
        {centre + Vec2(25, -25), 0.55f, 0},     // a quarter of it
        {centre + Vec2(100, 100), 1.0f, -90},   // a quarter turn anticlockwise
        {centre + Vec2(80, 80), 0.8f, -90},     // handles at 1.25
        {centre + Vec2(282.84f, 0), 1.45f, -90}, // clamped: no turn to -45
        {centre + Vec2(25, 0), 0.55f, -90},
        {centre + Vec2(0, -120), 0.8485f, 45},  // an eighth turn clockwise from the start
    };
    for (const Step& s : steps) {
        move(s.finger);
        EXPECT_NEAR(sticker->getScale(), s.scale, 1e-3f) << s.finger.x << "," << s.finger.y;
        EXPECT_NEAR(sticker->getRotation(), s.rotation, 1e-3f) << s.finger.x << "," << s.finger.y;
        EXPECT_NEAR(closeButton(sticker)->getScale(), 1.0f / s.scale, 1e-3f);
        EXPECT_NEAR(zoomHandle(sticker)->getScale(), 1.0f / s.scale, 1e-3f);
    }
    up(centre + Vec2(0, -120));
    EXPECT_EQ(sticker->getPosition(), centre) << "zooming does not move it";
}

TEST_F(DecorationUtilTest, ZoomHandleStaysTheHandleOnAScaledAndTurnedSticker)
{
    const Vec2 centre(400, 300);
    struct Case {
        const char* name;
        Vec2 firstDrag;   // from the handle at rest: the sticker's scale and turn before the finger lifts
        float scale, rotation;
        Vec2 handleEdge;  // a point near the outer edge of the handle as it now shows on screen
        Vec2 inwards;     // where the second drag ends
        float secondScale, secondRotation;
    };
    const Case cases[] = {
        // At 1.45 the handle's centre is at (545, 155) and it shows 30 x 30.
        {"scaled", centre + Vec2(200, -200), 1.45f, 0, Vec2(558, 142), centre + Vec2(80, -80), 0.8f, 0},
        // Scale 1.202, turned 45 degrees clockwise: the handle's centre is at (400, 130), its outer tip at y 109.
        {"scaled and turned", centre + Vec2(0, -170), 1.2021f, 45, Vec2(400, 112), centre + Vec2(120, 0), 0.8485f,
         -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sticker->setScale(1.0f);
        sticker->setRotation(0.0f);
        zoomHandle(sticker)->setScale(1.0f);
        closeButton(sticker)->setScale(1.0f);
        down(Vec2(500, 200));
        move(c.firstDrag);
        up(c.firstDrag);
        ASSERT_NEAR(sticker->getScale(), c.scale, 1e-3f);
        ASSERT_NEAR(sticker->getRotation(), c.rotation, 1e-3f);

        down(c.handleEdge);
        move(c.inwards);
        up(c.inwards);
        EXPECT_EQ(sticker->getPosition(), centre) << "the handle zooms, it does not drag";
        EXPECT_NEAR(sticker->getScale(), c.secondScale, 1e-3f);
        EXPECT_NEAR(sticker->getRotation(), c.secondRotation, 1e-3f);
        sticker->setPosition(centre);
    }
}

TEST_F(DecorationUtilTest, CloseButtonDeletesTheSticker)
{
    int closed = 0;
    sticker->m_closeCallback = [this, &closed] {
        ++closed;
        EXPECT_EQ(sticker->getParent(), scene) << "called before it leaves";
    };
    h().tap(Vec2(300, 400));
    EXPECT_EQ(closed, 1);
    for (engine::Node* child : scene->getChildren()) EXPECT_EQ(dynamic_cast<DecorationUtil*>(child), nullptr);
}

TEST_F(DecorationUtilTest, TouchesPassWhenSwitchedOffOrMissed)
{
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) { return ++below, true; };
    h().director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    h().tap(Vec2(400, 300));
    EXPECT_EQ(below, 0) << "taken and swallowed";
    h().tap(Vec2(700, 300));
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(h().hasLogLine("dont contain"));

    sticker->setTouchEnable(false);
    EXPECT_FALSE(sticker->getTouchEnable());
    h().drag(Vec2(400, 300), Vec2(450, 300), 0.1f, 2);
    EXPECT_EQ(below, 2);
    EXPECT_EQ(sticker->getPosition(), Vec2(400, 300));

    // Not swallowing (read when it enters the stage): both take the touch.
    sticker->setTouchEnable(true);
    sticker->setSwallow(false);
    sticker->retain();
    sticker->removeFromParent();
    scene->addChild(sticker);
    sticker->release();
    h().tap(Vec2(400, 300));
    EXPECT_EQ(below, 3);
}

TEST_F(DecorationUtilTest, IgnoreTipNeverShowsTheFrame)
{
    sticker->setIgnoreTip(true);
    EXPECT_FALSE(frameShown());
    down(Vec2(400, 300));
    EXPECT_FALSE(frameShown());
    move(Vec2(420, 310));
    move(Vec2(440, 320));
    EXPECT_FALSE(frameShown());
    up(Vec2(440, 320));
    EXPECT_FALSE(frameShown());
    EXPECT_EQ(sticker->getPosition(), Vec2(440, 320));
    h().advance(2.0f);
    EXPECT_FALSE(frameShown());
}

TEST_F(DecorationUtilTest, NoFrameIsDrawnWhenAskedOrWhileItsSceneLeaves)
{
    ASSERT_TRUE(frameShown());
    sticker->m_bHideOnDraw = true;
    h().step();
    EXPECT_FALSE(frameShown());

    // Entering the stage clears the flag; a touch shows the frame again and drawing keeps it.
    sticker->retain();
    sticker->removeFromParent();
    scene->addChild(sticker);
    sticker->release();
    EXPECT_FALSE(sticker->m_bHideOnDraw);
    h().tap(Vec2(400, 300));
    h().step();
    ASSERT_TRUE(frameShown());

    h().director()->replaceScene(engine::TransitionFade::create(1.0f, engine::Scene::create()));
    h().step(2);
    EXPECT_FALSE(frameShown());
}

} // namespace
