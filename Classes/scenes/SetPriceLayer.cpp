/*
 * Shows a modal popup in which the player types a price, and hands the result to a callback. The
 * dimmed layer comes first; showPriceTag then flies a tag from m_tagWorldPos to near the middle,
 * and the buttons and the edit field are made when that flight ends. Each edit is checked by
 * isValidPrice, with m_sValidText keeping the last accepted text. A button press fixes the price,
 * flies the tag back, calls m_priceCallback and removes the layer. Both flights read
 * m_tagWorldPos, so it has to be set before showPriceTag.
 */
#include "scenes/SetPriceLayer.h"

#include <cmath>
#include <cstdlib>
#include <regex>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/GameFont.h"
#include "Unit/PictureButton.h"
#include "VisibleSize.h"
#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Bezier.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/ui/Button.h"

namespace {
const engine::Color4B kDimColor{0, 0, 0, 160};
const engine::Vec2 kFlightControl{600.0f, 400.0f};
constexpr float kSpinIn = 0.3f;
constexpr float kGrow = 0.8f;
// Two whole turns (2 x 360 degrees), so the tag ends each spin upright and its bounding box is not
// tilted when the buttons are placed by it.
constexpr float kSpin = 720.0f;
constexpr float kTagStartScale = 0.1f;
constexpr float kButtonShrink = 0.3f;
constexpr float kFontSize = 135.0f;
const engine::Size kEditBoxSize{450.0f, 202.0f};
constexpr int kButtonZOrder = 1;
// The engine's decimal input mode and the "done" return key, as the keyboard knows them.
constexpr auto kDecimalInput = engine::ui::EditBox::InputMode::DECIMAL;
constexpr auto kReturnDone = engine::ui::EditBox::KeyboardReturnType::DONE;

// Both control points are the same, so the flight in and the flight back bend toward one spot.
engine::BezierConfig flightTo(const engine::Vec2& end) { return {end, kFlightControl, kFlightControl}; }
} // namespace

SetPriceLayer* SetPriceLayer::create() { return engine::createWithInit<SetPriceLayer>(); }

bool SetPriceLayer::init()
{
    if (!Layer::init()) return false;
    engine::LayerColor* dim = engine::LayerColor::create(kDimColor);
    if (!dim) return false;
    addChild(dim);
    m_sValidText.clear();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch is what lets the listener swallow it, so nodes beneath the popup do not
    // react. The popup's own controls lie above this layer and get their touches first.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void SetPriceLayer::showPriceTag()
{
    // A repeated call leaves the existing tag and its running flight alone.
    if (m_pPriceTag) return;
    m_pPriceTag = AssetCheck::loadSpriteOrEmpty(kTagPicture);
    if (!m_pPriceTag) return;
    m_pPriceTag->setPosition(m_tagWorldPos);
    addChild(m_pPriceTag);
    m_pPriceTag->setScale(kTagStartScale);
    const engine::Vec2 middle(visibleSize.width * 0.5f - 50.0f, visibleSize.height * 0.5f);
    // The spawn lasts as long as its longest action, so the controls appear once spin, flight and
    // growth are all over. Started earlier, _showControls would measure a tag that is still moving
    // and not yet full size.
    m_pPriceTag->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::RotateBy::create(kSpinIn, kSpin),
                              engine::BezierTo::create(kFlightIn, flightTo(middle)),
                              engine::ScaleTo::create(kGrow, 1.0f)),
        engine::CallFunc::create([this] { _showControls(); })));
}

void SetPriceLayer::_showControls()
{
    // The box is in this layer's coordinates, which fits the buttons because they are children of
    // the layer and not of the tag.
    const engine::Rect box = m_pPriceTag->getBoundingBox();
    auto handler = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButtonCallback(sender, type); };
    m_pConfirmBtn = PictureButton::create(kConfirmPicture, "", "");
    m_pDeleteBtn = PictureButton::create(kDeletePicture, "", "");
    if (m_pConfirmBtn) {
        m_pConfirmBtn->setPosition(box.getMaxX(), box.getMaxY());
        m_pConfirmBtn->setTag(kTagConfirm);
        m_pConfirmBtn->addTouchEventListener(handler);
        addChild(m_pConfirmBtn, kButtonZOrder);
    }
    if (m_pDeleteBtn) {
        m_pDeleteBtn->setPosition(box.getMaxX(), box.getMinY());
        m_pDeleteBtn->setTag(kTagDelete);
        m_pDeleteBtn->addTouchEventListener(handler);
        addChild(m_pDeleteBtn, kButtonZOrder);
    }

    // The dollar sign and the field are children of the tag: they are placed in its own
    // coordinates and travel and shrink with it on the way back.
    const engine::Size tag = m_pPriceTag->getContentSize();
    // The result is not used; the call serves to report a missing font, and the label is attempted
    // either way.
    AssetCheck::exists(kGameFontPath);
    m_pDollarLabel = engine::Label::createWithTTF("$", kGameFontPath, kFontSize);
    if (m_pDollarLabel) {
        m_pDollarLabel->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        m_pDollarLabel->setTextColor(engine::Color4B::BLACK);
        m_pDollarLabel->setPosition(tag.width / 2.0f - 20.0f, tag.height / 2.0f);
        m_pPriceTag->addChild(m_pDollarLabel);
    }

    m_pEditBox = engine::ui::EditBox::create(kEditBoxSize, engine::Scale9Sprite::create());
    // Without a field the buttons still work: _confirmedPrice then falls back on m_sValidText.
    if (!m_pEditBox) return;
    m_pEditBox->setFont(kGameFontPath, kFontSize);
    m_pEditBox->setFontColor(engine::Color4B::BLACK);
    m_pEditBox->setPlaceholderFontSize(kFontSize);
    m_pEditBox->setPlaceholderFontColor(engine::Color4B::BLACK);
    m_pEditBox->setMaxLength(kMaxLength);
    m_pEditBox->setInputMode(kDecimalInput);
    m_pEditBox->setReturnType(kReturnDone);
    m_pEditBox->setPosition(engine::Vec2(tag.width / 2.0f + 230.0f, tag.height / 2.0f));
    m_pEditBox->setDelegate(this);
    m_pPriceTag->addChild(m_pEditBox);
}

bool SetPriceLayer::isValidPrice(const std::string& text) const
{
    // The pattern must match the whole text; an empty pattern switches this check off.
    if (!m_sPattern.empty() && !std::regex_match(text, std::regex(m_sPattern, std::regex::ECMAScript))) return false;
    // A lone "." is refused by name because strtod reads it as 0, which would pass the range test.
    // Empty text also reads as 0 and passes here, while "-1" fails.
    return text != "." && std::strtod(text.c_str(), nullptr) >= 0.0;
}

void SetPriceLayer::editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text)
{
    engine::log("editBox %p TextChanged, text: %s", static_cast<void*>(editBox), text.c_str());
    if (isValidPrice(text)) m_sValidText = text;
    // Writing back the last accepted text undoes a refused edit: "." typed into a field that was
    // empty leaves it empty again.
    editBox->setText(m_sValidText);
}

void SetPriceLayer::editBoxEditingDidBegin(engine::ui::EditBox* editBox)
{
    engine::log("editBox %p DidBegin.", static_cast<void*>(editBox));
}

void SetPriceLayer::editBoxEditingDidEnd(engine::ui::EditBox* editBox)
{
    engine::log("editBox %p DidEnd.", static_cast<void*>(editBox));
}

void SetPriceLayer::editBoxReturn(engine::ui::EditBox* editBox)
{
    engine::log("editBox %p was returned.", static_cast<void*>(editBox));
}

float SetPriceLayer::_confirmedPrice() const
{
    const std::string text = m_pEditBox ? m_pEditBox->getText() : m_sValidText;
    // Text in the field that is not valid at this moment is passed over for the last accepted one.
    const std::string& kept = isValidPrice(text) ? text : m_sValidText;
    const float price = std::strtof(kept.c_str(), nullptr);
    // Empty text, zero and a number too large for a float, which strtof turns into infinity, all
    // give 0; "12.5" gives 12.5.
    return std::isfinite(price) && price > 0.0f ? price : 0.0f;
}

void SetPriceLayer::onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || !m_pPriceTag) return;
    // The price is read once, before the animation, and carried by value to the callback. Delete
    // gives 0, the same result as confirming an empty field.
    const float price = button->getTag() != kTagDelete ? _confirmedPrice() : 0.0f;

    for (engine::ui::Button* control : {m_pConfirmBtn, m_pDeleteBtn})
        if (control) control->runAction(engine::ScaleTo::create(kButtonShrink, 0.0f));
    // The price is already fixed, so the field stops taking touches while the tag flies back.
    if (m_pEditBox) m_pEditBox->setTouchEnabled(false);
    // The tag flies and shrinks together, spins once it is back at m_tagWorldPos, and only then is
    // the price delivered.
    m_pPriceTag->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::BezierTo::create(kFlightBack, flightTo(m_tagWorldPos)),
                              engine::ScaleTo::create(kGrow, kTagStartScale)),
        engine::RotateBy::create(kSpinBack, kSpin), engine::CallFunc::create([this, price] {
            engine::RefPtr<SetPriceLayer> keep(this); // the receiver may let go of the popup
            // The receiver is called before the popup is removed. With no callback set, the price
            // is dropped and the popup simply closes.
            if (m_priceCallback) m_priceCallback(price);
            removeFromParent();
        })));
}
