/*
 * Keeps separate handlers for key down and key up as public members, to be assigned after
 * create().
 */
#pragma once

#include <functional>

#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListener.h"

namespace engine {

// Key presses and releases.
class EventListenerKeyboard : public EventListener {
public:
    using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();

    // Either handler may stay empty, so test it before the call: invoking an empty std::function
    // throws.
    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;

    // Needs at least one callback.
    bool checkAvailable() const override;
    EventListenerKeyboard* clone() const override;

    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
    bool init() { return true; }
};

} // namespace engine
