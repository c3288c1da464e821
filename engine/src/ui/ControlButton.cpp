/*
 * Lays out a centred label over a background and enlarges both while the button is pressed.
 * Changes to preferred size or zoom go through needsLayout(), which works out the whole layout
 * again from the fields.
 */
#include "engine/ui/ControlButton.h"

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/base/Log.h"

namespace engine::ui {

namespace {
constexpr float kMarginH = 24.0f;
constexpr float kMarginV = 12.0f;
constexpr float kZoom = 1.1f;
} // namespace

ControlButton* ControlButton::create(Label* label, Scale9Sprite* background)
{
    return createWithInit<ControlButton>(label, background);
}

ControlButton* ControlButton::create(Scale9Sprite* background)
{
    return createWithInit<ControlButton>(static_cast<Label*>(nullptr), background);
}

bool ControlButton::init(Label* label, Scale9Sprite* background)
{
    if (!Control::init()) return false;
    // Both nodes are checked before either is added, so a refusal leaves them untouched.
    if ((label && label->getParent()) || (background && background->getParent())) {
        log("ControlButton: the label or the background already has a parent");
        return false;
    }
    _background = background;
    _titleLabel = label;
    if (_background) addProtectedChild(_background, -2);
    if (_titleLabel) addProtectedChild(_titleLabel, -1);
    needsLayout();
    return true;
}

std::string ControlButton::getDescription() const { return "ControlButton tag = " + std::to_string(_tag); }

void ControlButton::setPreferredSize(const Size& size)
{
    _preferredSize = size;
    needsLayout();
}

void ControlButton::setZoomOnTouchDown(bool zoom)
{
    _zoomOnTouchDown = zoom;
    needsLayout();
}

void ControlButton::needsLayout()
{
    Size size = _preferredSize;
    // A preferred size counts only if both sides are positive; otherwise the label plus margins
    // decides: a 100 by 20 label gives 148 by 44, and no label gives 48 by 24.
    if (size.width <= 0.0f || size.height <= 0.0f) {
        const Size label = _titleLabel ? _titleLabel->getContentSize() : Size::ZERO;
        size = Size(label.width + 2 * kMarginH, label.height + 2 * kMarginV);
    }
    if (!getContentSize().equals(size)) setContentSize(size);
    // The zoom goes to the two children; the button's own content size stays unzoomed.
    const float zoom = _zoomOnTouchDown && _enabled && _highlighted ? kZoom : 1.0f;
    const Vec2 centre(size.width / 2, size.height / 2);
    if (_background) {
        _background->setPreferredSize(size);
        _background->setPosition(centre);
        _background->setScale(zoom);
    }
    if (_titleLabel) {
        _titleLabel->setPosition(centre);
        _titleLabel->setScale(zoom);
    }
}

} // namespace engine::ui
