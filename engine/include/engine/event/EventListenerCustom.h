/*
 * Ties one event name to one callback, both set through init, for a dispatcher that files
 * listeners by type and name.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/event/EventCustom.h"
#include "engine/event/EventListener.h"

namespace engine {

// Receives the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return _eventName; }

    // Needs a callback.
    bool checkAvailable() const override;
    EventListenerCustom* clone() const override;

    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    bool init(const std::string& eventName, Callback callback);

private:
    // _callback has no public accessor, so the dispatcher needs this friendship to reach it
    // directly.
    friend class EventDispatcher;

    std::string _eventName;
    Callback _callback;
};

} // namespace engine
