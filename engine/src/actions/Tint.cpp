/*
 * Animates a node's colour towards an absolute value or by signed amounts per channel. Both
 * actions store the colour at start and compute every update from it, so rounding to whole channel
 * values does not build up from frame to frame. TintTo derives its differences from the stored
 * colour, while TintBy is given them.
 */
#include "engine/actions/Tint.h"

#include "actions/ColorChannel.h"
#include "actions/Unreversible.h"
#include "engine/2d/Node.h"

namespace engine {

namespace {
Color3B tintAt(const Color3B& from, float dr, float dg, float db, float t)
{
    return Color3B(channelAt(from.r, dr, t), channelAt(from.g, dg, t), channelAt(from.b, db, t));
}
} // namespace

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return createWithInit<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color)
{
    _to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target) return;
    // The differences are signed: a channel going from 200 to 50 gives -150.
    _target->setColor(tintAt(_from, float(_to.r) - float(_from.r), float(_to.g) - float(_from.g),
                             float(_to.b) - float(_from.b), t));
}

TintTo* TintTo::clone() const { return create(_duration, _to); }
TintTo* TintTo::reverse() const { return unreversible(*this, "TintTo"); }

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue)
{
    return createWithInit<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

// The deltas are 16-bit signed because a change between two 8-bit channels spans -255 to 255,
// which std::uint8_t cannot hold.
bool TintBy::init(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue)
{
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t)
{
    // The offset is added to the starting colour, so a colour set by other code during the action
    // is overwritten on the next update.
    if (_target) _target->setColor(tintAt(_from, _deltaR, _deltaG, _deltaB, t));
}

TintBy* TintBy::clone() const { return create(_duration, _deltaR, _deltaG, _deltaB); }

TintBy* TintBy::reverse() const
{
    // Negating a std::int16_t yields an int, hence the casts back to the parameter type.
    return create(_duration, static_cast<std::int16_t>(-_deltaR), static_cast<std::int16_t>(-_deltaG),
                  static_cast<std::int16_t>(-_deltaB));
}

} // namespace engine
