#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Thread-safe queue of work for the main thread; the director runs it once per frame.
class MainThreadQueue {
public:
    static MainThreadQueue* getInstance();

    void post(std::function<void()> task);
    // Runs the tasks queued before this call; tasks posted while running wait for the next call.
    void runPending();
    std::size_t pendingCount() const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
};

} // namespace engine
