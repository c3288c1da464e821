/*
 * Delivers named notifications to registered observers, synchronously and in registration order.
 * Observers are shared pointers, so a post can work on its own list while callbacks change the
 * registered one.
 */
#include "engine/event/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance()
{
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender)
{
    // The sender is not compared: registering the same target and name again for another sender
    // does nothing, and the first callback stays.
    for (const auto& observer : _observers)
        if (observer->target == target && observer->name == name) return;
    _observers.push_back(std::make_shared<Observer>(Observer{target, std::move(callback), name, sender}));
}

void NotificationCenter::remove(const std::function<bool(const Observer&)>& match, int* count)
{
    auto kept = std::remove_if(_observers.begin(), _observers.end(), [&](const std::shared_ptr<Observer>& observer) {
        if (!match(*observer)) return false;
        // A post in progress may still hold this observer in its list; the flag makes it skip the
        // callback.
        observer->removed = true;
        if (count) ++*count;
        return true;
    });
    _observers.erase(kept, _observers.end());
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    remove([&](const Observer& observer) { return observer.target == target && observer.name == name; }, nullptr);
}

int NotificationCenter::removeAllObservers(Ref* target)
{
    int count = 0;
    remove([&](const Observer& observer) { return observer.target == target; }, &count);
    return count;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // Observers added by a callback are not in this list and first hear the next post.
    std::vector<std::shared_ptr<Observer>> receivers;
    // A null sender on the observer, or a null object in the post, matches anything.
    for (const auto& observer : _observers)
        if (observer->name == name && (!observer->sender || !object || observer->sender == object))
            receivers.push_back(observer);
    for (const auto& observer : receivers) {
        if (observer->removed || !observer->callback) continue;
        Callback callback = observer->callback;
        callback(object ? object : observer->sender);
    }
}

} // namespace engine
