/*
 * Turns touches into a position, anchor point and scale for one child node. A single moved touch
 * goes to _pan; with two or more, the first two go to _pinch. Both update m_contentCorner, which
 * stands for the place of the content's (0, 0) corner in the layer, and _pinch reads it to find
 * which point of the content lies between the fingers. The content must be set by initWithNode
 * before a touch arrives, since the handlers use it without a test.
 */
#include "framework/ZoomLayer.h"

#include <algorithm>
#include <new>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"

namespace {
// A mark stored in the user data pointer, not an address: compare it, never dereference it.
void* const kTouchStill = reinterpret_cast<void*>(1);
}

ZoomLayer* ZoomLayer::create(engine::Node* content)
{
    auto* layer = new (std::nothrow) ZoomLayer();
    if (layer && layer->initWithNode(content)) {
        layer->autorelease();
        return layer;
    }
    // Reached when allocation or initialisation failed; deleting a null pointer does nothing.
    delete layer;
    return nullptr;
}

bool ZoomLayer::initWithNode(engine::Node* content)
{
    if (!content || !initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    // The corner starts at zero, matching the zero anchor point given to the content below.
    m_contentCorner = engine::Vec2::ZERO;
    m_pContent = content;
    setContentSize(content->getContentSize());
    content->setAnchorPoint(engine::Vec2::ZERO);
    addChild(content);
    setIgnoreAnchorPointForPosition(false);

    m_pTouchListener = engine::EventListenerTouchAllAtOnce::create();
    m_pTouchListener->setEnabled(true);
    // The callbacks capture the raw this pointer, so the listener must be taken off the dispatcher
    // before the layer is gone; the destructor does that.
    m_pTouchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesBegan(t, e);
    };
    m_pTouchListener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesMoved(t, e);
    };
    m_pTouchListener->onTouchesEnded = [](const std::vector<engine::Touch*>&, engine::Event*) {};
    getEventDispatcher()->addEventListenerWithFixedPriority(m_pTouchListener.get(), 1);
    return true;
}

ZoomLayer::~ZoomLayer()
{
    if (m_pTouchListener && getEventDispatcher()) getEventDispatcher()->removeEventListener(m_pTouchListener.get());
}

void ZoomLayer::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*)
{
    m_pContent->setUserData(kTouchStill);
}

void ZoomLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    m_pContent->setUserData(nullptr);
    if (touches.size() == 1) _pan(touches[0]);
    else if (touches.size() >= 2) _pinch(touches[0], touches[1]);
}

void ZoomLayer::_pan(engine::Touch* touch)
{
    const engine::Size W = getContentSize();
    const engine::Size box = m_pContent->getBoundingBox().size;
    const engine::Vec2 anchor = m_pContent->getAnchorPoint();
    engine::Vec2 delta = touch->getDelta();
    engine::Vec2 p = m_pContent->getPosition() + delta;
    // Limits for the anchor position that keep the content's edges at or beyond the layer's. With
    // a layer 100 wide, content 200 wide and anchor 0.5, maxX is 100 and minX is -100 + 100 = 0,
    // which puts the left edge between -100 and 0.
    const float maxX = box.width * anchor.x, minX = (W.width - box.width) + box.width * anchor.x;
    const float maxY = box.height * anchor.y, minY = (W.height - box.height) + box.height * anchor.y;
    if (p.x > maxX) p.x = maxX;
    if (p.x < minX) p.x = minX;
    if (p.y > maxY) p.y = maxY;
    if (p.y < minY) p.y = minY;
    m_pContent->setPosition(p);
    if (p.x >= maxX || p.x <= minX) delta.x = 0;
    if (p.y >= maxY || p.y <= minY) delta.y = 0;
    m_contentCorner += delta;
}

void ZoomLayer::_pinch(engine::Touch* first, engine::Touch* second)
{
    engine::Node* parent = m_pContent->getParent();
    const engine::Vec2 a = parent->convertToNodeSpace(first->getLocation());
    const engine::Vec2 b = parent->convertToNodeSpace(second->getLocation());
    const float dist = first->getLocation().distance(second->getLocation());
    const float prev = first->getPreviousLocation().distance(second->getPreviousLocation());
    const engine::Size W = getContentSize();
    engine::Size box = m_pContent->getBoundingBox().size;

    // The midpoint of the fingers as a fraction of the scaled content: with the corner at -50, a
    // width of 200 and the midpoint at 50, anchor.x is 100 / 200 = 0.5. Scaling then leaves that
    // point in place.
    const engine::Vec2 anchor(((a.x + b.x) / 2 - m_contentCorner.x) / box.width,
                              ((a.y + b.y) / 2 - m_contentCorner.y) / box.height);
    engine::Vec2 mid = (a + b) / 2;
    // Moves the position by the gap at an edge, measured with the size before scaling: a corner at
    // 10 shifts mid.x by -10, which brings that edge back to 0.
    if (m_contentCorner.x > 0) mid.x -= m_contentCorner.x;
    if (m_contentCorner.x < W.width - box.width) mid.x += (W.width - box.width) - m_contentCorner.x;
    if (m_contentCorner.y > 0) mid.y -= m_contentCorner.y;
    if (m_contentCorner.y < W.height - box.height) mid.y += (W.height - box.height) - m_contentCorner.y;
    m_pContent->setAnchorPoint(anchor);
    m_pContent->setPosition(mid);
    // Fingers that were together a moment ago give no ratio: the scale stays.
    if (prev > 0) m_pContent->setScale(std::clamp(m_pContent->getScale() * dist / prev, kMinScale, kMaxScale));

    // The size is read again because the scale may have changed. With mid.x 50, anchor.x 0.5 and a
    // new width of 300, the corner becomes 50 - 150 = -100, ready for the next move.
    box = m_pContent->getBoundingBox().size;
    m_contentCorner = mid - engine::Vec2(box.width * anchor.x, box.height * anchor.y);
}
