/*
 * Hides and shows a node in equal slices of the progress, then puts back the visibility recorded
 * by startWithTarget.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/2d/Node.h"

namespace engine {

Blink* Blink::create(float duration, int times) { return createWithInit<Blink>(duration, times); }

bool Blink::init(float duration, int times)
{
    _times = times;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t)
{
    if (!_target || _times <= 0) return;
    if (t >= 1.0f) {
        _target->setVisible(_originalVisible);
        return;
    }
    const float slice = 1.0f / static_cast<float>(_times);
    // Each slice is hidden first, then shown: with 2 blinks a slice is 0.5, so t = 0.2 hides and t
    // = 0.3 shows.
    _target->setVisible(std::fmod(t, slice) > slice * 0.5f);
}

void Blink::stop()
{
    // Restores the flag even when the action is cut short in mid-blink.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

Blink* Blink::clone() const { return create(_duration, _times); }
Blink* Blink::reverse() const { return clone(); }

} // namespace engine
