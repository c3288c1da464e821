/*
 * Turns one-finger touches on a placed picture into moves, scaling with turning, or removal, and
 * shows the handles around it only for a while. onTouchBegan tests the hit box and picks a mode,
 * onTouchMoved passes the drag to _move or _zoom, and onTouchEnded clears the mode and settles the
 * frame. m_bFrameShown links these steps: it widens the hit box and decides whether the frame
 * hides later or at once. The listener exists only between onEnter and onExit, so no touch arrives
 * outside them.
 */
#include "Unit/DecorationUtil.h"

#include <algorithm>
#include <cmath>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Extension/HitBox.h"
#include "Unit/PictureButton.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/ui/Button.h"

namespace {
constexpr int kHandleZOrder = 100;
constexpr float kFrameInset = 10.0f;
// Names the pending hide, so that onTouchBegan can cancel what _scheduleFrameHide started; both
// must use the same key.
const char* const kFrameHideKey = "DecorationUtil::updateFrameStatus";
} // namespace

DecorationUtil* DecorationUtil::createDefault(const engine::Size& size)
{
    return create(size, "content/common/decorate/public_frame_small.png", "content/common/decorate/public_zoom.png",
                  "content/common/decorate/public_btn_close.png");
}

DecorationUtil* DecorationUtil::create(const engine::Size& size, const std::string& framePath,
                                       const std::string& zoomPath, const std::string& closePath)
{
    return engine::createWithInit<DecorationUtil>(size, framePath, zoomPath, closePath);
}

bool DecorationUtil::init(const engine::Size& size, const std::string& framePath, const std::string& zoomPath,
                          const std::string& closePath)
{
    if (!Node::init()) return false;
    m_sFramePath = framePath;
    m_sZoomPath = zoomPath;
    // A size of 100 by 200 gives a 130 by 200 frame.
    const engine::Size frameSize(std::max(size.width, kMinFrameSide), std::max(size.height, kMinFrameSide));

    if (AssetCheck::exists(framePath)) m_pFrame = engine::Scale9Sprite::create(framePath);
    if (!m_pFrame) m_pFrame = engine::Scale9Sprite::create();
    m_pFrame->setInsetLeft(kFrameInset);
    m_pFrame->setInsetRight(kFrameInset);
    m_pFrame->setInsetTop(kFrameInset);
    m_pFrame->setInsetBottom(kFrameInset);
    m_pFrame->setPreferredSize(frameSize);
    addChild(m_pFrame, kHandleZOrder);
    // Read after the preferred size is set, since the handle and the close button take their
    // places from the corners of this box.
    const engine::Rect frameBox = m_pFrame->getBoundingBox();

    m_pZoomHandle = AssetCheck::loadSpriteOrEmpty(zoomPath);
    addChild(m_pZoomHandle, kHandleZOrder);
    m_pZoomHandle->setPosition(frameBox.getMaxX(), frameBox.getMinY());

    m_pCloseButton = PictureButton::create(closePath, closePath, closePath);
    addChild(m_pCloseButton, kHandleZOrder);
    m_pCloseButton->setPosition(frameBox.getMinX(), frameBox.getMaxY());
    m_pCloseButton->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // The other touch phases arrive here too; only the release removes the sticker.
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        if (m_closeCallback) m_closeCallback();
        removeFromParent();
    });

    const engine::Size& zoomSize = m_pZoomHandle->getContentSize();
    // A 130 by 200 frame with a 40 by 40 handle gives 170 by 240, the size _hitBox starts from.
    setContentSize(engine::Size(frameSize.width + zoomSize.width, frameSize.height + zoomSize.height));
    return true;
}

void DecorationUtil::setIgnoreTip(bool ignore)
{
    m_bIgnoreTip = ignore;
    updateFrameStatus(0.0f);
    // While the tip is ignored, onTouchBegan returns before it picks a mode, so a zoom mode must
    // not be left standing here.
    m_nMode = kModeMove;
}

// Sets the three nodes and the flag together. Only onTouchBegan and onTouchMoved change the flag
// alone.
void DecorationUtil::_setFrameVisible(bool visible)
{
    m_pFrame->setVisible(visible);
    m_pZoomHandle->setVisible(visible);
    m_pCloseButton->setVisible(visible);
    m_bFrameShown = visible;
}

void DecorationUtil::updateFrameStatus(float) { _setFrameVisible(false); }

void DecorationUtil::updateFrameStatusToVisible() { _setFrameVisible(true); }

void DecorationUtil::_scheduleFrameHide()
{
    scheduleOnce([this](float dt) { updateFrameStatus(dt); }, kFrameHideDelay, kFrameHideKey);
}

void DecorationUtil::onEnter()
{
    Node::onEnter();
    m_bHideOnDraw = false;
    _scheduleFrameHide();
    if (m_pListener) getEventDispatcher()->removeEventListener(m_pListener);
    m_pListener = engine::EventListenerTouchOneByOne::create();
    m_pListener->setSwallowTouches(m_bSwallow);
    m_pListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    m_pListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    m_pListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    m_pListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pListener, this);
}

void DecorationUtil::onExit()
{
    m_bHideOnDraw = true;
    if (m_pListener) getEventDispatcher()->removeEventListener(m_pListener);
    // Cleared so that the next onEnter does not try to remove a listener that is already gone.
    m_pListener = nullptr;
    Node::onExit();
}

void DecorationUtil::onExitTransitionDidStart()
{
    // The sticker is still drawn while its scene leaves, so from here on visit hides the frame.
    m_bHideOnDraw = true;
    Node::onExitTransitionDidStart();
}

void DecorationUtil::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags)
{
    // Must come before Node::visit, which draws the children in this same pass.
    if (m_bHideOnDraw) updateFrameStatus(0.0f);
    Node::visit(renderer, parentTransform, parentFlags);
}

// The box starts at minus the frame's anchor and grows by half a handle on each side while the
// frame is shown. For a 130 by 130 frame anchored at its centre and a 40 by 40 handle it is 170 by
// 170 from (-65, -65), or 210 by 210 from (-85, -85) when shown.
engine::Rect DecorationUtil::_hitBox() const
{
    const engine::Vec2 anchor = m_pFrame->getAnchorPointInPoints();
    engine::Rect box(-anchor.x, -anchor.y, getContentSize().width, getContentSize().height);
    if (m_bFrameShown) {
        const engine::Size& zoom = m_pZoomHandle->getContentSize();
        box = engine::Rect(box.origin.x - zoom.width * 0.5f, box.origin.y - zoom.height * 0.5f,
                           box.size.width + zoom.width, box.size.height + zoom.height);
    }
    return HitBox::inWorld(this, box);
}

bool DecorationUtil::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!m_bTouchEnable) return false;
    if (!_hitBox().containsPoint(touch->getLocation())) {
        engine::log("dont contain");
        return false;
    }
    if (m_bIgnoreTip) {
        updateFrameStatus(0.0f);
        return true;
    }
    // A hide still pending from the last touch would otherwise take the frame away in mid-drag.
    unschedule(kFrameHideKey);
    // A touch on a sticker whose frame is shown only turns the flag off; the nodes stay visible.
    // If the finger then moves, onTouchMoved sets the flag again and the frame stays; if it lifts
    // without moving, onTouchEnded hides the frame at once. So a second tap closes the frame, but
    // a drag does not.
    m_bFrameShown = !m_bFrameShown;
    if (m_bFrameShown) updateFrameStatusToVisible();
    // The handle's box in the sticker's space, carried the way the sticker's own box is, so that it covers the
    // handle on screen whatever the sticker's scale and turn.
    const engine::Rect zoomBox = HitBox::inWorld(this, m_pZoomHandle->getBoundingBox());
    m_nMode = zoomBox.containsPoint(touch->getLocation()) ? kModeZoom : kModeMove;
    // _zoom turns the sticker from this fixed angle, so small errors do not add up over a drag.
    m_fStartRotation = getRotation();
    return true;
}

void DecorationUtil::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    m_bFrameShown = !m_bIgnoreTip;
    // onTouchEnded leaves no mode behind, and with the tip ignored onTouchBegan sets none, so such
    // a drag becomes a move here.
    if (m_nMode == kModeNone) m_nMode = kModeMove;
    if (m_nMode == kModeMove)
        _move(touch->getDelta());
    else if (m_nMode == kModeZoom)
        _zoom(touch);
}

// A step out of the limit is dropped whole, not shortened: at x 95 with a limit ending at 100, a
// delta of 10 leaves the sticker at 95.
void DecorationUtil::_move(const engine::Vec2& delta)
{
    const engine::Vec2 target = getPosition() + delta;
    if (m_moveLimit.equals(engine::Rect::ZERO) || m_moveLimit.containsPoint(target)) setPosition(target);
}

void DecorationUtil::_zoom(const engine::Touch* touch)
{
    // Touch locations are in world space, so the centre has to be as well.
    const engine::Vec2 centre = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const engine::Size& frame = m_pFrame->getContentSize();
    // For a square frame the divisor is half the diagonal, so a finger at the unscaled corner
    // gives 1. A 130 by 260 frame gives sqrt(16900) = 130, and a finger 156 away gives 1.2.
    const float scale = (touch->getLocation() - centre).length() / std::sqrt(frame.width * frame.height * 0.5f);
    float applied = scale;
    // 0.5 is applied as it is while 0.49 becomes 0.55; 1.49 is applied as it is while 1.5 becomes
    // 1.45.
    if (scale < kMinScale)
        applied = kMinClampedScale;
    else if (scale >= kMaxScale)
        applied = kMaxClampedScale;
    else {
        // The angle from the touch's start to its present place, in radians. With a start rotation
        // of 30 and a quarter turn, the result is 30 - 90 = -60 degrees.
        const float turn = (touch->getStartLocation() - centre).getAngle(touch->getLocation() - centre);
        setRotation(m_fStartRotation - engine::radiansToDegrees(turn));
    }
    setScale(applied);
    // Cancels the sticker's scale, so that both handles keep their size on screen. The applied
    // scale lies between 0.5 and 1.5, so the division never meets zero.
    m_pCloseButton->setScale(1.0f / applied);
    m_pZoomHandle->setScale(1.0f / applied);
}

void DecorationUtil::onTouchEnded(engine::Touch*, engine::Event*)
{
    if (m_bFrameShown)
        _scheduleFrameHide();
    else
        updateFrameStatus(0.0f);
    m_nMode = kModeNone;
}

// A cancelled touch must also start the hide and clear the mode, or the frame would stay up.
void DecorationUtil::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
