/*
 * Supplies two touch listeners, one with handlers for single touches and one with handlers for
 * groups, each able to clone its handlers and enabled state.
 */
#include "engine/event/EventListenerTouch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createWithInit<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::checkAvailable() const
{
    // Only the began handler counts: with just onTouchMoved set, this listener is unavailable.
    return static_cast<bool>(onTouchBegan);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const
{
    EventListenerTouchOneByOne* copy = create();
    if (!copy) return nullptr;
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // Neither this flag nor the handlers pass through create, so a new member must be added here
    // or clones lose it.
    copy->_swallowTouches = _swallowTouches;
    copy->setEnabled(isEnabled());
    return copy;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create()
{
    return createWithInit<EventListenerTouchAllAtOnce>();
}

bool EventListenerTouchAllAtOnce::checkAvailable() const
{
    // Unlike the one-by-one listener, a single handler of any phase suffices.
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const
{
    EventListenerTouchAllAtOnce* copy = create();
    if (!copy) return nullptr;
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
