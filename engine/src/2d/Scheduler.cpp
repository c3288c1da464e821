/*
 * Calls per-frame callbacks and interval timers for their targets, driven by update(dt). Update
 * callbacks run first in rising priority, then timers in the order they were added, then the
 * action manager. Entries are not erased while the two loops run: remove only flags them, new
 * update callbacks wait in _pendingUpdates, and update compacts and merges the lists afterwards.
 * Frame numbers, advanced by beginFrame or else by update, keep an entry from running in the frame
 * it was added in.
 */
#include "engine/2d/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {

namespace {
// Accumulated float frame times reach an interval that is a whole number of frames within this.
constexpr double kTimeTolerance = 1e-4;
} // namespace

// One scheduled callback, used for update callbacks and timers alike. target is an identity that
// lookups compare and nothing here dereferences; selector calls go through ref.
struct Scheduler::Entry {
    const void* target = nullptr;
    Ref* ref = nullptr;            // the target when it is a Ref; retained while its callback runs
    Callback callback;
    bool isUpdate = false;
    int priority = 0;              // update callbacks
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = kRepeatForever;
    // Time since the last firing. The tolerance lets a timer fire slightly early, which can leave
    // a small negative remainder here.
    double elapsed = 0.0;
    unsigned timesExecuted = 0;
    bool delayDone = false;
    bool paused = false;
    bool removed = false;
    std::uint64_t addedInFrame = 0;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

void Scheduler::setActionManager(ActionManager* actionManager) { _actionManager = actionManager; }

void Scheduler::beginFrame()
{
    // Belongs before update in the same frame. With _frame going from 7 to 8 here, an entry added
    // next is stamped 8, and update skips it until frame 9.
    ++_frame;
    _frameBegun = true;
}

void Scheduler::insertUpdate(const EntryPtr& entry)
{
    // upper_bound places the entry after those of equal priority, so these run in the order they
    // were inserted.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), entry->priority,
                               [](int priority, const EntryPtr& e) { return priority < e->priority; });
    _updates.insert(at, entry);
}

void Scheduler::scheduleUpdateCallback(Callback callback, const void* target, Ref* ref, int priority, bool paused)
{
    if (!target) return;
    auto same = [&](const EntryPtr& e) { return !e->removed && e->target == target; };
    for (const auto* list : {&_updates, &_pendingUpdates}) {
        auto it = std::find_if(list->begin(), list->end(), same);
        if (it == list->end()) continue;
        // With the same priority the existing entry stays, and the new callback and paused flag
        // are dropped. Otherwise the old entry is removed, which may compact the lists and
        // invalidate the iterator, hence the break right after it.
        if ((*it)->priority == priority) return;
        remove(*it);
        break;
    }
    auto entry = std::make_shared<Entry>();
    entry->target = target;
    entry->ref = ref;
    entry->callback = std::move(callback);
    entry->isUpdate = true;
    entry->priority = priority;
    entry->paused = paused;
    entry->addedInFrame = _frame;
    if (_updating) _pendingUpdates.push_back(entry);
    else insertUpdate(entry);
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (const auto* list : {&_updates, &_pendingUpdates})
        for (const EntryPtr& e : *list)
            if (!e->removed && e->target == target) { remove(e); return; }
}

Scheduler::EntryPtr Scheduler::findTimer(const void* target, const std::string* key, SEL_SCHEDULE selector) const
{
    for (const EntryPtr& e : _timers) {
        if (e->removed || e->target != target) continue;
        // Keyed timers and selector timers are separate sets: a key does not match a selector
        // timer.
        if (key ? e->key == *key && !e->selector : e->selector == selector) return e;
    }
    return nullptr;
}

void Scheduler::scheduleTimer(const Callback& callback, SEL_SCHEDULE selector, const void* target, Ref* ref,
                              float interval, unsigned repeat, float delay, bool paused, const std::string& key)
{
    if (!target || (!selector && !callback)) return;
    // Unlike an update callback of unchanged priority, a timer scheduled again is replaced, so its
    // elapsed time and count start over.
    if (EntryPtr old = findTimer(target, selector ? nullptr : &key, selector)) remove(old);
    auto entry = std::make_shared<Entry>();
    entry->target = target;
    entry->ref = ref;
    entry->callback = callback;
    entry->selector = selector;
    entry->key = selector ? std::string() : key;
    entry->interval = std::max(0.0f, interval);
    entry->delay = std::max(0.0f, delay);
    entry->repeat = repeat;
    entry->paused = paused;
    entry->addedInFrame = _frame;
    _timers.push_back(std::move(entry));
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay, bool paused)
{
    if (!selector) return;
    scheduleTimer(nullptr, selector, target, target, interval, repeat, delay, paused, std::string());
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    if (EntryPtr e = findTimer(target, &key, nullptr)) remove(e);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, const Ref* target)
{
    // In findTimer a null selector would match the target's keyed timers, since their own selector
    // is null.
    if (!selector) return;
    if (EntryPtr e = findTimer(target, nullptr, selector)) remove(e);
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    if (!target) return;
    bool updating = _updating;
    _updating = true; // one compaction at the end
    for (const auto* list : {&_updates, &_pendingUpdates, &_timers})
        for (const EntryPtr& e : *list)
            if (e->target == target) e->removed = true;
    _updating = updating;
    if (!_updating) compact();
}

void Scheduler::unscheduleAll()
{
    for (const auto* list : {&_updates, &_pendingUpdates, &_timers})
        for (const EntryPtr& e : *list) e->removed = true;
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(target, &key, nullptr) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const
{
    return selector && findTimer(target, nullptr, selector) != nullptr;
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    for (const auto* list : {&_updates, &_pendingUpdates})
        for (const EntryPtr& e : *list)
            if (!e->removed && e->target == target) return true;
    return false;
}

void Scheduler::pauseTarget(const void* target)
{
    for (auto* list : {&_updates, &_pendingUpdates, &_timers})
        for (const EntryPtr& e : *list)
            if (e->target == target) e->paused = true;
}

void Scheduler::resumeTarget(const void* target)
{
    for (auto* list : {&_updates, &_pendingUpdates, &_timers})
        for (const EntryPtr& e : *list)
            if (e->target == target) e->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const
{
    // The first live entry decides, update callbacks before timers; a target with no entries
    // counts as not paused.
    for (const auto* list : {&_updates, &_pendingUpdates, &_timers})
        for (const EntryPtr& e : *list)
            if (!e->removed && e->target == target) return e->paused;
    return false;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function)
{
    MainThreadQueue::getInstance()->post(std::move(function));
}

void Scheduler::remove(const EntryPtr& entry)
{
    entry->removed = true;
    // Erasing during update would shift the indexes its loops use, so the flag has to suffice
    // until they end.
    if (!_updating) compact();
}

void Scheduler::compact()
{
    auto dead = [](const EntryPtr& e) { return e->removed; };
    for (auto* list : {&_updates, &_pendingUpdates, &_timers})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
}

void Scheduler::fireUpdate(const EntryPtr& entry, float dt)
{
    // The callback may release the last other reference to its target; keep holds it until the
    // call returns.
    RefPtr<Ref> keep(entry->ref);
    entry->callback(dt);
}

void Scheduler::advanceTimer(const EntryPtr& entry, float dt)
{
    entry->elapsed += dt;
    // The delay, when there is one, replaces the interval for the first firing.
    const bool delaying = !entry->delayDone && entry->delay > 0.0;
    const double due = delaying ? entry->delay : entry->interval;
    if (entry->elapsed + kTimeTolerance < due) return;

    const float accumulated = static_cast<float>(std::max(0.0, entry->elapsed));
    if (!delaying && entry->interval == 0.0) {
        entry->elapsed = 0.0;
    } else {
        // With interval 0.1 and a first dt of 0.25 the timer fires once and is passed 0.25; 0.15
        // is left over, which fmod cuts to 0.05.
        entry->elapsed -= due;
        // Fire at most once per frame; an interval shorter than the frame does not build up a backlog.
        if (entry->interval > 0.0 && entry->elapsed >= entry->interval)
            entry->elapsed = std::fmod(entry->elapsed, entry->interval);
    }
    entry->delayDone = true;
    ++entry->timesExecuted;
    // repeat counts the firings after the first: with repeat 2 the third call is the last.
    const bool last = entry->repeat != kRepeatForever && entry->timesExecuted > entry->repeat;

    RefPtr<Ref> keep(entry->ref);
    if (entry->selector) (entry->ref->*(entry->selector))(accumulated);
    else entry->callback(accumulated);
    if (last) remove(entry);
}

void Scheduler::update(float dt)
{
    if (!_frameBegun) ++_frame;
    _frameBegun = false;
    const std::uint64_t frame = _frame;

    _updating = true;
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        EntryPtr entry = _updates[i];
        if (!entry->removed && !entry->paused && entry->addedInFrame < frame) fireUpdate(entry, dt);
    }
    // Timers added while this loop runs are appended and skipped by their frame.
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        // The copied pointer keeps the entry valid when a callback schedules a timer and _timers
        // reallocates.
        EntryPtr entry = _timers[i];
        if (!entry->removed && !entry->paused && entry->addedInFrame < frame) advanceTimer(entry, dt);
    }
    _updating = false;
    // Compacting first drops pending callbacks that were unscheduled before they ever ran, so they
    // are not merged.
    compact();
    for (EntryPtr& entry : _pendingUpdates) insertUpdate(entry);
    _pendingUpdates.clear();

    if (_actionManager) {
        // _updating is already false here, so actions that schedule or unschedule change the lists
        // at once.
        RefPtr<ActionManager> keep(_actionManager);
        keep->update(dt);
    }
}

} // namespace engine
