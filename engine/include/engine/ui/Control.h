#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A widget that reports control events to the callbacks registered for them. The events come from the
// widget's press: TOUCH_DOWN when it begins; DRAG_INSIDE / DRAG_OUTSIDE for each move (DRAG_ENTER /
// DRAG_EXIT when the finger crosses the edge); at the end TOUCH_UP_INSIDE (released inside), TOUCH_UP_OUTSIDE
// (released outside, or the press was lost) or TOUCH_CANCEL (the system cancelled the touch).
class Control : public Widget {
public:
    enum class EventType : std::uint32_t {
        TOUCH_DOWN = 1u << 0,
        DRAG_INSIDE = 1u << 1,
        DRAG_OUTSIDE = 1u << 2,
        DRAG_ENTER = 1u << 3,
        DRAG_EXIT = 1u << 4,
        TOUCH_UP_INSIDE = 1u << 5,
        TOUCH_UP_OUTSIDE = 1u << 6,
        TOUCH_CANCEL = 1u << 7,
        VALUE_CHANGED = 1u << 8,
    };
    using Callback = std::function<void(Ref* sender, EventType event)>;

    static Control* create();
    bool init() override;

    // `callback` hears each of the events in the mask (EventType values joined with |), in the order the
    // callbacks were added.
    void addTargetWithActionForControlEvents(const Callback& callback, EventType events);
    // Reports the events of the mask to their callbacks.
    void sendActionsForControlEvents(EventType events);

    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    Control() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    void pushDownEvent() override;
    void moveEvent() override;
    void releaseUpEvent() override;
    void cancelUpEvent() override;

private:
    struct Target {
        Callback callback;
        std::uint32_t events;
    };
    std::vector<Target> _targets;
    bool _inside = false;
    bool _systemCancel = false;
};

constexpr Control::EventType operator|(Control::EventType a, Control::EventType b)
{
    return static_cast<Control::EventType>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

} // namespace engine::ui
