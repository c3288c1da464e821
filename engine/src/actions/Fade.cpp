/*
 * Changes a node's opacity over time, from the level read in startWithTarget to a given one.
 * Fading in and fading out are made from a duration alone, and each reverses into the other.
 */
#include "engine/actions/Fade.h"

#include "actions/ColorChannel.h"
#include "actions/Unreversible.h"
#include "engine/2d/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return createWithInit<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    _to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t)
{
    // The delta is negative when fading down: from 200 to 50 it is -150, so t = 0.5 sets 125. The
    // start level stays fixed, so rounding does not build up between updates.
    if (_target) _target->setOpacity(channelAt(_from, static_cast<float>(_to) - static_cast<float>(_from), t));
}

FadeTo* FadeTo::clone() const { return create(_duration, _to); }
FadeTo* FadeTo::reverse() const { return unreversible(*this, "FadeTo"); }

FadeIn* FadeIn::create(float duration) { return createWithInit<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(_duration); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) { return createWithInit<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

} // namespace engine
