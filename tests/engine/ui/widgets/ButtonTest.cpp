// Buttons: pictures per look, press zoom, sizes, nine-slice, titles, missing pictures, frames by name.
#include <gtest/gtest.h>

#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/widgets/WidgetTestSupport.h"

namespace {
using namespace engine;
using engine::ui::Button;
using engine::ui::TextureResType;
using widget_test::WidgetScene;
using Events = std::vector<std::string>;

using widget_test::kFont;

// Drives a Button with simulated touches on a running scene and reads the result from its three
// renderers, its size, the log and screen pixels. Fresh single-colour pictures are written before
// each test, and the helper turns renderer visibility into a name that can be compared. Button
// sizes and looks are read straight after a setter, but a raw touch down or up is followed by a
// harness step before its effect is checked. Sprite frames live in a shared cache, which is
// dropped after each test.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        normal = s.picture("normal.png", 40, 20, Color4B(255, 0, 0, 255));
        // The pressed picture differs in size from the other two, so a test can tell which picture
        // a size came from.
        pressed = s.picture("pressed.png", 50, 30, Color4B(0, 255, 0, 255));
        disabled = s.picture("disabled.png", 40, 20, Color4B(0, 0, 255, 255));
    }
    // Runs before the fixture's members are destroyed, so the cache goes while the harness still
    // exists. A frame such as "btn_frame" cannot leak into the next test.
    void TearDown() override { SpriteFrameCache::destroyInstance(); }

    // The button's picture on show, by name.
    std::string shown(Button* b)
    {
        // Names are appended, not chosen: two renderers visible at once would give "normalpressed"
        // and fail the comparison, and an empty result means that none is visible.
        std::string out;
        if (b->getRendererNormal()->isVisible()) out += "normal";
        if (b->getRendererClicked()->isVisible()) out += "pressed";
        if (b->getRendererDisabled()->isVisible()) out += "disabled";
        return out;
    }

    WidgetScene s;
    std::string normal, pressed, disabled;
};

TEST_F(ButtonTest, ShowsThePictureOfEachLookAndZoomsWhilePressedWhenAsked)
{
    Button* b = Button::create(normal, pressed, disabled);
    b->setPosition(200, 200);
    s.scene->addChild(b);
    EXPECT_TRUE(b->isTouchEnabled());
    EXPECT_EQ(b->getContentSize(), Size(40, 20));
    EXPECT_EQ(shown(b), "normal");
    EXPECT_FALSE(b->isPressedActionEnabled());
    // The zoom is an amount added to 1, so a press with zoom enabled scales the picture to 1 + 0.1
    // = 1.1.
    EXPECT_FLOAT_EQ(b->getZoomScale(), 0.1f);

    b->setPressedActionEnabled(true);
    s.harness.touchDown(0, Vec2(200, 200));
    s.harness.step();
    EXPECT_EQ(shown(b), "pressed");
    EXPECT_EQ(b->getVirtualRenderer(), b->getRendererClicked());
    EXPECT_FLOAT_EQ(b->getRendererClicked()->getScaleX(), 1.1f);
    // The pressed picture keeps its own size while the button's size follows the normal one.
    EXPECT_EQ(b->getRendererClicked()->getContentSize(), Size(50, 30));

    s.harness.touchMove(0, Vec2(300, 300)); // out: back to normal while the finger is outside
    s.harness.step();
    EXPECT_EQ(shown(b), "normal");
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1.0f);
    // Ends the touch outside the button so that no held finger affects the enabled and disabled
    // looks checked next.
    s.harness.touchUp(0, Vec2(300, 300));
    s.harness.step();

    b->setEnabled(false);
    EXPECT_EQ(shown(b), "disabled");
    b->setEnabled(true);
    EXPECT_EQ(shown(b), "normal");

    // Without a pressed or disabled picture the normal one stands in; no zoom unless asked.
    Button* plain = Button::create(normal);
    plain->setPosition(400, 200);
    s.scene->addChild(plain);
    s.harness.touchDown(1, Vec2(400, 200));
    s.harness.step();
    EXPECT_EQ(shown(plain), "normal");
    // The picture is "normal" whether or not the press landed, so the highlight is what shows that
    // the button took the touch.
    EXPECT_TRUE(plain->isHighlighted());
    EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScaleX(), 1.0f);
    // Disabled while the finger is still down; even then the normal picture has to stay visible.
    plain->setEnabled(false);
    EXPECT_EQ(shown(plain), "normal");
    s.harness.touchUp(1, Vec2(400, 200));
    s.harness.step();
}

TEST_F(ButtonTest, PressedPictureIsDrawnWhilePressed)
{
    Button* b = Button::create(normal, pressed);
    b->setPosition(100, 100);
    s.scene->addChild(b);
    // The normal picture is 20 high and centred on y 100, so it covers 90..110 and leaves y 113
    // black. The pressed one is 30 high, covers 85..115 and reaches that pixel.
    EXPECT_EQ(s.screenPixel(100, 100), "255,0,0,255");
    EXPECT_EQ(s.screenPixel(100, 113), "0,0,0,255"); // the pressed picture is taller
    s.harness.touchDown(0, Vec2(100, 100));
    s.harness.step();
    EXPECT_EQ(s.screenPixel(100, 100), "0,255,0,255");
    EXPECT_EQ(s.screenPixel(100, 113), "0,255,0,255");
    s.harness.touchUp(0, Vec2(100, 100));
    s.harness.step();
    EXPECT_EQ(s.screenPixel(100, 100), "255,0,0,255");
}

TEST_F(ButtonTest, SizeFollowsTheNormalPictureUnlessAskedOtherwise)
{
    Button* b = Button::create(normal, pressed);
    b->setContentSize(Size(80, 60)); // recorded, but the picture decides
    EXPECT_EQ(b->getContentSize(), Size(40, 20));

    // The 80x60 recorded above takes effect only now. The 40x20 picture is scaled by 80/40 = 2 and
    // 60/20 = 3 and sits at the middle of the new size, (40, 30).
    b->ignoreContentAdaptWithSize(false); // the pictures are scaled to the size asked for
    EXPECT_EQ(b->getContentSize(), Size(80, 60));
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleY(), 3.0f);
    EXPECT_EQ(b->getRendererNormal()->getPosition(), Vec2(40, 30));

    // The renderer now takes the 80x60 as its own content size, so its scale must return to 1;
    // keeping 2 and 3 would enlarge it twice.
    b->setScale9Enabled(true); // stretched by nine parts instead
    EXPECT_EQ(b->getRendererNormal()->getContentSize(), Size(80, 60));
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1.0f);
    // One call sets the insets of both pictures. On the 40x20 picture this rectangle leaves a
    // border of 5 on each side: 5 + 30 + 5 = 40 and 5 + 10 + 5 = 20.
    b->setCapInsets(Rect(5, 5, 30, 10));
    EXPECT_EQ(b->getRendererNormal()->getCapInsets(), Rect(5, 5, 30, 10));
    EXPECT_EQ(b->getRendererClicked()->getCapInsets(), Rect(5, 5, 30, 10));

    // Adapting to the picture again wins over the size asked for, even with nine-part stretching
    // still on.
    b->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(b->getContentSize(), Size(40, 20));
}

TEST_F(ButtonTest, MissingPicturesLogOnceAndLeaveAnEmptyButton)
{
    // The count below must cover this creation alone, so earlier lines are cleared first.
    s.harness.clearLog();
    // The same missing name is given for all three looks, yet a single log line is expected.
    Button* b = Button::create("absent.png", "absent.png", "absent.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(s.harness.countLogLines("TextureCache: cannot find 'absent.png'"), 1u);
    EXPECT_EQ(b->getContentSize(), Size::ZERO);
    EXPECT_EQ(shown(b), "");
    EXPECT_FALSE(b->isNormalTextureLoaded());

    // Empty names are "no picture" and say nothing.
    s.harness.clearLog();
    Button* quiet = Button::create(normal, "", "");
    EXPECT_TRUE(s.harness.logLines().empty());
    EXPECT_EQ(quiet->getContentSize(), Size(40, 20));

    // A picture that goes missing later empties the button.
    quiet->loadTextureNormal("gone.png");
    EXPECT_EQ(quiet->getContentSize(), Size::ZERO);
    EXPECT_EQ(shown(quiet), "");
}

TEST_F(ButtonTest, FramesByNameComeFromTheSpriteFrameCache)
{
    // The frame cuts 10x8 out of a 50x30 texture, so a button of 10x8 shows that the frame's
    // rectangle decides the size, not the whole texture.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(pressed);
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 10, 8)),
                                                    "btn_frame");
    s.harness.clearLog();
    Button* b = Button::create("btn_frame", "", "", TextureResType::PLIST);
    EXPECT_EQ(b->getContentSize(), Size(10, 8));
    // A frame name that is not in the cache is logged and leaves the pressed look unloaded.
    b->loadTexturePressed("no_such_frame", TextureResType::PLIST);
    EXPECT_EQ(s.harness.countLogLines("ui: no sprite frame named 'no_such_frame'"), 1u);
    EXPECT_FALSE(b->isPressedTextureLoaded());
}

TEST_F(ButtonTest, TitleIsCentredAndZoomsWithThePicture)
{
    Button* b = Button::create(normal);
    // There is no title label at first. The font, size and colour given ahead of the text must all
    // show on the label once it exists.
    EXPECT_EQ(b->getTitleRenderer(), nullptr);
    b->setTitleFontName(kFont);
    b->setTitleFontSize(12);
    b->setTitleColor(Color3B(250, 110, 2));
    b->setTitleText("OK");
    ASSERT_NE(b->getTitleRenderer(), nullptr);
    EXPECT_EQ(b->getTitleText(), "OK");
    EXPECT_EQ(b->getTitleRenderer()->getTextColor(), Color4B(250, 110, 2, 255));
    EXPECT_EQ(b->getTitleRenderer()->getTTFConfig().fontSize, 12.0f);
    // The middle of the 40x20 button.
    EXPECT_EQ(b->getTitleRenderer()->getPosition(), Vec2(20, 10));
    EXPECT_TRUE(b->getChildren().empty()); // drawing nodes are not children

    b->setPressedActionEnabled(true);
    b->setPosition(200, 200);
    s.scene->addChild(b);
    s.harness.touchDown(0, Vec2(200, 200));
    s.harness.step();
    // The title takes the same 1 + 0.1 zoom as the picture, and drops back to 1 after the release.
    EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScaleX(), 1.1f);
    s.harness.touchUp(0, Vec2(200, 200));
    s.harness.step();
    EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScaleX(), 1.0f);
}

TEST_F(ButtonTest, OpacityReachesThePicturesAndATransparentButtonIsStillHit)
{
    Button* b = Button::create(normal, pressed);
    b->setPosition(200, 200);
    s.scene->addChild(b);
    s.record(b, "b");
    // Full transparency must not count as hidden: the tap below still reports its whole sequence,
    // ending in a click.
    b->setOpacity(0);
    EXPECT_EQ(b->getRendererNormal()->getDisplayedOpacity(), 0);
    s.harness.tap(Vec2(200, 200));
    EXPECT_EQ(s.take(), (Events{"b:began", "b:ended", "b:click"}));

    b->setOpacity(128);
    b->setColor(Color3B(255, 0, 0));
    // The pressed picture is not on show here, but it must already carry the button's opacity and
    // colour for the next press.
    EXPECT_EQ(b->getRendererClicked()->getDisplayedOpacity(), 128);
    EXPECT_EQ(b->getRendererClicked()->getDisplayedColor(), Color3B(255, 0, 0));
}

} // namespace
