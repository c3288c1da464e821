/*
 * Shows the other-games button once the Java side has its pictures on disk. init registers for the
 * download notice, asks for a refresh and tries a first set-up; later notices run the same set-up
 * again. _setUp records whether the pictures are usable, and that flag gates both the first
 * appearance and the touches, while a second flag keeps the entrance animation to a single run.
 */
#include "framework/KOBMoreGameButton.h"

#include <cstdio>
#include <string>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/HitBox.h"
#include "engine/2d/ClippingNode.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "framework/MoreGamesJNI.h"

namespace {
constexpr int kButtonZOrder = 9999;
constexpr float kSmallStartRotation = -180.0f;
constexpr float kStencilThreshold = 0.5f;
constexpr const char* kSetUpKey = "KOBMoreGameButton::setUp";

// The scale that shows the sprite's picture at `size` (1 on an axis the picture has no extent on).
engine::Vec2 scaleToSize(const engine::Node* node, const engine::Size& size)
{
    const engine::Size& own = node->getContentSize();
    // A 206 wide picture shown at 103 gets 0.5; the guard avoids a division by zero.
    return {own.width > 0.0f ? size.width / own.width : 1.0f, own.height > 0.0f ? size.height / own.height : 1.0f};
}
} // namespace

KOBMoreGameButton* KOBMoreGameButton::create(bool small) { return engine::createWithInit<KOBMoreGameButton>(small); }

bool KOBMoreGameButton::init(bool small)
{
    if (!Sprite::init()) return false;
    m_bSmall = small;
    setVisible(false);
    // Registered before the refresh is requested, so a notice caused by that request finds this
    // button.
    KOBMoreGameManager::getInstance()->setDownloadedDelegate(this);
    MoreGamesJNI::getInstance()->refreshIcons();

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return _onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { _onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // Pictures from an earlier download may already exist, in which case no notice is needed.
    _setUp();
    return true;
}

KOBMoreGameButton::~KOBMoreGameButton() { KOBMoreGameManager::getInstance()->removeDownloadedDelegate(this); }

void KOBMoreGameButton::showButton(engine::Node* parent, bool)
{
    if (!parent) return;
    const engine::Size size = m_bSmall ? getSmallButtonSize() : getButtonSize();
    const engine::Size margin = getMarginSize();
    // The position is that of the centre, so half the size is added to the margin: in a 1024 wide
    // parent the large form lands at x 1024 - 18 - 51.5 = 954.5, y 18 + 71 = 89.
    setPosition(parent->getContentSize().width - margin.width - size.width / 2.0f,
                margin.height + size.height / 2.0f);
    if (!getParent()) parent->addChild(this, kButtonZOrder);
}

void KOBMoreGameButton::downloadImagesFinished()
{
    std::printf("downloadImagesFinished\n");
    std::fflush(stdout);
    // Deferred, so textures and children are not changed while the notice is being delivered.
    scheduleOnce([this](float) { _setUp(); }, 0.0f, kSetUpKey);
}

void KOBMoreGameButton::_setUp()
{
    m_bImagesReady = m_bSmall ? _setUpSmall() : _setUpLarge();
    if (m_bImagesReady && !m_bShown) _showFirstTime();
}

bool KOBMoreGameButton::_setUpSmall()
{
    const std::string button = MoreGamesJNI::getInstance()->getSmallButtonImagePath();
    // An empty path means the bridge had no answer; a path whose file is not there yet counts the
    // same, and the next notice tries again.
    if (button.empty() || !AssetCheck::exists(button)) return false;
    setTexture(button);
    // Measured after setTexture, because the factor depends on the new picture's own size.
    const engine::Vec2 scale = scaleToSize(this, getSmallButtonSize());
    setScale(scale.x, scale.y);
    return true;
}

bool KOBMoreGameButton::_setUpLarge()
{
    MoreGamesJNI* bridge = MoreGamesJNI::getInstance();
    const std::string icon = bridge->getFirstAppIconPath();
    const std::string button = bridge->getButtonImagePath();
    // Both files are checked before anything changes, so an incomplete download leaves the current
    // look untouched.
    if (icon.empty() || button.empty() || !AssetCheck::exists(button) || !AssetCheck::exists(icon)) return false;
    setTexture(button);
    const engine::Vec2 scale = scaleToSize(this, getButtonSize());
    setScale(scale.x, scale.y);

    // A repeated set-up replaces the old icon; without this the clippers would pile up as
    // children.
    if (m_pIconClipper) {
        m_pIconClipper->removeFromParent();
        m_pIconClipper = nullptr;
        m_pIcon = nullptr;
    }
    engine::Sprite* stencil = AssetCheck::loadSprite(kMaskPicture);
    if (!stencil) engine::log("Can not find %s", kMaskPicture);
    m_pIconClipper = engine::ClippingNode::create(stencil);
    m_pIcon = engine::Sprite::create(icon);
    if (!m_pIconClipper || !m_pIcon) return false;
    m_pIconClipper->setAlphaThreshold(kStencilThreshold);
    // The button's own scale applies on top of this one: a 320 pixel icon gets 0.5 here and is
    // then scaled again with the button.
    const engine::Vec2 iconScale = scaleToSize(m_pIcon, getIconSize());
    m_pIcon->setScale(iconScale.x, iconScale.y);
    m_pIconClipper->addChild(m_pIcon);
    m_pIconClipper->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    addChild(m_pIconClipper);
    // After the first appearance no animation follows, so a rebuilt icon must keep its full scale;
    // before it, the icon starts at 0 for _showFirstTime to grow.
    if (m_bShown) return true;
    m_pIconClipper->setScale(0.0f);
    return true;
}

void KOBMoreGameButton::_showFirstTime()
{
    m_bShown = true;
    setVisible(true);
    if (m_bSmall) {
        // Read before the scale is zeroed, since it is the animation's target.
        const engine::Vec2 scale = engine::Vec2(getScaleX(), getScaleY());
        setScale(0.0f);
        setRotation(kSmallStartRotation);
        runAction(engine::Spawn::create(engine::RotateTo::create(kShowDuration, 0.0f),
                                        engine::ScaleTo::create(kShowDuration, scale.x, scale.y)));
    } else if (m_pIconClipper) {
        m_pIconClipper->runAction(engine::ScaleTo::create(kShowDuration, 1.0f));
    }
}

bool KOBMoreGameButton::_isVisibleInTree() const
{
    // A node's own flag says nothing about a hidden ancestor, so the whole parent chain is walked.
    for (const engine::Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool KOBMoreGameButton::_hits(const engine::Touch* touch) const
{
    const engine::Rect box = HitBox::inWorld(this, engine::Rect(engine::Vec2::ZERO, getContentSize()));
    return box.containsPoint(touch->getLocation());
}

bool KOBMoreGameButton::_onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // Returning false leaves the touch to other listeners; true claims and swallows it.
    return m_bImagesReady && _isVisibleInTree() && _hits(touch);
}

void KOBMoreGameButton::_onTouchEnded(engine::Touch* touch, engine::Event*)
{
    // Everything is tested again, as the button may have been hidden or the finger moved off since
    // the touch began.
    if (m_bImagesReady && _isVisibleInTree() && _hits(touch) && m_clickCallback) m_clickCallback(this);
}
