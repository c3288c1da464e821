#pragma once

#include "engine/ui/FollowedTouch.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

// A layout that follows one touch at a time, its own or one passed on by a child widget, and runs a press, a
// move and a release step for it: the touch handling the scroll and page views share. Subclasses override the
// steps; the handlers call them for own and passed-on touches alike (a passed-on touch comes with a null event).
class TouchFollowingLayout : public Layout {
public:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    void setTouchEnabled(bool enabled) override;
    void onExit() override;

    // The followed touch has moved past the take-over distance (until that touch ends).
    bool isTouchMoved() const { return _followed.isMoved(); }

protected:
    virtual void handlePressLogic(Touch*) {}
    virtual void handleMoveLogic(Touch*) {}
    virtual void handleReleaseLogic(Touch*) {}
    // The axes along which the followed touch is measured against the take-over distance.
    virtual bool followsHorizontally() const = 0;
    virtual bool followsVertically() const = 0;

    // The followed touch (own or passed on); subclasses read it to tell a tap from a drag.
    const FollowedTouch& followedTouch() const { return _followed; }

private:
    FollowedTouch _followed;
};

} // namespace engine::ui
