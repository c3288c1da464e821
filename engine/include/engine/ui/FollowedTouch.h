#pragma once

#include "engine/base/RefPtr.h"
#include "engine/event/Touch.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// The one touch a scrolling widget (scroll view, page view) follows: one of its own, or one that a descendant
// widget passed on. The touch counts as moved once the finger is more than kTakeOverDistance design points
// from where it went down, measured along the axes the widget scrolls; a passed-on touch is then taken from
// the widget that holds it (its press ends and the touch ends CANCELED for it).
//
// Passed-on phases run through the widget's own virtual onTouch... handlers (with a null event), so a
// subclass sees every touch the widget follows; isPassingOn() tells the handlers which kind they run for.
class FollowedTouch {
public:
    static constexpr float kTakeOverDistance = 10.0f;

    // Runs `widget`'s handler of the phase for a touch that descendant `sender` holds.
    void passOn(Widget* widget, Widget::TouchEventType event, Widget* sender, Touch* touch);
    // True while passOn runs a handler.
    bool isPassingOn() const { return _passingOnSender != nullptr; }

    // Starts following `touch` (passed on while passOn runs, else the widget's own) unless one is followed.
    bool begin(Touch* touch);
    bool isActive() const { return _touch != nullptr; }
    bool is(const Touch* touch) const { return touch && touch == _touch.get(); }
    bool isMoved() const { return _moved; }
    // Updates the moved state for the touch's new location; true when the widget follows this move (its own
    // touch, or a passed-on one that has been taken over).
    bool move(const Touch* touch, bool horizontal, bool vertical);
    void end();

private:
    RefPtr<Touch> _touch;
    RefPtr<Widget> _sender;
    bool _moved = false;
    Widget* _passingOnSender = nullptr;
};

} // namespace engine::ui
