/*
 * Turns the touch handling of Widget into control events and passes them to registered callbacks.
 * The touch methods run the Widget version first and then send the matching event, holding a
 * reference to the control because a callback may release it.
 */
#include "engine/ui/Control.h"

namespace engine::ui {

Control* Control::create() { return createWithInit<Control>(); }

bool Control::init()
{
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Control::addTargetWithActionForControlEvents(const Callback& callback, EventType events)
{
    if (callback) _targets.push_back(Target{callback, static_cast<std::uint32_t>(events)});
}

void Control::sendActionsForControlEvents(EventType events)
{
    RefPtr<Control> self(this);
    const auto mask = static_cast<std::uint32_t>(events);
    // Goes through the set bits from low to high, so a combined mask calls a target once per
    // matching bit. The test for zero ends the loop after the top bit is shifted out.
    for (std::uint32_t bit = 1; bit != 0 && bit <= mask; bit <<= 1) {
        if (!(mask & bit)) continue;
        // A callback may add callbacks; they hear the next event.
        const std::vector<Target> targets = _targets;
        for (const Target& target : targets) {
            if (target.events & bit) target.callback(this, static_cast<EventType>(bit));
        }
    }
}

void Control::onTouchCancelled(Touch* touch, Event* event)
{
    // Lets cancelUpEvent() tell a cancelled touch from one lifted outside; it is set only while
    // the Widget call runs.
    _systemCancel = true;
    Widget::onTouchCancelled(touch, event);
    _systemCancel = false;
}

void Control::pushDownEvent()
{
    RefPtr<Control> self(this);
    Widget::pushDownEvent();
    _inside = true;
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
}

void Control::moveEvent()
{
    RefPtr<Control> self(this);
    Widget::moveEvent();
    const bool inside = isHighlighted();
    if (inside != _inside) {
        _inside = inside;
        sendActionsForControlEvents(inside ? EventType::DRAG_ENTER : EventType::DRAG_EXIT);
    }
    sendActionsForControlEvents(inside ? EventType::DRAG_INSIDE : EventType::DRAG_OUTSIDE);
}

void Control::releaseUpEvent()
{
    RefPtr<Control> self(this);
    Widget::releaseUpEvent();
    sendActionsForControlEvents(EventType::TOUCH_UP_INSIDE);
}

void Control::cancelUpEvent()
{
    RefPtr<Control> self(this);
    Widget::cancelUpEvent();
    sendActionsForControlEvents(_systemCancel ? EventType::TOUCH_CANCEL : EventType::TOUCH_UP_OUTSIDE);
}

} // namespace engine::ui
