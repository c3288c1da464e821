/*
 * Lets a layout follow one touch, whether it lands on the layout itself or reaches it from a child
 * widget through interceptTouchEvent. Both ways lead to the same press, move and release logic.
 * While _followed is passing on a child's touch, Layout's own touch handling is skipped.
 */
#include "engine/ui/TouchFollowingLayout.h"

#include "engine/base/RefPtr.h"

namespace engine::ui {

bool TouchFollowingLayout::onTouchBegan(Touch* touch, Event* event)
{
    if (_followed.isPassingOn()) {
        if (!_followed.begin(touch)) return false;
        handlePressLogic(touch);
        return true;
    }
    bool claimed = Layout::onTouchBegan(touch, event);
    if (claimed && _followed.begin(touch)) handlePressLogic(touch);
    return claimed;
}

void TouchFollowingLayout::onTouchMoved(Touch* touch, Event* event)
{
    if (!_followed.isPassingOn()) Layout::onTouchMoved(touch, event);
    if (_followed.move(touch, followsHorizontally(), followsVertically())) handleMoveLogic(touch);
}

void TouchFollowingLayout::onTouchEnded(Touch* touch, Event* event)
{
    if (!_followed.isPassingOn()) Layout::onTouchEnded(touch, event);
    if (!_followed.is(touch)) return;
    // The release logic may drop the last reference to the layout, and _followed is still needed
    // after it.
    RefPtr<TouchFollowingLayout> self(this);
    handleReleaseLogic(touch);
    _followed.end();
}

void TouchFollowingLayout::onTouchCancelled(Touch* touch, Event* event)
{
    if (!_followed.isPassingOn()) Layout::onTouchCancelled(touch, event);
    if (!_followed.is(touch)) return;
    RefPtr<TouchFollowingLayout> self(this);
    handleReleaseLogic(touch);
    _followed.end();
}

void TouchFollowingLayout::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    if (!isTouchEnabled() || !isEnabled()) {
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    _followed.passOn(this, event, sender, touch);
}

void TouchFollowingLayout::setTouchEnabled(bool enabled)
{
    Layout::setTouchEnabled(enabled);
    // Following stops here without the release logic, so subclasses get no handleReleaseLogic call
    // for this touch.
    if (!enabled) _followed.end();
}

void TouchFollowingLayout::onExit()
{
    _followed.end();
    Layout::onExit();
}

} // namespace engine::ui
