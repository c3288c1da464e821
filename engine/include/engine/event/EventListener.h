#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of the listeners registered with an EventDispatcher. A listener is registered with at most one
// dispatcher at a time, either with a node (scene-graph priority) or with a fixed priority.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }

    // A disabled listener receives nothing; it stays registered.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Paused: the listener's node is off stage or paused (scene-graph listeners only).
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }
    // The node of a scene-graph listener, null otherwise.
    Node* getAssociatedNode() const { return _node; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }

    // True when enough callbacks are set for the listener to be registered.
    virtual bool checkAvailable() const = 0;
    // An unregistered copy with the same callbacks and settings (autoreleased).
    virtual EventListener* clone() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

} // namespace engine
