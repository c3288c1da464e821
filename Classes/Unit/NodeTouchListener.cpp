/*
 * Keeps at most one listener registered for the owner. The handlers are moved into the listener,
 * and stop can be called repeatedly because it clears the held reference.
 */
#include "Unit/NodeTouchListener.h"

#include "engine/2d/Node.h"
#include "engine/event/EventDispatcher.h"

void NodeTouchListener::listen(engine::Node* owner, Handlers handlers)
{
    // Must run before m_pOwner changes, since the old listener is removed through the old owner's
    // dispatcher.
    stop();
    m_pOwner = owner;
    m_pListener = engine::EventListenerTouchOneByOne::create();
    m_pListener->setSwallowTouches(false);
    m_pListener->onTouchBegan = std::move(handlers.began);
    m_pListener->onTouchMoved = std::move(handlers.moved);
    m_pListener->onTouchEnded = std::move(handlers.ended);
    m_pListener->onTouchCancelled = std::move(handlers.cancelled);
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pListener.get(), owner);
}

void NodeTouchListener::stop()
{
    if (m_pListener && m_pOwner && m_pOwner->getEventDispatcher())
        m_pOwner->getEventDispatcher()->removeEventListener(m_pListener.get());
    m_pListener = nullptr;
}
