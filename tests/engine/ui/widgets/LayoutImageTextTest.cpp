// Panels (background, clipping as drawn and as hit), picture and text widgets.
#include <gtest/gtest.h>

#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/WidgetTestSupport.h"

namespace {
using namespace engine;
using engine::ui::ImageView;
using engine::ui::Layout;
using engine::ui::Text;
using widget_test::WidgetScene;
using Events = std::vector<std::string>;

using widget_test::kFont;

// Checks panels, pictures and texts by what reaches the screen, what a tap hits, and the size and
// position of the nodes that do the drawing. Each test builds its own scene instead of sharing a
// fixture. The clipping test puts its panel on the scene, because it reads pixels and taps; the
// other tests query widgets that are never added to it, so layout has to be up to date as soon as
// a setter returns.
TEST(LayoutTest, ClipsItsChildrenByScissorOrStencilAndTheirHitArea)
{
    for (Layout::ClippingType type : {Layout::ClippingType::SCISSOR, Layout::ClippingType::STENCIL}) {
        // Both rounds run the same checks, so a failure needs the clipping type beside it.
        SCOPED_TRACE(type == Layout::ClippingType::SCISSOR ? "scissor" : "stencil");
        // A new scene for each round keeps the first round's panel and recorded events out of the
        // second.
        WidgetScene s;
        Layout* panel = Layout::create();
        panel->setContentSize(Size(100, 100));
        panel->setPosition(200, 200); // covers 150..250
        panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor(Color3B(0, 0, 255));
        panel->setClippingType(type);
        panel->setClippingEnabled(true);
        s.scene->addChild(panel);
        auto* button = ui::Button::create(s.picture("red.png", 100, 40, Color4B(255, 0, 0, 255)));
        button->setPosition(100, 50); // world 150..350 x 180..220: its right half lies outside
        panel->addChild(button);
        s.record(button, "button");

        // The button starts at y 180, so this point shows the bare panel.
        EXPECT_EQ(s.screenPixel(160, 160), "0,0,255,255"); // background
        EXPECT_EQ(s.screenPixel(240, 200), "255,0,0,255");
        EXPECT_EQ(s.screenPixel(260, 200), "0,0,0,255"); // clipped away
        // The button's own area includes this point; only the panel's clipping keeps the tap from
        // it.
        s.harness.tap(Vec2(260, 200));
        EXPECT_EQ(s.take(), Events{});
        s.harness.tap(Vec2(240, 200));
        EXPECT_EQ(s.take(), (Events{"button:began", "button:ended", "button:click"}));

        // Drawing and hit testing must both let go of the clip, so the pixel and the tap that
        // failed before now reach the button.
        panel->setClippingEnabled(false);
        EXPECT_EQ(s.screenPixel(260, 200), "255,0,0,255");
        s.harness.tap(Vec2(260, 200));
        EXPECT_EQ(s.take(), (Events{"button:began", "button:ended", "button:click"}));
    }
}

TEST(LayoutTest, BackgroundFollowsThePanel)
{
    WidgetScene s;
    Layout* panel = Layout::create();
    // A panel starts with its own size, not one taken from content, which is why the size set
    // below applies without another call.
    EXPECT_FALSE(panel->isIgnoreContentAdaptWithSize());
    EXPECT_FALSE(panel->isTouchEnabled());
    panel->setContentSize(Size(60, 40));
    panel->setBackGroundImage(s.picture("bg.png", 20, 10, Color4B(0, 255, 0, 255)));
    EXPECT_EQ(panel->getBackGroundImageTextureSize(), Size(20, 10));
    // Background nodes are kept among the protected children. The assertion stops the test before
    // at(0) would read an empty list.
    ASSERT_EQ(panel->getProtectedChildren().size(), 1u);
    // This pointer is used through the changes below, so stretching and resizing must update the
    // same node, not replace it.
    auto* image = dynamic_cast<Scale9Sprite*>(panel->getProtectedChildren().at(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), Size(20, 10)); // its own size, in the middle
    // The middle of the 60x40 panel.
    EXPECT_EQ(image->getPosition(), Vec2(30, 20));
    panel->setBackGroundImageScale9Enabled(true);
    EXPECT_EQ(image->getContentSize(), Size(60, 40));
    panel->setContentSize(Size(80, 50));
    EXPECT_EQ(image->getContentSize(), Size(80, 50));

    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColorOpacity(100);
    ASSERT_EQ(panel->getProtectedChildren().size(), 2u);
    Node* colour = panel->getProtectedChildren().at(0); // drawn below the picture
    // The colour is switched on after the panel was resized, and must take the current 80x50.
    EXPECT_EQ(colour->getContentSize(), Size(80, 50));
    EXPECT_EQ(colour->getOpacity(), 100);
    panel->setOpacity(128);
    // The node's own opacity is scaled by the panel's: 100 * 128 / 255 is about 50.2, shown as 50.
    EXPECT_EQ(colour->getDisplayedOpacity(), 50);

    // Both background nodes must leave the list, so neither pointer taken above is used from here
    // on.
    panel->removeBackGroundImage();
    panel->setBackGroundColorType(Layout::BackGroundColorType::NONE);
    EXPECT_TRUE(panel->getProtectedChildren().empty());
}

TEST(ImageViewTest, SizeFromThePictureScaledOrStretchedWhenAsked)
{
    WidgetScene s;
    ImageView* view = ImageView::create(s.picture("pic.png", 30, 20, Color4B(255, 255, 0, 255)));
    EXPECT_EQ(view->getContentSize(), Size(30, 20));
    EXPECT_FALSE(view->isTouchEnabled());
    view->ignoreContentAdaptWithSize(false);
    // Without stretching, the 30x20 picture is scaled to fit: 60/30 = 2 across and 10/20 = 0.5
    // down.
    view->setContentSize(Size(60, 10));
    auto* renderer = static_cast<Scale9Sprite*>(view->getVirtualRenderer());
    EXPECT_FLOAT_EQ(renderer->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(renderer->getScaleY(), 0.5f);
    // Now the renderer itself becomes 60x10.
    view->setScale9Enabled(true);
    EXPECT_EQ(renderer->getContentSize(), Size(60, 10));

    s.harness.clearLog();
    ImageView* missing = ImageView::create("nowhere.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(s.harness.countLogLines("TextureCache: cannot find 'nowhere.png'"), 1u);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    // A missing picture still leaves a renderer to ask for; it is just not visible.
    EXPECT_FALSE(missing->getVirtualRenderer()->isVisible());
}

TEST(TextTest, SizeFollowsTheTextOrTheAreaAndTheLabelShowsItsSettings)
{
    WidgetScene s;
    Text* text = Text::create("Hello", kFont, 20);
    // Held for the whole test, so each setter must change this label in place.
    auto* label = static_cast<Label*>(text->getVirtualRenderer());
    const Size natural = text->getContentSize();
    // The exact width depends on the font, so only a lower bound and later growth are checked.
    EXPECT_GT(natural.width, 20.0f);
    EXPECT_EQ(natural, label->getContentSize());
    text->setString("Hello, world");
    EXPECT_GT(text->getContentSize().width, natural.width);

    // A fixed area replaces the measured size: the widget and its label both become 160x50, with
    // the label at the middle, (80, 25).
    text->setTextAreaSize(Size(160, 50));
    text->setTextHorizontalAlignment(TextHAlignment::CENTER);
    text->setTextVerticalAlignment(TextVAlignment::CENTER);
    text->setTextColor(Color4B(0, 0, 0, 255));
    EXPECT_EQ(text->getContentSize(), Size(160, 50));
    EXPECT_EQ(label->getDimensions(), Size(160, 50));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(label->getTextColor(), Color4B(0, 0, 0, 255));
    EXPECT_EQ(label->getPosition(), Vec2(80, 25));

    // The content size now sets the label's dimensions. The area size is kept meanwhile, so
    // adapting again brings back 160x50 and not 90x30.
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(90, 30));
    EXPECT_EQ(label->getDimensions(), Size(90, 30));
    text->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(text->getContentSize(), Size(160, 50));

    // A new size must reach the label while the font name stays as created.
    text->setFontSize(30);
    EXPECT_EQ(label->getTTFConfig().fontSize, 30.0f);
    EXPECT_EQ(text->getFontName(), kFont);
}

} // namespace
