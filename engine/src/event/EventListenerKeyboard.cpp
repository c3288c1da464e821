/*
 * Holds press and release handlers for keyboard events, either of which is enough to make the
 * listener available.
 */
#include "engine/event/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return createWithInit<EventListenerKeyboard>();
}

bool EventListenerKeyboard::checkAvailable() const
{
    return onKeyPressed || onKeyReleased;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const
{
    EventListenerKeyboard* copy = create();
    // A failed create yields null here, before any handler is copied.
    if (!copy) return nullptr;
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
