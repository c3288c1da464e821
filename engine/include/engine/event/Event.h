#pragma once

namespace engine {

class Node;

// Base of everything the event dispatcher delivers. Events live on the stack of whoever dispatches them.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Type getType() const { return _type; }

    // Stops the event: no further listener receives it in the current dispatch.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

    // The node of the scene-graph listener being called, null for fixed-priority listeners.
    Node* getCurrentTarget() const { return _currentTarget; }

private:
    friend class EventDispatcher;

    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

} // namespace engine
