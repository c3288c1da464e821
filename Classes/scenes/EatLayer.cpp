/*
 * Registers one touch listener that forwards to the layer's virtual touch methods, which in turn
 * call the owner's callbacks. Its scene-graph priority ties the listener to this layer's place in
 * the drawing order.
 */
#include "scenes/EatLayer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"

EatLayer* EatLayer::create() { return engine::createWithInit<EatLayer>(); }

bool EatLayer::init()
{
    if (!engine::Layer::init()) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool EatLayer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 location = touch->getLocation();
    if (m_eatBeganCallback) m_eatBeganCallback(location, m_drinkRect.containsPoint(location));
    // Claims the touch even without a callback; a one-by-one listener hears of the end or
    // cancellation only of touches it claimed.
    return true;
}

void EatLayer::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    if (m_eatEndedCallback) m_eatEndedCallback(touch->getLocation());
}

// A touch broken off by the system must also end the eating, or the owner would wait for an end
// that never comes.
void EatLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
