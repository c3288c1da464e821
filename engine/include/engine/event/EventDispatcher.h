#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Delivers touch, keyboard and custom events to listeners (full interface grows with the event module).
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Scene-graph listeners of a node that is not running are paused; the node's lifecycle drives these.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
};

} // namespace engine
