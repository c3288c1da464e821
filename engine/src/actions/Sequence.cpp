/*
 * Plays its steps one after another by turning one progress value for the whole sequence into
 * progress for the current step. init stores each step's end time and startWithTarget starts the
 * first step. update then finishes each step it has reached, starts the next and carries leftover
 * time into it. The current index moves forward only, so a time that falls back never reopens a
 * finished step. stop closes whichever step is still running.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Steps shorter than the time tolerance count as instant: they run once, when reached.
bool hasLength(const FiniteTimeAction* action) { return action->getDuration() > kActionTimeTolerance; }
} // namespace

Sequence* Sequence::createUntilNull(std::vector<FiniteTimeAction*> actions)
{
    // With no null in the list, find returns end() and the erase removes nothing. For {a, null, b}
    // just a stays, whereas create would drop the null and keep both a and b.
    actions.erase(std::find(actions.begin(), actions.end(), nullptr), actions.end());
    return createWithInit<Sequence>(actions);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) { return create(actions.data()); }

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> present;
    for (FiniteTimeAction* action : actions) {
        if (action) present.push_back(action);
        else log("Sequence: a null step is skipped");
    }
    return createWithInit<Sequence>(present);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    _actions.clear();
    _ends.clear();
    float end = 0.0f;
    for (FiniteTimeAction* action : actions) {
        _actions.pushBack(action);
        // Each entry of _ends is a running total, so durations 1, 2 and 0.5 give 1, 3 and 3.5. A
        // step's start is the entry before its own.
        end += action->getDuration();
        _ends.push_back(end);
    }
    return initWithDuration(end);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentRunning = false;
    if (!_actions.empty()) {
        _actions[0]->startWithTarget(target);
        _currentRunning = true;
    }
}

void Sequence::update(float t)
{
    const float time = t * _duration;
    const std::size_t count = _actions.size();
    bool startedNow = false;
    while (_current < count) {
        FiniteTimeAction* action = _actions[_current];
        const bool last = _current + 1 == count;
        const bool timed = hasLength(action);
        const float start = _current ? _ends[_current - 1] : 0.0f;
        const bool reached = time >= _ends[_current] - kActionTimeTolerance;

        // A timed last step is not finished here. It stays running until stop(), so an easing that
        // passes 1 and comes back can still move it.
        if (reached && !(last && timed)) {
            // Finish this step and carry the remaining time into the next ones.
            action->update(1.0f);
            action->stop();
            _currentRunning = false;
            if (++_current < count) {
                // The next step starts after the previous one has received 1 and been stopped, so
                // whatever it reads from the target at its start includes that final state.
                _actions[_current]->startWithTarget(_target);
                _currentRunning = true;
                startedNow = true;
            }
            continue;
        }
        if (!timed) break; // an instant step waits until it is reached
        // A step started by this update gets its first update only once time has passed for it.
        if (startedNow && time - start <= kActionTimeTolerance) break;
        // With durations 1 and 2, t = 0.5 gives time 1.5. The first step is finished at its end
        // time 1, and the second gets (1.5 - 1) / 2 = 0.25.
        float local = (time - start) / action->getDuration();
        if (reached) local = t > 1.0f ? local : 1.0f; // the last step: exact end, or an easing's overshoot
        else if (_current > 0) local = std::max(local, 0.0f);
        action->update(local);
        break;
    }
}

void Sequence::stop()
{
    // The flag keeps a step that update has already stopped from being stopped a second time.
    if (_currentRunning && _current < _actions.size()) _actions[_current]->stop();
    _currentRunning = false;
    ActionInterval::stop();
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return createWithInit<Sequence>(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    // Both the order and each step are reversed: a, b becomes reverse of b, then reverse of a.
    // Going through create drops any step whose reverse is null.
    for (auto it = _actions.data().rbegin(); it != _actions.data().rend(); ++it) reversed.push_back((*it)->reverse());
    return create(reversed);
}

} // namespace engine
