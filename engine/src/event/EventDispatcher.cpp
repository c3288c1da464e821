/*
 * Registers event listeners and delivers touch, keyboard and custom events to them. _listeners
 * groups them by type and event name, each group split into fixed-priority and scene-graph lists,
 * while _nodeListeners finds the listeners of one node. dispatchEvent() asks ordered() for a
 * snapshot of the group and calls its members in turn, checking canReceive() before each one, so
 * handlers may add or remove listeners midway. Removal ends in detach(), which keeps both maps and
 * the registered flag in step.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_set>

#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/EventTouch.h"

namespace engine {

namespace {

const char* typeName(EventListener::Type type)
{
    switch (type) {
    case EventListener::Type::TOUCH_ONE_BY_ONE: return "touch one-by-one";
    case EventListener::Type::TOUCH_ALL_AT_ONCE: return "touch all-at-once";
    case EventListener::Type::KEYBOARD: return "keyboard";
    case EventListener::Type::CUSTOM: return "custom";
    }
    return "?";
}

// Draw order of the given nodes: the trees of their roots are walked as they are drawn (children with
// negative local z, then the node, then the other children) and each given node gets its rank. Separate
// trees (only when a detached tree was entered by hand) follow each other in the order their nodes come.
class DrawOrder {
public:
    explicit DrawOrder(const std::vector<Node*>& nodes) : _wanted(nodes.begin(), nodes.end())
    {
        std::vector<Node*> roots;
        for (Node* node : nodes) {
            Node* root = node;
            while (root->getParent()) root = root->getParent();
            // Nodes of one tree share a root, which is kept once so that the tree is walked once.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        for (Node* root : roots) walk(root);
    }

    // Rank in draw order, or -1 when the node was not reached.
    long rankOf(Node* node) const
    {
        auto it = _rank.find(node);
        return it == _rank.end() ? -1 : static_cast<long>(it->second);
    }

private:
    // Numbers nodes in drawing order. For a node P with children a at local z -1 and b at 0, the
    // ranks are a 0, P 1, b 2.
    void walk(Node* node)
    {
        // The loop below stops at the first child that is not negative, which is only right when
        // the children are sorted by local z.
        node->sortAllChildren();
        const Vector<Node*>& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i]);
        // Only wanted nodes are stored, but the counter advances for each node visited.
        if (_wanted.count(node)) _rank.emplace(node, _next);
        ++_next;
        for (; i < children.size(); ++i) walk(children[i]);
    }

    std::unordered_set<Node*> _wanted;
    std::unordered_map<Node*, std::size_t> _rank;
    std::size_t _next = 0;
};

// Calls a copy of `callback` (so a handler that reassigns its own callback stays valid while it runs),
// keeping the listener and its node alive meanwhile.
template <typename Callback, typename... Args>
auto invoke(EventListener* listener, const Callback& callback, Args&&... args)
{
    RefPtr<EventListener> keepListener(listener);
    RefPtr<Node> keepNode(listener->getAssociatedNode());
    Callback copy = callback;
    return copy(std::forward<Args>(args)...);
}

} // namespace

EventDispatcher::EventDispatcher() = default;

// Listeners that someone else still holds are marked unregistered, so they can be added to another
// dispatcher.
EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

// Custom listeners are grouped by event name. The other types use an empty name, which gives one
// group per type.
EventDispatcher::ListenerKey EventDispatcher::keyOf(const EventListener* listener)
{
    if (listener->getType() == EventListener::Type::CUSTOM)
        return {listener->getType(), static_cast<const EventListenerCustom*>(listener)->getEventName()};
    return {listener->getType(), std::string()};
}

// Logs the reason for a refusal; `how` is used only in that text. Refusing a registered listener
// keeps it from standing in two lists at once.
bool EventDispatcher::canRegister(EventListener* listener, const char* how)
{
    if (!listener) {
        logLevel(LogLevel::Warning, "EventDispatcher: cannot add a null listener (%s)", how);
        return false;
    }
    if (listener->_registered) {
        logLevel(LogLevel::Warning, "EventDispatcher: %s listener is already registered (%s)",
                 typeName(listener->getType()), how);
        return false;
    }
    if (!listener->checkAvailable()) {
        logLevel(LogLevel::Warning, "EventDispatcher: %s listener lacks its callbacks and is not added (%s)",
                 typeName(listener->getType()), how);
        return false;
    }
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!canRegister(listener, "scene graph")) return;
    if (!node) {
        logLevel(LogLevel::Warning, "EventDispatcher: scene-graph listener needs a node");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    // A listener on a node that is not running starts paused and needs
    // resumeEventListenersForTarget() before it can receive anything.
    listener->_paused = !node->isRunning();
    listener->_registered = true;
    _listeners[keyOf(listener)].sceneGraph.emplace_back(listener);
    // Second index by node, used by the ...ForTarget() methods; detach() must clear it along with
    // _listeners.
    _nodeListeners[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (!canRegister(listener, "fixed priority")) return;
    // The sign decides whether a listener runs before or after the scene-graph listeners, so 0 has
    // no place in the order.
    if (fixedPriority == 0) {
        logLevel(LogLevel::Warning, "EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = false;
    listener->_registered = true;
    ListenerList& list = _listeners[keyOf(listener)];
    list.fixed.emplace_back(listener);
    // Sorting waits until ordered() next needs this list, so adding many listeners costs one sort.
    list.fixedSorted = false;
}

// Returns the new listener, which the caller can later pass to removeEventListener(), or null when
// the callback is missing.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (!listener || !listener->checkAvailable()) {
        logLevel(LogLevel::Warning, "EventDispatcher: custom listener for '%s' has no callback", eventName.c_str());
        return nullptr;
    }
    // Priority 1 places it after the scene-graph listeners for the same event name.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Does nothing for a null or unregistered listener, so removing twice is harmless.
void EventDispatcher::detach(EventListener* listener)
{
    if (!listener || !listener->_registered) return;
    // The list may hold the last reference, and the listener is still used after being taken out
    // of it.
    RefPtr<EventListener> keep(listener);
    // A dispatch in progress may still have this listener in its snapshot; canReceive() sees the
    // cleared flag and skips it.
    listener->_registered = false;
    if (Node* node = listener->_node) {
        auto it = _nodeListeners.find(node);
        if (it != _nodeListeners.end()) {
            auto& own = it->second;
            own.erase(std::remove(own.begin(), own.end(), listener), own.end());
            // Dropping the empty entry keeps no key behind for a node that may soon be destroyed.
            if (own.empty()) _nodeListeners.erase(it);
        }
        listener->_node = nullptr;
    }
    // Claims end with the registration, so a listener that is added again gets no moves or ends
    // for touches it claimed before.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();

    auto it = _listeners.find(keyOf(listener));
    if (it == _listeners.end()) return;
    ListenerList& list = it->second;
    // Both lists are searched because the node that would tell them apart has already been
    // cleared.
    for (ListenerRefs* refs : {&list.fixed, &list.sceneGraph}) {
        auto found = std::find_if(refs->begin(), refs->end(), [&](const auto& ref) { return ref.get() == listener; });
        if (found != refs->end()) refs->erase(found);
    }
    if (list.fixed.empty() && list.sceneGraph.empty()) _listeners.erase(it);
}

void EventDispatcher::detachAll(const std::function<bool(const ListenerKey&)>& match)
{
    // Collected first, because detach() can erase entries of _listeners and would break the loop
    // above it. The references also keep the listeners alive until each one is detached.
    ListenerRefs doomed;
    for (auto& [key, list] : _listeners) {
        if (!match(key)) continue;
        doomed.insert(doomed.end(), list.fixed.begin(), list.fixed.end());
        doomed.insert(doomed.end(), list.sceneGraph.begin(), list.sceneGraph.end());
    }
    for (auto& listener : doomed) detach(listener.get());
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    detach(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type)
{
    detachAll([type](const ListenerKey& key) { return key.first == type; });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    const ListenerKey wanted{EventListener::Type::CUSTOM, eventName};
    detachAll([&wanted](const ListenerKey& key) { return key == wanted; });
}

void EventDispatcher::removeAllEventListeners()
{
    detachAll([](const ListenerKey&) { return true; });
}

// Visits the target first and then, if asked, its whole subtree. The action must not change the
// child lists, as they are being iterated.
void EventDispatcher::forTarget(Node* target, bool recursive, const std::function<void(Node*)>& action)
{
    if (!target) return;
    action(target);
    if (!recursive) return;
    for (Node* child : target->getChildren()) forTarget(child, true, action);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    forTarget(target, recursive, [this](Node* node) {
        auto it = _nodeListeners.find(node);
        if (it == _nodeListeners.end()) return;
        // Works on a copy, since detach() removes from this very vector and erases the map entry
        // once it is empty.
        ListenerRefs own(it->second.begin(), it->second.end());
        for (auto& listener : own) detach(listener.get());
    });
}

// Affects the listeners attached at this moment; one added later takes its paused state from
// whether its node is running.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    forTarget(target, recursive, [this](Node* node) {
        auto it = _nodeListeners.find(node);
        if (it != _nodeListeners.end())
            for (EventListener* listener : it->second) listener->_paused = true;
    });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    // Clears the flag even where the node is not running, but canReceive() still holds such a
    // listener back.
    forTarget(target, recursive, [this](Node* node) {
        auto it = _nodeListeners.find(node);
        if (it != _nodeListeners.end())
            for (EventListener* listener : it->second) listener->_paused = false;
    });
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority)
{
    // Scene-graph listeners are ignored, as their place follows from the node and not from a
    // number.
    if (!listener || !listener->_registered || listener->_node) return;
    if (fixedPriority == 0) {
        logLevel(LogLevel::Warning, "EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (listener->_fixedPriority == fixedPriority) return;
    listener->_fixedPriority = fixedPriority;
    // The listener stays where it is in the list; marking the list unsorted moves it at the next
    // dispatch.
    auto it = _listeners.find(keyOf(listener));
    if (it != _listeners.end()) it->second.fixedSorted = false;
}

// Builds the calling order: negative fixed priorities, then scene-graph listeners, then positive
// ones. With fixed -5 and 3 and one node listener the result is -5, node, 3. The returned list is
// separate from _listeners and holds references, so it stays usable while handlers change the
// registrations.
EventDispatcher::ListenerRefs EventDispatcher::ordered(const ListenerKey& key)
{
    ListenerRefs result;
    auto it = _listeners.find(key);
    if (it == _listeners.end()) return result;
    ListenerList& list = it->second;
    if (!list.fixedSorted) {
        // The stable sort leaves listeners of equal priority in their existing relative order.
        std::stable_sort(list.fixed.begin(), list.fixed.end(),
                         [](const auto& a, const auto& b) { return a->_fixedPriority < b->_fixedPriority; });
        list.fixedSorted = true;
    }

    // Scene-graph listeners of running nodes, front-most first: by global z, then draw order, both descending.
    struct Ranked {
        float globalZ;
        long rank;
        EventListener* listener;
    };
    std::vector<Ranked> ranked;
    if (!list.sceneGraph.empty()) {
        std::vector<Node*> nodes;
        for (const auto& listener : list.sceneGraph)
            if (listener->_node->isRunning()) nodes.push_back(listener->_node);
        // Built anew for each call, so changes in the tree or in z order take effect at the next
        // dispatch.
        DrawOrder order(nodes);
        for (const auto& listener : list.sceneGraph) {
            long rank = listener->_node->isRunning() ? order.rankOf(listener->_node) : -1;
            // A rank of -1 marks a node that is not running or was not reached; its listeners are
            // left out.
            if (rank >= 0) ranked.push_back({listener->_node->getGlobalZOrder(), rank, listener.get()});
        }
        // Global z outweighs draw order: of z 0 rank 7, z 0 rank 2 and z 1 rank 1, the last comes
        // first, followed by rank 7 and rank 2. Listeners on the same node tie and keep the order
        // in which they were added.
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
            return a.rank > b.rank;
        });
    }

    result.reserve(list.fixed.size() + ranked.size());
    // The list is sorted and 0 is refused at registration, so this point splits the negative
    // priorities from the positive ones.
    auto firstPositive = std::find_if(list.fixed.begin(), list.fixed.end(),
                                      [](const auto& listener) { return listener->_fixedPriority > 0; });
    result.insert(result.end(), list.fixed.begin(), firstPositive);
    for (const Ranked& entry : ranked) result.emplace_back(entry.listener);
    result.insert(result.end(), firstPositive, list.fixed.end());
    return result;
}

// Tested right before each call and not just when the snapshot is made, since an earlier handler
// may have removed, disabled or paused this listener or stopped its node.
bool EventDispatcher::canReceive(const EventListener* listener)
{
    return listener->_registered && listener->_enabled && !listener->_paused &&
           (!listener->_node || listener->_node->isRunning());
}

void EventDispatcher::dispatchEvent(Event* event)
{
    if (!_enabled || !event) return;
    switch (event->getType()) {
    case Event::Type::TOUCH:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        break;
    case Event::Type::KEYBOARD: {
        auto* keyEvent = static_cast<EventKeyboard*>(event);
        deliver(ordered({EventListener::Type::KEYBOARD, std::string()}), event, [&](EventListener* listener) {
            auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
            const auto& callback = keyEvent->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
            // A listener may have only one of the two callbacks; the event then passes on to the
            // next listener.
            if (callback) invoke(listener, callback, keyEvent->getKeyCode(), event);
        });
        break;
    }
    case Event::Type::CUSTOM: {
        auto* custom = static_cast<EventCustom*>(event);
        deliver(ordered({EventListener::Type::CUSTOM, custom->getEventName()}), event, [&](EventListener* listener) {
            invoke(listener, static_cast<EventListenerCustom*>(listener)->_callback, custom);
        });
        break;
    }
    }
    // The target is meaningful only during delivery, so the event does not keep a pointer to a
    // node that may go away.
    event->_currentTarget = nullptr;
}

// The event lives on this stack frame, so listeners must not keep the pointer. Delivery is
// finished when the call returns.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// Calls the handler for each listener still able to receive, until one of them stops the event.
void EventDispatcher::deliver(const ListenerRefs& listeners, Event* event,
                              const std::function<void(EventListener*)>& handler)
{
    for (const auto& listener : listeners) {
        if (!canReceive(listener.get())) continue;
        // Null for fixed-priority listeners, which have no node.
        event->_currentTarget = listener->_node;
        handler(listener.get());
        if (event->isStopped()) return;
    }
}

// Runs in two stages. Each touch is first offered on its own to the one-by-one listeners, which
// may claim and swallow it; what is left then goes to the all-at-once listeners as a group.
void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    using Code = EventTouch::EventCode;
    // Both orders are fixed before any handler runs, so a listener added by a handler does not get
    // this event.
    const ListenerRefs oneByOne = ordered({EventListener::Type::TOUCH_ONE_BY_ONE, std::string()});
    const ListenerRefs allAtOnce = ordered({EventListener::Type::TOUCH_ALL_AT_ONCE, std::string()});
    const Code code = event->getEventCode();
    // A copy, so the loop does not depend on what handlers do to the event.
    const std::vector<Touch*> touches = event->getTouches();
    std::vector<Touch*> unswallowed = touches;

    for (Touch* touch : touches) {
        for (const auto& ref : oneByOne) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(ref.get());
            if (!canReceive(listener)) continue;
            event->_currentTarget = listener->_node;
            bool claimed = false;
            // A claim is made only here, by an onTouchBegan that returns true. Later phases reach
            // just the listeners holding a claim on that touch.
            if (code == Code::BEGAN) {
                if (listener->onTouchBegan) claimed = invoke(listener, listener->onTouchBegan, touch, event);
                // The handler may have removed its own listener, and a claim stored after that
                // would outlive the registration.
                if (claimed && listener->_registered) listener->_claimedTouches.pushBack(touch);
            } else if (listener->_claimedTouches.contains(touch)) {
                claimed = true;
                const auto& callback = code == Code::MOVED   ? listener->onTouchMoved
                                       : code == Code::ENDED ? listener->onTouchEnded
                                                             : listener->onTouchCancelled;
                if (callback) invoke(listener, callback, touch, event);
                // A moved touch stays claimed; an ended or cancelled one is over, whether or not a
                // callback was set.
                if (code != Code::MOVED) listener->_claimedTouches.eraseObject(touch);
            }
            if (event->isStopped()) {
                // Listeners not reached yet may also hold claims on these touches, so they are
                // cleared before leaving early.
                forgetEndedTouches(event);
                return;
            }
            // A claim swallows when the flag is set after the handler, even if the handler removed the listener.
            if (claimed && listener->_swallowTouches) {
                // The swallowed touch skips the remaining one-by-one listeners and the second
                // stage. If A of A and B is swallowed, the all-at-once listeners receive only B.
                unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch), unswallowed.end());
                break;
            }
        }
    }
    forgetEndedTouches(event);
    // With each touch swallowed there is nothing to deliver, so all-at-once listeners are not
    // called with an empty list.
    if (unswallowed.empty()) return;

    deliver(allAtOnce, event, [&](EventListener* base) {
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        const auto& callback = code == Code::BEGAN   ? listener->onTouchesBegan
                               : code == Code::MOVED ? listener->onTouchesMoved
                               : code == Code::ENDED ? listener->onTouchesEnded
                                                     : listener->onTouchesCancelled;
        // One call per listener carries all remaining touches together.
        if (callback) invoke(listener, callback, unswallowed, event);
    });
}

// Drops finished touches from the claims of each registered one-by-one listener. This reaches
// listeners the main loop skipped, such as paused ones or those behind a swallowing listener,
// which would otherwise hold on to a touch that has ended. Began and moved events change nothing.
void EventDispatcher::forgetEndedTouches(EventTouch* event)
{
    const auto code = event->getEventCode();
    if (code != EventTouch::EventCode::ENDED && code != EventTouch::EventCode::CANCELLED) return;
    auto it = _listeners.find({EventListener::Type::TOUCH_ONE_BY_ONE, std::string()});
    if (it == _listeners.end()) return;
    for (ListenerRefs* refs : {&it->second.fixed, &it->second.sceneGraph})
        for (const auto& ref : *refs)
            for (Touch* touch : event->getTouches())
                static_cast<EventListenerTouchOneByOne*>(ref.get())->_claimedTouches.eraseObject(touch);
}

} // namespace engine
