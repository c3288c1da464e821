/*
 * Pairs one phase code with the fingers it applies to; setters can replace both, so one event
 * object can carry different touch lists.
 */
#pragma once

#include <vector>

#include "engine/event/Event.h"

namespace engine {

class Touch;

// A touch phase for one or more fingers.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}
    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _code(code), _touches(std::move(touches)) {}

    EventCode getEventCode() const { return _code; }
    void setEventCode(EventCode code) { _code = code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(std::vector<Touch*> touches) { _touches = std::move(touches); }

private:
    EventCode _code = EventCode::BEGAN;
    // Raw pointers, not retained here: whoever fills the list keeps each Touch alive while the
    // event is in use.
    std::vector<Touch*> _touches;
};

} // namespace engine
