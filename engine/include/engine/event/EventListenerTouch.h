#pragma once

#include <functional>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/event/EventListener.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"

namespace engine {

// Touches one at a time. onTouchBegan claims a touch by returning true; only claimers receive the touch's
// moved, ended and cancelled phases. A swallowing listener's claim stops the touch for every later listener.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();

    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

    // Read at every phase, so it may be changed at any time, even while a touch is claimed.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    // Needs onTouchBegan.
    bool checkAvailable() const override;
    EventListenerTouchOneByOne* clone() const override;

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool init() { return true; }

private:
    friend class EventDispatcher;

    bool _swallowTouches = false;
    // Touches this listener claimed and that have not ended yet (retained).
    Vector<Touch*> _claimedTouches;
};

// All fingers of a phase together, after the one-by-one listeners; swallowed touches are left out.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();

    TouchesCallback onTouchesBegan;
    TouchesCallback onTouchesMoved;
    TouchesCallback onTouchesEnded;
    TouchesCallback onTouchesCancelled;

    // Needs at least one callback.
    bool checkAvailable() const override;
    EventListenerTouchAllAtOnce* clone() const override;

    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
    bool init() { return true; }
};

} // namespace engine
