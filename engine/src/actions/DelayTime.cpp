/*
 * Lets time pass without touching the target: update is empty and only the duration matters.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) { return createWithInit<DelayTime>(duration); }
void DelayTime::update(float) {}
DelayTime* DelayTime::clone() const { return create(_duration); }
DelayTime* DelayTime::reverse() const { return clone(); }

} // namespace engine
