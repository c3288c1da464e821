/*
 * Keeps a sticker whose own sprite is the frame, with the item, close button and zoom handle as
 * its children. Hiding the frame swaps in a transparent texture, so the node and its item stay in
 * place. A touch runs through began, moved and ended, which share m_nTouchMode (0 undecided, 1
 * move, 2 scale and turn) and m_bTipsFrameVisible. The m_bShotScreen flag, set by the stage
 * callbacks and by notifications, makes visit() hide the frame before it draws.
 */
#include "Depends/Utils/FillMaterialModel.h"

#include <cmath>
#include <new>

#include "Depends/Extension/AssetCheck.h"
#include "Depends/Utils/RefText.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Touch.h"
#include "engine/ui/ControlButton.h"

namespace {
// Names the delayed hide, so that a new touch can cancel it with unschedule().
constexpr const char* kHideKey = "FillMaterialModel::updateTipsFrameStatus";
constexpr float kMinRatio = 0.5f, kMaxRatio = 1.5f;
constexpr float kSmallestScale = 0.55f, kLargestScale = 1.45f;
constexpr float kDegreesPerRadian = 57.29578f;
} // namespace

FillMaterialModel* FillMaterialModel::create(const std::string& resourceName, bool small)
{
    // A failed init() deletes the half-built sticker; its destructor also takes back the observer
    // that the constructor added.
    auto* sticker = new (std::nothrow) FillMaterialModel();
    if (sticker && sticker->init(resourceName, small)) {
        sticker->autorelease();
        return sticker;
    }
    delete sticker;
    return nullptr;
}

FillMaterialModel::FillMaterialModel()
{
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { onReciveNotify(object); }, kShotScreenEvent);
}

FillMaterialModel::~FillMaterialModel()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, kShotScreenEvent);
}

bool FillMaterialModel::init(const std::string& resourceName, bool small)
{
    m_sFramePath = small ? "content/common/decorate/public_frame_small.png" : "content/common/decorate/public_frame.png";
    m_sTransparentPath =
        small ? "content/common/decorate/transparent_small.png" : "content/common/decorate/transparent.png";
    // The child positions and the zoom arithmetic use this number, not the picture's real size, so
    // both must agree.
    m_nFrameSize = small ? 115 : 310;
    if (!AssetCheck::exists(m_sFramePath) || !initWithFile(m_sFramePath)) return false;
    m_sResourceName = resourceName;

    m_pTouchListener = engine::EventListenerTouchOneByOne::create();
    m_pTouchListener->setSwallowTouches(true);
    m_pTouchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    m_pTouchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    m_pTouchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    m_pTouchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pTouchListener.get(), this);

    AssetCheck::exists(kCloseButton);
    engine::Scale9Sprite* closeBackground = engine::Scale9Sprite::create(kCloseButton);
    // An empty background stands in for a missing picture, because the button is used without null
    // checks later.
    m_pCloseBtn = engine::ui::ControlButton::create(closeBackground ? closeBackground : engine::Scale9Sprite::create());
    m_pCloseBtn->setPreferredSize({64, 64});
    m_pCloseBtn->addTargetWithActionForControlEvents(
        [this](engine::Ref* sender, engine::ui::Control::EventType event) { deleteSelf(sender, event); },
        engine::ui::Control::EventType::TOUCH_UP_INSIDE);
    m_pZoomBtn = AssetCheck::loadSpriteOrEmpty(kZoomHandle);
    m_pItem = AssetCheck::loadSpriteOrEmpty(resourceName);

    const float size = float(m_nFrameSize);
    // Positions are in the frame's own space, with the origin at the bottom left. The small frame
    // gets its close button at (0, 115), handle at (115, 0) and item at (57.5, 57.5).
    m_pCloseBtn->setPosition(0, size);
    m_pZoomBtn->setPosition(size, 0);
    m_pItem->setPosition(size / 2, size / 2);
    addChild(m_pItem);
    addChild(m_pCloseBtn);
    addChild(m_pZoomBtn);
    return true;
}

// ---- the frame ----

void FillMaterialModel::updateTipsFrameStatus(float)
{
    m_pCloseBtn->setVisible(false);
    m_pZoomBtn->setVisible(false);
    // If the transparent picture is missing, the frame texture stays and just the two buttons
    // disappear.
    if (AssetCheck::exists(m_sTransparentPath)) setTexture(m_sTransparentPath);
    m_bTipsFrameVisible = false;
}

void FillMaterialModel::_showFrame()
{
    m_pCloseBtn->setVisible(true);
    m_pZoomBtn->setVisible(true);
    setTexture(m_sFramePath);
}

void FillMaterialModel::updateTipsFrameStatusToVisibal()
{
    _showFrame();
    m_bTipsFrameVisible = true;
}

void FillMaterialModel::_hideLater()
{
    scheduleOnce([this](float dt) { updateTipsFrameStatus(dt); }, kHideDelay, kHideKey);
}

// ---- touches ----

bool FillMaterialModel::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!m_bEnable) return false;
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    const engine::Size size = getContentSize();
    // With the frame shown, the touch area reaches 27 points past each side, since the buttons
    // stick out at the corners: -27 to 337 for a 310 frame. With it hidden, just the item reacts.
    const engine::Rect area = m_bTipsFrameVisible
                                  ? engine::Rect(-kTouchMargin, -kTouchMargin, size.width + 2 * kTouchMargin,
                                                 size.height + 2 * kTouchMargin)
                                  : m_pItem->getBoundingBox();
    if (!area.containsPoint(point)) return false;
    // Stops a pending hide, so the frame can't vanish under the finger.
    unschedule(kHideKey);
    // Flipping the flag prepares for a plain tap. A tap on a shown frame leaves it drawn for now
    // and onTouchEnded() hides it at once; a tap on a hidden one shows it and hides it after the
    // delay.
    m_bTipsFrameVisible = !m_bTipsFrameVisible;
    if (m_bTipsFrameVisible) _showFrame();
    // Lifts the sticker above its siblings while it is held; onTouchEnded() subtracts the same
    // amount.
    if (getParent()) getParent()->reorderChild(this, getLocalZOrder() + kRaise);
    // On the handle the mode stays 0, and the first movement turns it into 2.
    if (!m_pZoomBtn->getBoundingBox().containsPoint(point)) m_nTouchMode = 1;
    m_fStartRotation = getRotation();
    return true;
}

void FillMaterialModel::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    // A drag overrides the flip made at the start, so the frame stays until the delayed hide.
    m_bTipsFrameVisible = true;
    if (m_nTouchMode == 0) m_nTouchMode = 2;
    if (m_nTouchMode == 1) {
        const engine::Vec2 moved = getPosition() + touch->getDelta();
        // An all-zero rectangle means no limit. Otherwise a step that would leave the rectangle is
        // dropped whole, not shortened to its edge.
        if (m_moveLimitRect.size.width == 0 && m_moveLimitRect.size.height == 0 && m_moveLimitRect.origin.isZero())
            setPosition(moved);
        else if (m_moveLimitRect.containsPoint(moved))
            setPosition(moved);
        return;
    }
    const engine::Vec2 position = getPosition();
    const engine::Vec2 location = touch->getLocation();
    engine::log(" po %f, po%f, ", double(location.x), double(location.y));
    engine::log(" getPositionX %f, getPositionY%f, ", double(position.x), double(position.y));
    const float distance = location.distance(position);
    engine::log("distance %f", double(distance));
    // The divisor is half the frame's diagonal, the distance from the centre to the handle at
    // scale 1. For 310 it is about 219.2, so a finger 263 points away gives a ratio of about 1.2.
    // This relies on the position being the frame's centre.
    const float ratio = distance / std::sqrt(float(m_nFrameSize) * float(m_nFrameSize) * 0.5f);
    float scale = ratio;
    if (ratio < kMinRatio) {
        scale = kSmallestScale;
    } else if (ratio >= kMaxRatio) {
        scale = kLargestScale;
    } else {
        // The turn is measured from the touch's start point and applied to the rotation saved
        // then, so errors don't add up over many moves. Beyond the ratio limits the last rotation
        // stays.
        const float turned = (touch->getStartLocation() - position).getAngle(location - position);
        setRotation(m_fStartRotation - turned * kDegreesPerRadian);
    }
    setScale(scale);
    engine::log("m_ScaleB %f", double(ratio));
    engine::log("m_ScaleA %f", double(scale));
    // The buttons inherit the sticker's scale; the inverse keeps their size on screen constant.
    m_pCloseBtn->setScale(1 / scale);
    m_pZoomBtn->setScale(1 / scale);
}

void FillMaterialModel::onTouchEnded(engine::Touch*, engine::Event*)
{
    if (m_bTipsFrameVisible) _hideLater();
    else updateTipsFrameStatus(0);
    m_nTouchMode = 0;
    if (getParent()) getParent()->reorderChild(this, getLocalZOrder() - kRaise);
}

void FillMaterialModel::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }

// ---- stage and drawing ----

void FillMaterialModel::onEnter()
{
    Sprite::onEnter();
    // A newly placed sticker shows its frame briefly, unless m_bIsHidden hides it at once below.
    _hideLater();
    // The flag starts as true and is set again on exit, so without this reset visit() would hide
    // the frame at every pass.
    m_bShotScreen = false;
    if (m_bIsHidden) updateTipsFrameStatus(0);
}

void FillMaterialModel::onExit()
{
    m_bShotScreen = true;
    Sprite::onExit();
}

void FillMaterialModel::onExitTransitionDidStart()
{
    m_bShotScreen = true;
    Sprite::onExitTransitionDidStart();
}

void FillMaterialModel::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                              std::uint32_t parentFlags)
{
    if (m_bShotScreen) updateTipsFrameStatus(0);
    Sprite::visit(renderer, parentTransform, parentFlags);
}

// ---- the rest ----

void FillMaterialModel::removeTouch() { getEventDispatcher()->removeEventListenersForTarget(this, false); }

void FillMaterialModel::enableTouch()
{
    // A clone is registered because a listener object can be registered just once. Call this after
    // removeTouch(), since each call adds another listener.
    if (m_pTouchListener)
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pTouchListener->clone(), this);
}

void FillMaterialModel::removeCloseBtn()
{
    // The button is made invisible and disabled but kept as a child, because the frame and zoom
    // code still uses its pointer.
    m_pCloseBtn->setOpacity(0);
    m_pCloseBtn->setEnabled(false);
}

void FillMaterialModel::changeItemTexture(const std::string& path)
{
    // The new name is stored even when the file is missing; the old picture then stays.
    m_sResourceName = path;
    if (AssetCheck::exists(path)) m_pItem->setTexture(path);
}

void FillMaterialModel::deleteSelf(engine::Ref*, engine::ui::Control::EventType)
{
    // The callback runs while the sticker still has its parent. Removal comes last because it may
    // destroy this object.
    if (m_deleteCallback) m_deleteCallback();
    removeFromParent();
}

void FillMaterialModel::onReciveNotify(engine::Ref* object)
{
    auto* text = dynamic_cast<RefText*>(object);
    if (!text) return;
    // Other texts, and objects that are not a RefText, leave the flag as it was.
    if (text->getText() == "Yes") m_bShotScreen = false;
    else if (text->getText() == "No") m_bShotScreen = true;
}
