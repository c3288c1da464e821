/*
 * Turns touches into paint calls on the canvas through a listener the node registers itself. Init
 * registers it once the canvas exists, and the destructor takes it away again.
 */
#include "v2.0/ScribbleTouchNode.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"

ScribbleTouchNode* ScribbleTouchNode::create(const engine::Size& size)
{
    return engine::createWithInit<ScribbleTouchNode>(size);
}

ScribbleTouchNode::~ScribbleTouchNode()
{
    // A fixed-priority listener is not tied to a node's life, and its callbacks capture `this`;
    // left registered, it would call into a deleted canvas. The pointer is null when init failed
    // early.
    if (m_pTouchListener && getEventDispatcher()) getEventDispatcher()->removeEventListener(m_pTouchListener.get());
}

bool ScribbleTouchNode::init(const engine::Size& size)
{
    if (!ScribbleNode::init(size)) return false;
    m_pTouchListener = engine::EventListenerTouchOneByOne::create();
    m_pTouchListener->setSwallowTouches(true);
    m_pTouchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return touchBegan(touch, event); };
    m_pTouchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { touchMoved(touch, event); };
    m_pTouchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { touchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithFixedPriority(m_pTouchListener.get(), 1);
    return true;
}

bool ScribbleTouchNode::touchBegan(engine::Touch* touch, engine::Event*)
{
    // The flag is read only here, so a touch already claimed goes on painting if the canvas is
    // disabled midway.
    if (!m_bEnabled) return false;
    if (m_bPaintOnBegan) paint(touch->getLocation());
    return true;
}

void ScribbleTouchNode::touchMoved(engine::Touch* touch, engine::Event*)
{
    // The stroke runs backwards because the segment form leaves out its end. Moving from (0, 0) to
    // (10, 0) stamps at (10, 0) but not again at (0, 0), which the touch's previous event has
    // already painted.
    if (m_bPaintOnMoved) paint(touch->getLocation(), touch->getPreviousLocation());
}

void ScribbleTouchNode::touchEnded(engine::Touch* touch, engine::Event*)
{
    if (m_bPaintOnEnded) paint(touch->getLocation());
}
