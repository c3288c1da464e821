#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionManager;

// Per-frame update callbacks and timers, then the action manager, once per frame.
//
// Everything scheduled in frame N (before, during or after that frame's update) is first run by the update of
// frame N+1, like actions. The director calls beginFrame() first thing in every frame; an update() not preceded
// by beginFrame() (a scheduler driven by hand) starts its own frame, so what was scheduled before it runs in it.
//
// Targets are keys: a timer belongs to the object pointer it was scheduled with. Targets that are Refs are
// retained while their callback runs, so a callback may remove (and release) its own node. Unscheduling from
// inside a callback, including the running one, is safe.
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler() override;

    // The action manager stepped at the end of every update (retained).
    void setActionManager(ActionManager* actionManager);
    ActionManager* getActionManager() const { return _actionManager.get(); }

    void beginFrame();
    // Update callbacks by priority (lower first; equal in the order added), then timers in the order added,
    // then the action manager.
    void update(float dt);

    // ---- per-frame update: calls target->update(dt) every frame ----
    template <typename T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        scheduleUpdateCallback([target](float dt) { target->update(dt); }, target, refOf(target), priority, paused);
    }
    void unscheduleUpdate(const void* target);

    // ---- timers ----
    // Fires when the time accumulated since the previous firing reaches `interval` (every frame for 0), the
    // remainder carried over; the first firing comes after `delay` when it is positive, otherwise after the
    // first interval. It fires repeat + 1 times (kRepeatForever: until unscheduled). The callback receives the
    // time accumulated since its previous firing. Scheduling a key (or selector) again for the same target
    // replaces the timer and starts it over.
    template <typename T>
    void schedule(const Callback& callback, T* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key)
    {
        scheduleTimer(callback, nullptr, target, refOf(target), interval, repeat, delay, paused, key);
    }
    template <typename T>
    void schedule(const Callback& callback, T* target, float interval, bool paused, const std::string& key)
    {
        schedule(callback, target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused)
    {
        schedule(selector, target, interval, kRepeatForever, 0.0f, paused);
    }

    void unschedule(const std::string& key, const void* target);
    void unschedule(SEL_SCHEDULE selector, const Ref* target);
    // Timers and the update callback of the target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    bool isScheduled(const std::string& key, const void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    bool isUpdateScheduled(const void* target) const;

    // Pauses / resumes the target's update callback and timers scheduled so far.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    // True when the target has something scheduled and it is paused.
    bool isTargetPaused(const void* target) const;

    // Runs the function on the main thread at the next frame (from any thread).
    void performFunctionInMainThread(std::function<void()> function);

private:
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;

    template <typename T>
    static Ref* refOf(T* target)
    {
        if constexpr (std::is_base_of_v<Ref, T>) return target;
        else return nullptr;
    }

    void scheduleUpdateCallback(Callback callback, const void* target, Ref* ref, int priority, bool paused);
    void scheduleTimer(const Callback& callback, SEL_SCHEDULE selector, const void* target, Ref* ref,
                       float interval, unsigned repeat, float delay, bool paused, const std::string& key);
    void insertUpdate(const EntryPtr& entry);
    EntryPtr findTimer(const void* target, const std::string* key, SEL_SCHEDULE selector) const;
    void remove(const EntryPtr& entry);
    void fireUpdate(const EntryPtr& entry, float dt);
    void advanceTimer(const EntryPtr& entry, float dt);
    void compact();

    std::vector<EntryPtr> _updates;        // sorted by priority, then order added
    std::vector<EntryPtr> _pendingUpdates; // scheduled while the update list is walked
    std::vector<EntryPtr> _timers;         // in the order added
    RefPtr<ActionManager> _actionManager;
    std::uint64_t _frame = 1;
    bool _frameBegun = false;
    bool _updating = false;
};

} // namespace engine
