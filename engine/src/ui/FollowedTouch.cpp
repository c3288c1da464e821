/*
 * Follows one touch from begin() to end() and decides when the follower takes it over from the
 * sender. passOn() publishes the sender while the handler runs, begin() picks it up from there,
 * and move() cancels the sender's press once the touch has travelled far enough.
 */
#include "engine/ui/FollowedTouch.h"

#include <cmath>
#include <utility>

namespace engine::ui {

void FollowedTouch::passOn(Widget* widget, Widget::TouchEventType event, Widget* sender, Touch* touch)
{
    // Holds a reference, so a handler that drops the last other one cannot destroy the widget
    // mid-call.
    RefPtr<Widget> keep(widget);
    // The previous sender is put back afterwards, so a passOn() nested inside a handler leaves the
    // outer one's sender intact.
    Widget* outer = std::exchange(_passingOnSender, sender);
    switch (event) {
    case Widget::TouchEventType::BEGAN: widget->onTouchBegan(touch, nullptr); break;
    case Widget::TouchEventType::MOVED: widget->onTouchMoved(touch, nullptr); break;
    case Widget::TouchEventType::ENDED: widget->onTouchEnded(touch, nullptr); break;
    case Widget::TouchEventType::CANCELED: widget->onTouchCancelled(touch, nullptr); break;
    }
    _passingOnSender = outer;
}

bool FollowedTouch::begin(Touch* touch)
{
    if (isActive() || !touch) return false;
    _touch = touch;
    _sender = _passingOnSender;
    _moved = false;
    return true;
}

bool FollowedTouch::move(const Touch* touch, bool horizontal, bool vertical)
{
    if (!is(touch)) return false;
    if (!_moved) {
        Vec2 travel = touch->getLocation() - touch->getStartLocation();
        float distance = horizontal && vertical ? travel.length()
                         : horizontal           ? std::fabs(travel.x)
                         : vertical             ? std::fabs(travel.y)
                                                : 0.0f;
        if (distance > kTakeOverDistance) {
            _moved = true;
            if (_sender) _sender->cancelPress();
        }
    }
    // Without a sender there is nobody to take the touch from, so it counts as taken at once.
    return _moved || !_sender;
}

void FollowedTouch::end()
{
    _touch = nullptr;
    _sender = nullptr;
    _moved = false;
}

} // namespace engine::ui
