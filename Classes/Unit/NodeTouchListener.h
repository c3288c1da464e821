#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouch.h"

namespace engine {
class Event;
class Node;
class Touch;
} // namespace engine

// A one-by-one touch listener at its owner's place in the scene graph that does not swallow; it leaves the
// dispatcher on stop() and when its holder (a member of the owner) goes.
class NodeTouchListener {
public:
    using Began = std::function<bool(engine::Touch*, engine::Event*)>;
    using Other = std::function<void(engine::Touch*, engine::Event*)>;
    // Any of them may be empty.
    struct Handlers {
        Began began = nullptr;
        Other moved = nullptr;
        Other ended = nullptr;
        Other cancelled = nullptr;
    };

    NodeTouchListener() = default;
    NodeTouchListener(const NodeTouchListener&) = delete;
    NodeTouchListener& operator=(const NodeTouchListener&) = delete;
    ~NodeTouchListener() { stop(); }

    // Replaces any listener this one holds.
    void listen(engine::Node* owner, Handlers handlers);
    void stop();

private:
    engine::Node* m_pOwner = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_pListener;
};
