#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications to observers. Observers are not retained: a target removes its observers before it
// goes away. Main thread only.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref*)>;

    static NotificationCenter* getInstance();

    // Observes `name` for `target`. With a sender, only posts of that object or of none reach it. A target
    // observes a name at most once: a second add for the same pair is ignored.
    void addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Removes every observer of the target; returns how many there were.
    int removeAllObservers(Ref* target);
    // Calls the observers of `name` in the order they were added, with `object` (or, when it is null, the
    // observer's sender). Observers added while posting first hear the next post; removed ones hear no more.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        Ref* target;
        Callback callback;
        std::string name;
        Ref* sender;
        bool removed = false;
    };
    void remove(const std::function<bool(const Observer&)>& match, int* count);

    std::vector<std::shared_ptr<Observer>> _observers;
};

} // namespace engine
