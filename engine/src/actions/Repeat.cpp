#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createWithInit<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action) return false;
    _inner = action;
    _times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _loopsDone = 0;
    _innerRunning = _times > 0;
    if (_innerRunning) _inner->startWithTarget(target);
}

void Repeat::finishLoop()
{
    _inner->update(1.0f);
    _inner->stop();
    _innerRunning = false;
    if (++_loopsDone < _times) {
        _inner->startWithTarget(_target);
        _innerRunning = true;
    }
}

void Repeat::update(float t)
{
    if (!_innerRunning) return;
    const float length = _inner->getDuration();
    if (length <= kActionTimeTolerance) {
        // Instant loops all run when the repeat is reached.
        while (_innerRunning) finishLoop();
        return;
    }
    const float time = t * _duration;
    // Finish every loop whose end has passed; the last one keeps running until the repeat stops.
    const unsigned loopsBefore = _loopsDone;
    while (_loopsDone + 1 < _times && time >= static_cast<float>(_loopsDone + 1) * length - kActionTimeTolerance)
        finishLoop();
    const float loopTime = time - static_cast<float>(_loopsDone) * length;
    // A loop started by this update gets its first update only once time has passed for it.
    if (_loopsDone != loopsBefore && loopTime <= kActionTimeTolerance) return;
    float local = loopTime / length;
    const bool lastLoop = _loopsDone + 1 == _times;
    if (lastLoop && time >= _duration - kActionTimeTolerance && t <= 1.0f) local = 1.0f;
    else if (_loopsDone > 0) local = std::max(local, 0.0f);
    _inner->update(local);
}

void Repeat::stop()
{
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }
Repeat* Repeat::reverse() const { return create(_inner->reverse(), _times); }

RepeatForever* RepeatForever::create(ActionInterval* action) { return createWithInit<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action)
{
    if (!action) return false;
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    _inner->step(dt);
    // Restart finished loops, carrying the time past their end; an action of no length runs once per step.
    while (_inner->isDone()) {
        const float leftover = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        if (_inner->getDuration() <= kActionTimeTolerance || leftover <= kActionTimeTolerance) break;
        _inner->step(leftover);
    }
}

void RepeatForever::stop()
{
    _inner->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }
RepeatForever* RepeatForever::reverse() const { return create(_inner->reverse()); }

} // namespace engine
