/*
 * Runs several actions side by side on one target, with the longest duration as its own. update
 * turns the shared progress into time and gives each child progress on its own scale. A flag per
 * child records whether it is still running, so each is stopped once, either on reaching its end
 * or in stop.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::createUntilNull(std::vector<FiniteTimeAction*> actions)
{
    // Everything from the first null onwards is dropped; a list without a null stays whole.
    actions.erase(std::find(actions.begin(), actions.end(), nullptr), actions.end());
    return createWithInit<Spawn>(actions);
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) { return create(actions.data()); }

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> present;
    for (FiniteTimeAction* action : actions) {
        if (action) present.push_back(action);
        else log("Spawn: a null action is skipped");
    }
    return createWithInit<Spawn>(present);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    _actions.clear();
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        _actions.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    // One flag per action, at the same index as in _actions; startWithTarget sets them.
    _running.assign(_actions.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        _actions[i]->startWithTarget(target);
        _running[i] = true;
    }
}

void Spawn::update(float t)
{
    const float time = t * _duration;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (!_running[i]) continue;
        FiniteTimeAction* action = _actions[i];
        const float duration = action->getDuration();
        const bool reached = time >= duration - kActionTimeTolerance;
        // With children of 1 and 4 seconds, t = 0.125 is time 0.5, so the short one gets 0.5. It
        // reaches its end at t = 0.25 and is skipped from then on.
        if (duration <= kActionTimeTolerance || duration < _duration) {
            // Instant or shorter than the spawn: runs to its end once and holds it.
            if (reached) {
                // The flag is cleared first, so a stop() of the spawn made from within these calls
                // does not stop the child again.
                _running[i] = false;
                action->update(1.0f);
                action->stop();
            } else if (duration > kActionTimeTolerance) {
                action->update(time / duration);
            }
        } else {
            // A child as long as the spawn takes t unscaled, which lets an easing's overshoot
            // through. Within the tolerance of the end, t is rounded up to exactly 1.
            action->update(reached && t <= 1.0f ? 1.0f : t);
        }
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_running[i]) {
            _running[i] = false;
            _actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return createWithInit<Spawn>(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : _actions) reversed.push_back(action->reverse());
    return create(reversed);
}

} // namespace engine
