/*
 * Builds a popup panel and reports a single choice made on it. Each button leads to onClick, which
 * locks the menu, shrinks the panel and then ends in onBack or dismiss, where the matching
 * callback runs and the dialog leaves its parent. Size, context and button count must be stored
 * before init() runs, because the layout reads them. Callbacks belong after create, since init()
 * clears them, and captions after setSelectBtn, since new buttons start with empty ones.
 */
#include "Unit/Dialog.h"

#include <string>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/GameFont.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "managers/AudioHelp.h"

namespace {
// What a button reports through its tag.
constexpr int kPositiveTag = 99;
// The only tag onClick looks for; a sender with another tag counts as a confirmation.
constexpr int kNegativeTag = 1;
constexpr float kButtonSpacing = 30.0f;
constexpr float kPanelInset = 10.0f;
const std::string kFolder = "dialog/";
const engine::Color4B kCaptionColour(250, 110, 2, 255);

// The label has a fixed box and centres its text inside it, so a later setString needs no new
// layout.
engine::Label* centredLabel(float fontSize, const engine::Size& box)
{
    return engine::Label::createWithTTF("", kGameFontPath, fontSize, box, engine::TextHAlignment::CENTER,
                                        engine::TextVAlignment::CENTER);
}
} // namespace

// The context is only stored and handed back to the callbacks, so what it points to must outlive
// the dialog's choice.
Dialog* Dialog::create(const engine::Size& size, void* context, int buttons)
{
    return engine::createWithInit<Dialog>(size, context, buttons);
}

bool Dialog::init(const engine::Size& size, void* context, int buttons)
{
    // Stored first: init() takes its whole layout from these members.
    m_size = size;
    m_pContext = context;
    m_iButtons = buttons;
    return init();
}

bool Dialog::init()
{
    if (!LayerColor::init()) return false;
    const float w = m_size.width, h = m_size.height;

    m_pDimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
    addChild(m_pDimLayer);
    m_cancelCallback = nullptr;
    m_confirmCallback = nullptr;

    const std::string panel = kFolder + "popup_bg.png";
    m_pBg = AssetCheck::exists(panel) ? engine::Scale9Sprite::create(panel) : nullptr;
    // Also covers a picture that exists but gives no sprite, so m_pBg can be used below without a
    // test.
    if (!m_pBg) m_pBg = engine::Scale9Sprite::create();
    m_pBg->setInsetLeft(kPanelInset);
    m_pBg->setInsetTop(kPanelInset);
    m_pBg->setInsetRight(kPanelInset);
    m_pBg->setInsetBottom(kPanelInset);
    m_pBg->setPreferredSize(m_size);
    const engine::Size& screen = m_pDimLayer->getContentSize();
    m_pBg->setPosition(screen.width / 2.0f, screen.height / 2.0f);
    m_pDimLayer->addChild(m_pBg);

    // Places are fractions of the panel, in its own coordinates. A 600 by 400 panel puts a 480 by
    // 160 title box at (300, 300), a 420 by 200 message box at (300, 240) and the menu at (300,
    // 80).
    m_pTitleLabel = centredLabel(50.0f, engine::Size(0.8f * w, 0.4f * h));
    m_pTitleLabel->setPosition(w / 2.0f, 0.75f * h);
    m_pBg->addChild(m_pTitleLabel);

    m_pContentLabel = centredLabel(40.0f, engine::Size(0.7f * w, 0.5f * h));
    m_pContentLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pContentLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
    m_pBg->addChild(m_pContentLabel);
    refreshPosition();

    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(w / 2.0f, 0.2f * h);
    m_pBg->addChild(m_pMenu);
    // Only a count of exactly 1 gives the OK dialog; 0 or 3 gives yes and no. The empty second
    // name tells _setButtons to make no second button.
    if (m_iButtons == 1)
        _setButtons(kFolder + "btn_ok.png", "");
    else
        _setButtons(kFolder + "btn_yes.png", kFolder + "btn_no.png");

    // Modal: every touch that begins while the dialog is open stops here.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    AudioHelp::getInstance()->playEffect("popup_show.mp3");
    return true;
}

// Normal and selected state need a sprite each, because a node can have only one parent. Both show
// the same picture.
engine::MenuItem* Dialog::_createButton(const std::string& picture, int tag, engine::Label** caption)
{
    engine::Sprite* normal = AssetCheck::loadSpriteOrEmpty(picture);
    engine::Sprite* selected = AssetCheck::loadSpriteOrEmpty(picture);
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(normal, selected, [this](engine::Ref* sender) { onClick(sender); });
    button->setTag(tag);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size& size = button->getContentSize();
    *caption = centredLabel(30.0f, size);
    (*caption)->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    (*caption)->setTextColor(kCaptionColour);
    (*caption)->setPosition(size.width / 2.0f, size.height / 2.0f);
    button->addChild(*caption);
    return button;
}

void Dialog::_setButtons(const std::string& positivePicture, const std::string& negativePicture)
{
    m_pMenu->removeAllChildren();
    // The captions went away with their buttons, so the old pointers must not be kept. Without a
    // no button m_pNegativeLabel stays null, which setNegativeBtnText relies on.
    m_pPositiveLabel = m_pNegativeLabel = nullptr;
    m_pMenu->addChild(_createButton(positivePicture, kPositiveTag, &m_pPositiveLabel));
    if (!negativePicture.empty()) m_pMenu->addChild(_createButton(negativePicture, kNegativeTag, &m_pNegativeLabel));
    // Done after both buttons are in, as the alignment covers the children present at the call.
    m_pMenu->alignItemsHorizontallyWithPadding(kButtonSpacing);
}

void Dialog::setContentText(const char* text)
{
    m_pContentLabel->setString(text ? text : "");
    refreshPosition();
}

// Needs no null test: init() and setSelectBtn both go through _setButtons, which makes the
// positive button in every case.
void Dialog::setPositiveBtnText(const char* text) { m_pPositiveLabel->setString(text ? text : ""); }

void Dialog::setNegativeBtnText(const char* text)
{
    if (m_pNegativeLabel) m_pNegativeLabel->setString(text ? text : "");
}

void Dialog::setSelectBtn(const char* yesPicture, const char* noPicture)
{
    // A null name still leaves "dialog/", which is not empty, so the no button is made even then,
    // and a one-button dialog becomes a two-button one.
    _setButtons(kFolder + (yesPicture ? yesPicture : ""), kFolder + (noPicture ? noPicture : ""));
}

void Dialog::setTitleText(const char* text) { m_pTitleLabel->setString(text ? text : ""); }

void Dialog::refreshPosition() { m_pContentLabel->setPosition(m_size.width / 2.0f, 0.6f * m_size.height); }

// The menu is locked before the shrink starts, because a second tap within its 0.3 s would
// otherwise report a second choice. The choice is read from the sender now and carried by value
// into the action, which calls dismiss or onBack only once the panel has shrunk.
void Dialog::onClick(engine::Ref* sender)
{
    if (!m_pMenu->isEnabled()) return;
    m_pMenu->setEnabled(false);
    const auto* button = dynamic_cast<engine::Node*>(sender);
    const bool declined = button && button->getTag() == kNegativeTag;
    m_pBg->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.001f), engine::CallFunc::create([this, declined] {
        if (declined)
            dismiss();
        else
            onBack();
    })));
}

// Runs the callback while the dialog is still in place and removes it afterwards. A direct call
// skips the menu lock and the shrink of onClick.
void Dialog::onBack()
{
    // The callback may take the dialog off the stage itself.
    engine::RefPtr<Dialog> keep(this);
    if (m_confirmCallback) m_confirmCallback(m_pContext);
    removeFromParentAndCleanup(true);
}

void Dialog::dismiss()
{
    // The same hold as in onBack: m_cancelCallback may drop the last other reference, and the
    // removal below still needs the object.
    engine::RefPtr<Dialog> keep(this);
    AudioHelp::getInstance()->playEffect("popup_dismiss.mp3");
    if (m_cancelCallback) m_cancelCallback(m_pContext);
    removeFromParentAndCleanup(true);
}
