// Control buttons: control events of a press, size from the preferred size or the title, zoom, opacity.
#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/widgets/WidgetTestSupport.h"

namespace {
using namespace engine;
using engine::ui::Control;
using engine::ui::ControlButton;
using widget_test::WidgetScene;
using Events = std::vector<std::string>;
using E = Control::EventType;

using widget_test::kFont;

// Turns control events into short names, so a whole gesture can be compared as one ordered list of
// strings. The fixture puts a 64x64 button on a running scene, and its listener appends the name
// of each event it is called with. Tests choose the events by mask, play a gesture through the
// harness, then compare the list and clear it before the next gesture. The last test leaves the
// events aside and checks sizes, zoom and opacity.
const char* eventName(E e)
{
    switch (e) {
    case E::TOUCH_DOWN: return "down";
    case E::DRAG_INSIDE: return "drag-inside";
    case E::DRAG_OUTSIDE: return "drag-outside";
    case E::DRAG_ENTER: return "enter";
    case E::DRAG_EXIT: return "exit";
    case E::TOUCH_UP_INSIDE: return "up-inside";
    case E::TOUCH_UP_OUTSIDE: return "up-outside";
    case E::TOUCH_CANCEL: return "cancel";
    // A value that is none of the eight above, such as several events joined with |, ends here.
    default: return "other";
    }
}

class ControlButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        button = ControlButton::create(Scale9Sprite::create(s.picture("close.png", 32, 32, Color4B(255, 0, 0, 255))));
        button->setPreferredSize(Size(64, 64));
        button->setPosition(200, 200); // covers 168..232
        s.scene->addChild(button);
    }
    // The mask may join several events with |; the callback receives them one at a time, in the
    // order they happen.
    void listen(E mask)
    {
        button->addTargetWithActionForControlEvents(
            [this](Ref* sender, E e) {
                EXPECT_EQ(sender, button);
                heard.push_back(eventName(e));
            },
            mask);
    }

    WidgetScene s;
    ControlButton* button = nullptr;
    Events heard;
};

TEST_F(ControlButtonTest, ReportsTheEventsOfAPressToTheirCallbacks)
{
    listen(E::TOUCH_DOWN | E::DRAG_INSIDE | E::DRAG_OUTSIDE | E::DRAG_ENTER | E::DRAG_EXIT | E::TOUCH_UP_INSIDE |
           E::TOUCH_UP_OUTSIDE | E::TOUCH_CANCEL);
    // The button ends at x 232. The move to 210 stays inside, 300 gives "exit" and then
    // "drag-outside", and (220, 220) gives "enter" and then "drag-inside", so the release there is
    // "up-inside".
    s.harness.dragPath({Vec2(200, 200), Vec2(210, 200), Vec2(300, 200), Vec2(220, 220)}, 0.05f);
    EXPECT_EQ(heard, (Events{"down", "drag-inside", "exit", "drag-outside", "enter", "drag-inside", "up-inside"}));
    heard.clear();
    // One jump from inside to outside: no "drag-inside" is heard, and the release counts as
    // outside.
    s.harness.drag(Vec2(200, 200), Vec2(300, 200), 0.05f, 1);
    EXPECT_EQ(heard, (Events{"down", "exit", "drag-outside", "up-outside"}));
    heard.clear();
    s.harness.touchDown(0, Vec2(200, 200));
    s.harness.touchCancel(0, Vec2(200, 200));
    s.harness.step();
    EXPECT_EQ(heard, (Events{"down", "cancel"}));
}

TEST_F(ControlButtonTest, TouchUpInsideOnlyAndDisabledOrHiddenButtonsHearNothing)
{
    listen(E::TOUCH_UP_INSIDE);
    s.harness.tap(Vec2(232, 232)); // the corner counts
    EXPECT_EQ(heard, Events{"up-inside"});
    heard.clear();
    // One point past the edge at 232 already misses. This tap and the two on the disabled and the
    // hidden button share the single empty check below.
    s.harness.tap(Vec2(233, 200));
    button->setEnabled(false);
    s.harness.tap(Vec2(200, 200));
    button->setEnabled(true);
    button->setVisible(false);
    s.harness.tap(Vec2(200, 200));
    EXPECT_EQ(heard, Events{});

    // A handler that removes its button (a close button) is safe.
    button->setVisible(true);
    // This second callback joins the one from listen() on the same event, so the tap must both be
    // recorded once and remove the button. The button pointer is not used after that.
    button->addTargetWithActionForControlEvents([](Ref* sender, E) { static_cast<Node*>(sender)->removeFromParent(); },
                                                E::TOUCH_UP_INSIDE);
    s.harness.tap(Vec2(200, 200));
    EXPECT_EQ(heard, Events{"up-inside"});
    EXPECT_EQ(s.scene->getChildrenCount(), 0u);
}

TEST_F(ControlButtonTest, SizeZoomAndOpacity)
{
    EXPECT_EQ(button->getContentSize(), Size(64, 64));
    EXPECT_EQ(button->getBackgroundSprite()->getContentSize(), Size(64, 64));
    EXPECT_TRUE(button->getZoomOnTouchDown());
    s.harness.touchDown(0, Vec2(200, 200));
    s.harness.step();
    EXPECT_FLOAT_EQ(button->getBackgroundSprite()->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f); // the node keeps its own scale
    s.harness.touchUp(0, Vec2(200, 200));
    s.harness.step();
    EXPECT_FLOAT_EQ(button->getBackgroundSprite()->getScale(), 1.0f);

    button->setOpacity(0);
    EXPECT_EQ(button->getBackgroundSprite()->getDisplayedOpacity(), 0);

    Label* title = Label::createWithTTF("Close", kFont, 20);
    // The text's size depends on the font, so it is measured and the expected values are derived
    // from it. The padding is 24 left and right, 12 above and below: a text of 50x24 would give a
    // 98x48 button with its label at (49, 24).
    const Size text = title->getContentSize();
    ControlButton* titled = ControlButton::create(title, Scale9Sprite::create());
    EXPECT_EQ(titled->getContentSize(), Size(text.width + 48, text.height + 24));
    EXPECT_EQ(titled->getTitleLabel()->getPosition(), Vec2(text.width / 2 + 24, text.height / 2 + 12));
    titled->setZoomOnTouchDown(false);
    // A preferred size wins even when it is smaller than the title's padding alone.
    titled->setPreferredSize(Size(10, 10));
    EXPECT_EQ(titled->getContentSize(), Size(10, 10));
}

} // namespace
