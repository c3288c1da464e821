/*
 * Slides the incoming scene to the origin from one window width or height away. updateProgress
 * does the movement for the whole family; the classes below differ only in startOffset, which says
 * where the scene begins.
 */
#include "engine/2d/TransitionMoveIn.h"

#include <cmath>

#include "engine/2d/Director.h"

namespace engine {

void TransitionMoveIn::updateProgress(float progress)
{
    // Fast at first, slow at the end: at progress 0.25 eased is 0.5, so half the way is done, and
    // at 1 the offset is zero.
    const float eased = std::sqrt(progress); // ease out, rate 2
    _inScene->setPosition(startOffset() * (1.0f - eased));
}

TransitionMoveInR* TransitionMoveInR::create(float duration, Scene* scene)
{
    return createTransition<TransitionMoveInR>([&](TransitionMoveInR* t) { return t->initWithDuration(duration, scene); });
}

Vec2 TransitionMoveInR::startOffset() const { return {Director::getInstance()->getWinSize().width, 0.0f}; }

TransitionMoveInT* TransitionMoveInT::create(float duration, Scene* scene)
{
    return createTransition<TransitionMoveInT>([&](TransitionMoveInT* t) { return t->initWithDuration(duration, scene); });
}

Vec2 TransitionMoveInT::startOffset() const { return {0.0f, Director::getInstance()->getWinSize().height}; }

TransitionMoveInB* TransitionMoveInB::create(float duration, Scene* scene)
{
    return createTransition<TransitionMoveInB>([&](TransitionMoveInB* t) { return t->initWithDuration(duration, scene); });
}

Vec2 TransitionMoveInB::startOffset() const { return {0.0f, -Director::getInstance()->getWinSize().height}; }

} // namespace engine
