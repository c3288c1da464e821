#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventListener.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

// Delivers touch, keyboard and custom events to registered listeners, which it retains.
//
// Order for one event: fixed negative priorities (ascending), then scene-graph listeners front-most first
// (reverse draw order over the whole scene, listeners of one node in the order added), then fixed positive
// priorities (ascending; equal priorities in the order added). For touches, one-by-one listeners get each
// touch before all-at-once listeners get the touches nobody swallowed.
//
// Scene-graph listeners of a node that is not running or is paused receive nothing. Listeners added during a
// dispatch first receive the next event; a listener removed during a dispatch receives nothing more. The
// listener and its node are retained while their handler runs.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Registers the listener with the node; it is removed when the node is cleaned up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners and refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();

    // Scene-graph listeners of a node that is not running are paused; the node's lifecycle drives these.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // Changes the priority of a fixed-priority listener (0 refused; scene-graph listeners are left alone).
    void setPriority(EventListener* listener, int fixedPriority);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // While disabled nothing is dispatched (the director disables it during scene transitions).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

private:
    using ListenerKey = std::pair<EventListener::Type, std::string>;
    using ListenerRefs = std::vector<RefPtr<EventListener>>;
    struct ListenerList {
        ListenerRefs fixed;
        ListenerRefs sceneGraph;
        bool fixedSorted = true;
    };

    static ListenerKey keyOf(const EventListener* listener);
    static bool canRegister(EventListener* listener, const char* how);
    void detach(EventListener* listener);
    void detachAll(const std::function<bool(const ListenerKey&)>& match);
    void forTarget(Node* target, bool recursive, const std::function<void(Node*)>& action);

    // The listeners of a key in delivery order, for one dispatch.
    ListenerRefs ordered(const ListenerKey& key);
    static bool canReceive(const EventListener* listener);
    void dispatchTouchEvent(EventTouch* event);
    // Drops the claims of touches that ended or were cancelled, from every one-by-one listener.
    void forgetEndedTouches(EventTouch* event);
    // Calls `handler` for each listener that can receive, until the event is stopped.
    void deliver(const ListenerRefs& listeners, Event* event, const std::function<void(EventListener*)>& handler);

    std::map<ListenerKey, ListenerList> _listeners;
    std::unordered_map<Node*, std::vector<EventListener*>> _nodeListeners;
    bool _enabled = true;
};

} // namespace engine
