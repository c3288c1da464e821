/*
 * Collects tasks posted from different threads and runs them, in posting order, on the thread that
 * calls runPending().
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

MainThreadQueue* MainThreadQueue::getInstance()
{
    static MainThreadQueue queue;
    return &queue;
}

void MainThreadQueue::post(std::function<void()> task)
{
    // Calling an empty std::function would throw, so it is dropped here.
    if (!task) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
}

void MainThreadQueue::runPending()
{
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapping out the batch lets tasks run unlocked; whatever they post waits for the next
        // runPending().
        tasks.swap(_tasks);
    }
    for (auto& task : tasks) task();
}

std::size_t MainThreadQueue::pendingCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _tasks.size();
}

void MainThreadQueue::clear()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.clear();
}

} // namespace engine
