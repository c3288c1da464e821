/*
 * Runs the price popup on a scene of its own: the tag flies in, text goes into its field, confirm
 * or delete is tapped, the tag flies back, and the reported price is checked. Each test starts
 * with open(), which builds a new scene and popup; typing and tapping its buttons need the flight
 * in to be over, because the controls do not exist before that. Reports collect in `prices` and
 * taps that get through in `tapsBelow`. Both outlast a single open(), so tests that confirm in a
 * loop clear `prices` each round.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "scenes/SetPriceLayer.h"

namespace scenes_test {
namespace {

using engine::Vec2;

// The popup on a scene over a screen-wide button that counts the taps it lets through, on the 1136 x 640
// screen; the tag flies from (200, 150).
class PricePopup : public SceneTest {
protected:
    PricePopup()
    {
        // The tag's size is part of the expectations: half of 640 x 300 added to its landing point
        // (518, 320) gives the corners (838, 470) and (838, 170), where the first test looks for
        // the buttons.
        writePicture(SetPriceLayer::kTagPicture, 640, 300);
        writePicture(SetPriceLayer::kConfirmPicture, 100, 100);
        writePicture(SetPriceLayer::kDeletePicture, 100, 100);
        writePicture("below.png", 10, 10);
    }

    SetPriceLayer* open(bool landed = true)
    {
        engine::Scene* scene = engine::Scene::create();
        auto* below = engine::ui::Button::create("below.png");
        // 10 x 10 at scale 200 is 2000 x 2000 around the screen's middle, so a tap anywhere on the
        // screen would reach this button if the popup let it through.
        below->setScale(200.0f);
        below->setPosition(Vec2(568, 320));
        below->addClickEventListener([this](engine::Ref*) { ++tapsBelow; });
        scene->addChild(below);
        popup = SetPriceLayer::create();
        held = popup; // so that the test may look at it after it has removed itself
        scene->addChild(popup, 100);
        popup->setTagWorldPosition(kTagHome);
        popup->showPriceTag();
        popup->m_priceCallback = [this](float price) { prices.push_back(price); };
        harness->director()->runWithScene(scene);
        if (landed) advance(SetPriceLayer::kFlightIn + 0.05f);
        return popup;
    }
    // Types each piece as one keyboard input; the field's text afterwards.
    std::string type(const std::vector<std::string>& keys)
    {
        engine::ui::EditBox* field = popup->getEditBox();
        field->beginEditing();
        for (const std::string& key : keys) field->insertText(key);
        return field->getText();
    }
    void release(engine::ui::Button* button)
    {
        // The position is converted at the moment of the tap, so the button is also hit while the
        // tag is shrinking and moving.
        tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
    // The flight back and the spin.
    void flyBack() { advance(SetPriceLayer::kFlightBack + SetPriceLayer::kSpinBack + 0.1f); }

    const Vec2 kTagHome{200, 150};
    SetPriceLayer* popup = nullptr;
    engine::RefPtr<SetPriceLayer> held;
    std::vector<float> prices;
    int tapsBelow = 0;
};

TEST_F(PricePopup, TheTagFliesToTheMiddleAndShowsItsControls)
{
    open(false);
    EXPECT_EQ(popup->getPriceTag()->getPosition(), kTagHome);
    EXPECT_FLOAT_EQ(popup->getPriceTag()->getScale(), 0.1f);
    EXPECT_EQ(popup->getEditBox(), nullptr) << "no controls during the flight";
    advance(SetPriceLayer::kFlightIn + 0.05f);
    // The tag lands 50 points left of the screen's middle, 568.
    EXPECT_EQ(popup->getPriceTag()->getPosition(), Vec2(518, 320));
    EXPECT_FLOAT_EQ(popup->getPriceTag()->getScale(), 1.0f);
    ASSERT_NE(popup->getEditBox(), nullptr);
    EXPECT_EQ(popup->getEditBox()->getMaxLength(), 5);
    // The tag box's corners (the spin leaves a trace of rounding).
    EXPECT_LT(popup->getConfirmButton()->getPosition().distance(Vec2(838, 470)), 0.01f);
    EXPECT_LT(popup->getDeleteButton()->getPosition().distance(Vec2(838, 170)), 0.01f);
}

TEST_F(PricePopup, TheFieldKeepsOnlyPricesAndGivesTheLastOneBack)
{
    struct Case {
        std::vector<std::string> keys;
        std::string field;
    };
    const Case cases[] = {
        {{"1", "2", "."}, "12."},
        {{".", "5"}, "5"},           // a lone point is refused
        {{"1", ".", "5"}, "1.5"},
        {{"1", ".", "2", "."}, "1.2"}, // a second point
        {{"-", "3"}, "3"},
        {{"4", "a", "b"}, "4"},
        {{"9", "9", "9", "9", "9", "9"}, "99999"}, // five characters at most
        {{"9", ".", "9", "9", "9"}, "9.999"},
        {{"1", "2", "34"}, "1234"},
    };
    // Each piece is judged against the text accepted so far: after "1", ".", "2" the second point
    // is refused and the field returns to "1.2", while in the first case "12." keeps its only
    // point.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        open();
        EXPECT_EQ(type(c.keys), c.field);
        // The popup's own accepted text must agree with the field, since confirm falls back on it
        // when the field holds something invalid.
        EXPECT_EQ(popup->getValidText(), c.field);
    }
    open();
    EXPECT_EQ(type({"."}), "") << "a point into an empty field";
    popup->getEditBox()->setInputText(".5"); // a whole new text, as a keyboard may hand over
    EXPECT_EQ(std::string(popup->getEditBox()->getText()), ".5");
    // Unlike setText() below, this input is reported to the popup, which refuses the minus and
    // puts ".5" back; confirm then reads that as 0.5.
    popup->getEditBox()->setInputText("-.5");
    EXPECT_EQ(std::string(popup->getEditBox()->getText()), ".5");
    release(popup->getConfirmButton());
    flyBack();
    // None of the rounds above confirmed, so this is the only report although `prices` was never
    // cleared.
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_FLOAT_EQ(prices[0], 0.5f);
}

TEST_F(PricePopup, ConfirmReportsTheTypedPriceOnceAndTheTagFliesHome)
{
    struct Case {
        std::vector<std::string> keys;
        bool confirm;
        float price;
    };
    const Case cases[] = {
        {{"1", "2", "."}, true, 12.0f},
        {{".", "5"}, true, 5.0f},
        {{"9", ".", "9", "9"}, true, 9.99f},
        {{}, true, 0.0f}, // an empty field is 0, as delete
        {{"4", "2"}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        prices.clear();
        open();
        type(c.keys);
        release(c.confirm ? popup->getConfirmButton() : popup->getDeleteButton());
        EXPECT_TRUE(prices.empty()) << "reported when the tag is home";
        EXPECT_FALSE(popup->getEditBox()->isTouchEnabled());
        flyBack();
        ASSERT_EQ(prices.size(), 1u);
        EXPECT_FLOAT_EQ(prices[0], c.price);
        // Only `held` keeps the object alive here; through `popup` alone this would read a popup
        // that may already be freed.
        EXPECT_EQ(popup->getParent(), nullptr) << "the popup removed itself";
    }
}

TEST_F(PricePopup, ConfirmChecksTextSetWithoutAChangeReport)
{
    for (const char* planted : {"-7", "abc", "1.2.3", "."}) {
        SCOPED_TRACE(planted);
        prices.clear();
        open();
        // Leaves "35" as the last accepted text, which each planted text must fall back to.
        type({"3", "5"});
        popup->getEditBox()->setText(planted); // not reported to the popup
        release(popup->getConfirmButton());
        flyBack();
        ASSERT_EQ(prices.size(), 1u);
        EXPECT_FLOAT_EQ(prices[0], 35.0f) << "the last accepted text";
    }
}

TEST_F(PricePopup, ASecondReleaseWhileFlyingBackStillReportsOnce)
{
    open();
    type({"8"});
    release(popup->getConfirmButton());
    step(10);
    release(popup->getDeleteButton()); // the shrinking buttons still take touches
    // The first wait brings the tag home. If the delete tap had started another flight, its report
    // of 0 would arrive during the second wait and make two prices.
    flyBack();
    flyBack();
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_FLOAT_EQ(prices[0], 8.0f);
}

TEST_F(PricePopup, NothingBeneathTakesATouchWhileItLives)
{
    open(false);
    // The point lies outside the landed tag, which spans 198 to 838 across and 170 to 470 up, so
    // the tap is aimed at the button beneath and not at a control.
    tap(Vec2(100, 600)); // flying in
    advance(SetPriceLayer::kFlightIn);
    tap(Vec2(100, 600));
    release(popup->getDeleteButton());
    tap(Vec2(100, 600)); // flying back
    EXPECT_EQ(tapsBelow, 0);
    flyBack();
    tap(Vec2(100, 600));
    // This also proves the zero above: the same point does reach the button when no popup is in
    // the way.
    EXPECT_EQ(tapsBelow, 1) << "once it is gone";
}

} // namespace
} // namespace scenes_test
