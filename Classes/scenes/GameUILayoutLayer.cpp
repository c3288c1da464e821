/*
 * Makes, places and animates the shared buttons and the coin display on demand. Show methods fetch
 * their button through _button, which fills a null slot by way of _createButton; those for Next,
 * Back, Reset, Share, Sell and Eat Again then pass it to _reshow and place it before any animation
 * starts. Touches run the other way, from the listener set in _createButton through
 * _onButtonCallback to m_buttonCallback. The coin total flows from GameDataManager through
 * updateCoint into m_fCoint and the label.
 */
#include "scenes/GameUILayoutLayer.h"

#include <sstream>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/GameFont.h"
#include "Depends/Extension/PKVisibleRect.h"
#include "VisibleSize.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/Button.h"
#include "framework/KOBMoreGameButton.h"
#include "framework/KOBMoreGameManager.h"
#include "managers/GameDataManager.h"

using engine::ui::Button;

namespace {
constexpr int kMoreGamesPageType = 2;
constexpr float kCoinFontSize = 30.0f;
const engine::Size kCoinLabelSize{160.0f, 50.0f};
const engine::Vec2 kCoinLabelPosition{160.0f, 62.0f};
// The height of the unanimated show only; the jump ends at 150.
constexpr float kShareSellRestY = 120.0f;
constexpr float kShareSellJumpStartY = 170.0f;

// Scale to 1.1 in 0.5 s (bounce-in), back to 1 in 0.5 s, wait 2 s; for ever.
engine::Action* pulse()
{
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseBounceIn::create(engine::ScaleTo::create(0.5f, 1.1f)),
                                 engine::ScaleTo::create(0.5f, 1.0f), engine::DelayTime::create(2.0f)));
}

// A hop in place of height 10 over 3 s (bounce-in), then 5 s of rest; for ever.
engine::Action* hop()
{
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseBounceIn::create(engine::JumpBy::create(3.0f, engine::Vec2::ZERO, 10.0f, 1)),
        engine::DelayTime::create(5.0f)));
}

// The text a stream writes for the float by default: up to six significant digits, no trailing zeros.
std::string coinText(float coins)
{
    // So 100.0 gives "100" and 12.5 gives "12.5", while a total of 1000000 has seven digits and
    // comes out in exponent form as "1e+06".
    std::ostringstream text;
    text << coins;
    return text.str();
}
} // namespace

GameUILayoutLayer* GameUILayoutLayer::create() { return engine::createWithInit<GameUILayoutLayer>(); }

Button* GameUILayoutLayer::_createButton(const std::string& image)
{
    AssetCheck::exists(image);
    Button* button = Button::create(image, image, image);
    if (button)
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { _onButtonCallback(sender, type); });
    return button;
}

// The slot is a reference to the member, so a new button is remembered there. If creation fails it
// stays null, and the next show tries again.
Button* GameUILayoutLayer::_button(Button*& slot, const char* picture)
{
    if (!slot) {
        slot = _createButton(picture);
        if (slot) addChild(slot);
    }
    return slot;
}

// Undoes an earlier _hide and ends what the last show left running; otherwise a second show would
// put another endless pulse on top of the first. Callers start their own actions after this call.
void GameUILayoutLayer::_reshow(Button* button, int tag)
{
    button->setVisible(true);
    button->setEnabled(true);
    button->setTag(tag);
    button->stopAllActions();
    button->setRotation(0.0f);
}

void GameUILayoutLayer::_onButtonCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    // Began, moved and cancelled touches end here, so a press is reported once at most, when it is
    // released on the button.
    if (type != engine::ui::Widget::TouchEventType::ENDED || !m_buttonCallback) return;
    if (auto* button = dynamic_cast<Button*>(sender)) m_buttonCallback(button);
}

// The caller sets the opacity to 0 first, otherwise the button would be seen during the delay.
// With a delay and a fade of 0.5 s each, it is enabled after 1 s.
void GameUILayoutLayer::_showHomeButtonAnimation(Button* button, float fadeTime, float delay)
{
    button->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                               engine::EaseBounceOut::create(engine::FadeIn::create(fadeTime)),
                                               engine::CallFunc::create([button] { button->setEnabled(true); })));
}

void GameUILayoutLayer::showHomeUILayout(bool)
{
    Button* start = _button(m_pStartButton, kStartPicture);
    Button* privacy = _button(m_pPrivacyButton, kPrivacyPicture);
    if (!start || !privacy) return;
    start->setTag(kTagStart);
    privacy->setTag(kTagPrivacy);
    PKVisibleRect::setPositionAdapted(start, 480.0f, 240.0f, kBorderDesign, kBorderDesign);
    PKVisibleRect::setPosition(privacy, 5.0f, 10.0f, kBorderLeft, kBorderTop);
    start->setEnabled(false);
    start->setOpacity(0);
    privacy->setOpacity(0);

    _showHomeButtonAnimation(privacy, 0.5f, 0.5f);

    // Starts almost as a point, for ScaleTo to grow. Spawn lasts as long as its longest part, 1 s,
    // though the fade is over after 0.6 s, so the button is enabled 0.5 + 1.0 = 1.5 s after the
    // sequence starts. 720 degrees are two full turns, which end at the first angle.
    start->setScale(0.01f);
    start->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::Spawn::create(engine::FadeIn::create(0.6f), engine::RotateBy::create(1.0f, 720.0f),
                              engine::ScaleTo::create(1.0f, 1.0f)),
        engine::CallFunc::create([start] { start->setEnabled(true); })));
}

void GameUILayoutLayer::showNextLayout(bool animate)
{
    Button* next = _button(m_pNextButton, kNextPicture);
    if (!next) return;
    _reshow(next, kTagNext);
    PKVisibleRect::setPosition(next, 10.0f, 10.0f, kBorderRight, kBorderTop);
    if (animate) next->runAction(pulse());
}

void GameUILayoutLayer::showBackLayout(bool animate)
{
    Button* back = _button(m_pBackButton, kBackPicture);
    if (!back) return;
    _reshow(back, kTagBack);
    PKVisibleRect::setPosition(back, 10.0f, 100.0f, kBorderLeft, kBorderBottom);
    if (animate) back->runAction(pulse());
}

void GameUILayoutLayer::showResetLayout(bool animate)
{
    Button* reset = _button(m_pResetButton, kResetPicture);
    if (!reset) return;
    _reshow(reset, kTagReset);
    // On Next's row, 134 units further from the right border (144 against 10).
    PKVisibleRect::setPosition(reset, 144.0f, 10.0f, kBorderRight, kBorderTop);
    if (animate) reset->runAction(hop());
}

void GameUILayoutLayer::showMakeUILayout(bool animate)
{
    showNextLayout(animate);
    showBackLayout(animate);
}

void GameUILayoutLayer::_showJumpIn(Button*& slot, const char* picture, int tag, float x, bool animate)
{
    Button* button = _button(slot, picture);
    if (!button) return;
    _reshow(button, tag);
    if (!animate) {
        PKVisibleRect::setPosition(button, x, kShareSellRestY, kBorderDesign, kBorderDesign);
        return;
    }
    // JumpBy works from where the button stands when it starts, so it is placed first; the offset
    // of -20 then ends at 170 - 20 = 150. The pulse is started from a CallFunc because an endless
    // action never finishes and so cannot be a step of a Sequence.
    PKVisibleRect::setPosition(button, x, kShareSellJumpStartY, kBorderDesign, kBorderDesign);
    button->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::JumpBy::create(1.0f, engine::Vec2(0.0f, -20.0f), 250.0f, 1)),
        engine::CallFunc::create([button] { button->runAction(pulse()); })));
}

void GameUILayoutLayer::showEatLayout(bool animate) { _showJumpIn(m_pShareButton, kSharePicture, kTagShare, 380.0f, animate); }

void GameUILayoutLayer::showSaleLayout(bool animate) { _showJumpIn(m_pSellButton, kSellPicture, kTagSell, 600.0f, animate); }

// The first flag is ignored. _reshow has already enabled the button, so the unanimated path only
// has to place it, even when an earlier slide was cut short.
void GameUILayoutLayer::showEatAgainLayout(bool, bool animate)
{
    Button* eatAgain = _button(m_pEatAgainButton, kEatAgainPicture);
    if (!eatAgain) return;
    _reshow(eatAgain, kTagEatAgain);
    if (!animate) {
        PKVisibleRect::setPositionAdapted(eatAgain, 480.0f, 420.0f, kBorderDesign, kBorderDesign);
        return;
    }
    eatAgain->setEnabled(false);
    // Raised by one visible height, which the slide takes off again: with a height of 640, y goes
    // from 1060 down to 420. EaseBackOut overshoots a little before it settles.
    PKVisibleRect::setPositionAdapted(eatAgain, 480.0f, 420.0f + visibleSize.height, kBorderDesign, kBorderDesign);
    eatAgain->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveBy::create(2.0f, engine::Vec2(0.0f, -visibleSize.height))),
        engine::CallFunc::create([eatAgain] {
            eatAgain->setEnabled(true);
            // Unlike pulse(), this one waits a second at the larger size, 1.1, before it shrinks;
            // one round takes 3 s.
            eatAgain->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::EaseBounceIn::create(engine::ScaleTo::create(1.0f, 1.1f)),
                                         engine::DelayTime::create(1.0f), engine::ScaleTo::create(1.0f, 1.0f))));
        })));
}

void GameUILayoutLayer::showShareUILayout(bool)
{
    Button* photo = _button(m_pPhotoButton, kPhotoPicture);
    Button* email = _button(m_pEmailButton, kEmailPicture);
    // The slot is shared with showNormalLayout, which gives the same tag and place, so calling
    // both still leaves one Home button.
    Button* home = _button(m_pHomeButton, kHomePicture);
    if (!photo || !email || !home) return;
    photo->setTag(kTagPhoto);
    email->setTag(kTagEmail);
    home->setTag(kTagHome);
    PKVisibleRect::setPosition(photo, 10.0f, 220.0f, kBorderLeft, kBorderTop);
    PKVisibleRect::setPosition(email, 10.0f, 110.0f, kBorderLeft, kBorderTop);
    PKVisibleRect::setPosition(home, 10.0f, 10.0f, kBorderLeft, kBorderTop);
}

void GameUILayoutLayer::showNormalLayout(bool)
{
    if (Button* home = _button(m_pHomeButton, kHomePicture)) {
        home->setTag(kTagHome);
        PKVisibleRect::setPosition(home, 10.0f, 10.0f, kBorderLeft, kBorderTop);
    }
    showKOBMore();
}

void GameUILayoutLayer::showKOBMore()
{
    // Later shows end here, so the button keeps its first place and callback.
    if (m_pMoreGameButton) return;
    m_pMoreGameButton = KOBMoreGameButton::create(true);
    if (!m_pMoreGameButton) return;
    m_pMoreGameButton->setClickCall(
        [](KOBMoreGameButton*) { KOBMoreGameManager::getInstance()->show(kMoreGamesPageType); });
    m_pMoreGameButton->showButton(this, false);
    PKVisibleRect::setPosition(m_pMoreGameButton, 160.0f, 50.0f, kBorderLeft, kBorderTop);
}

void GameUILayoutLayer::showCointLayout(bool)
{
    if (!m_pCointFrame) {
        m_pCointFrame = AssetCheck::loadSpriteOrEmpty(kCoinFramePicture);
        if (!m_pCointFrame) return;
        addChild(m_pCointFrame);
        AssetCheck::exists(kGameFontPath);
        m_pCointLabel = engine::Label::createWithTTF("", kGameFontPath, kCoinFontSize, kCoinLabelSize,
                                                     engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        if (m_pCointLabel) {
            m_pCointLabel->setPosition(kCoinLabelPosition);
            m_pCointFrame->addChild(m_pCointLabel);
        }
    }
    // Runs on each show, not just the first, so a reused frame gets the current total.
    updateCoint();
    m_pCointFrame->setVisible(true);
    m_pCointFrame->setTag(kTagCoinFrame);
    if (m_pCointLabel) {
        m_pCointLabel->setVisible(true);
        m_pCointLabel->setTag(kTagCoinLabel);
    }
    PKVisibleRect::setPosition(m_pCointFrame, 10.0f, 15.0f, kBorderLeft, kBorderTop);
}

void GameUILayoutLayer::updateCoint()
{
    // Read even when there is no display yet; getCoint returns this copy, the total as of the last
    // call here.
    m_fCoint = GameDataManager::getInstance()->getCoint();
    if (m_pCointLabel) m_pCointLabel->setString(coinText(m_fCoint));
    if (m_pCointFrame)
        m_pCointFrame->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.2f), engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f))));
}

// The slot keeps the button for the next show. Its actions are not stopped here; _reshow does
// that.
void GameUILayoutLayer::_hide(Button* button)
{
    if (!button) return;
    button->setVisible(false);
    button->setEnabled(false);
}

void GameUILayoutLayer::hideNext() { _hide(m_pNextButton); }

void GameUILayoutLayer::hideBack() { _hide(m_pBackButton); }

void GameUILayoutLayer::hideReset() { _hide(m_pResetButton); }

// Already true during the animated slide, while the button is still disabled.
bool GameUILayoutLayer::eatAgainIsShow() const { return m_pEatAgainButton && m_pEatAgainButton->isVisible(); }
