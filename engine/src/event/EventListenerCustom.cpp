/*
 * Binds one callback to an event name, and counts as available only while that callback is
 * non-empty.
 */
#include "engine/event/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback)
{
    return createWithInit<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, Callback callback)
{
    _eventName = eventName;
    _callback = std::move(callback);
    return true;
}

bool EventListenerCustom::checkAvailable() const
{
    return static_cast<bool>(_callback);
}

EventListenerCustom* EventListenerCustom::clone() const
{
    EventListenerCustom* copy = create(_eventName, _callback);
    // The enabled flag is no argument of create, so it has to be carried over separately.
    if (copy) copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
