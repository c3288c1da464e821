/*
 * Registers one listener and passes its touches through virtual methods to the callbacks, so a
 * subclass can override either step. The callbacks are looked up when a touch arrives and may be
 * set or changed after creation.
 */
#include "Unit/TouchLayer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"

TouchLayer* TouchLayer::create() { return engine::createWithInit<TouchLayer>(); }

bool TouchLayer::init()
{
    if (!Layer::init()) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return TouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { TouchMove(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { TouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool TouchLayer::TouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (m_beganCallback) m_beganCallback(touch, event);
    // Claiming does not depend on m_beganCallback: a refused touch would bring no moved or ended
    // events, even with those callbacks set.
    return true;
}

void TouchLayer::TouchMove(engine::Touch* touch, engine::Event* event)
{
    if (m_movedCallback) m_movedCallback(touch, event);
}

void TouchLayer::TouchEnded(engine::Touch* touch, engine::Event* event)
{
    if (m_endedCallback) m_endedCallback(touch, event);
}
