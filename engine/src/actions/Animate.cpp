/*
 * Plays the frames of an animation on a sprite. setAnimation works out when each frame starts
 * within a loop, and update turns progress into seconds, finds the loop and shows the frames that
 * are due. The position reached is kept between updates and reset by startWithTarget. A target
 * that is not a sprite is left unchanged.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/actions/Animation.h"
#include "engine/base/Log.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createWithInit<Animate>(animation); }

bool Animate::init(Animation* animation)
{
    if (!animation) {
        logLevel(LogLevel::Error, "Animate: null animation");
        return false;
    }
    setAnimation(animation);
    return true;
}

void Animate::setAnimation(Animation* animation)
{
    if (!animation) return;
    _animation = animation;
    initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    _frameStarts.clear();
    float start = 0.0f;
    // Each start is the sum of the delays before it: delays of 1, 2 and 1 units at 0.1 seconds
    // give 0, 0.1 and 0.3.
    for (AnimationFrame* frame : animation->getFrames()) {
        _frameStarts.push_back(start);
        start += frame->getDelayUnits() * animation->getDelayPerUnit();
    }
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    if (!_sprite && target)
        logLevel(LogLevel::Warning, "Animate: %s is not a sprite; nothing to animate", target->getDescription().c_str());
    // Kept only if the animation asks for it; stop then puts it back.
    _originalFrame = _sprite && _animation->getRestoreOriginalFrame() ? _sprite->getSpriteFrame() : nullptr;
    _nextFrame = 0;
    _executedLoops = 0;
    _currentFrameIndex = -1;
}

void Animate::stop()
{
    if (_sprite && _originalFrame) _sprite->setSpriteFrame(_originalFrame.get());
    _sprite = nullptr;
    _originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::show(std::size_t index)
{
    _sprite->setSpriteFrame(_animation->getFrames().at(index)->getSpriteFrame());
    _currentFrameIndex = static_cast<int>(index);
    _nextFrame = index + 1;
}

void Animate::update(float t)
{
    const std::size_t count = _frameStarts.size();
    if (!_sprite || count == 0) return;
    const float loopLength = _animation->getDuration();
    // The end always shows the last frame, unless it is up already. Leaving here for an empty loop
    // length also keeps the division below from dividing by zero.
    if (t >= 1.0f || loopLength <= 0.0f) {
        if (_currentFrameIndex != static_cast<int>(count - 1)) show(count - 1);
        return;
    }
    // Seconds into the animation, nudged by the tolerance so a frame due now is not missed by rounding.
    const float time = t * _duration + kActionTimeTolerance;
    // With loops of 0.4 seconds, a time of 0.6 falls in loop 1 with 0.2 as its local time.
    const auto loop = static_cast<unsigned>(time / loopLength);
    if (loop > _executedLoops) {
        _executedLoops = loop;
        // A new loop starts from the first frame; frames of the old loop not yet shown are
        // skipped.
        _nextFrame = 0;
    }
    // After a long step several frames can be due; they are shown in turn, so the latest one
    // stays.
    const float local = time - static_cast<float>(loop) * loopLength;
    while (_nextFrame < count && _frameStarts[_nextFrame] <= local) show(_nextFrame);
}

Animate* Animate::clone() const { return create(_animation->clone()); }

// Builds a new animation from clones of the frames, last one first, with the same unit delay,
// loops and restore setting. create then works out the frame starts for the new order.
Animate* Animate::reverse() const
{
    Vector<AnimationFrame*> frames;
    const Vector<AnimationFrame*>& forward = _animation->getFrames();
    for (std::size_t i = forward.size(); i-- > 0;) frames.pushBack(forward.at(i)->clone());
    Animation* reversed = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

} // namespace engine
