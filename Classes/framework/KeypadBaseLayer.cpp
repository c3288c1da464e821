/*
 * Registers with the key dispatch centre on entering and unregisters on leaving, each after the
 * base class's own step.
 */
#include "framework/KeypadBaseLayer.h"

#include "scenes/KeypadDispatchCenter.h"

KeypadBaseLayer* KeypadBaseLayer::create() { return engine::createWithInit<KeypadBaseLayer>(); }

void KeypadBaseLayer::onEnter()
{
    Layer::onEnter();
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

void KeypadBaseLayer::onExit()
{
    Layer::onExit();
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}
