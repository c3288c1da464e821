/*
 * Reads the pattern colour under a world point by converting the point into the wireframe's space
 * and looking it up in the pattern picture. setPatternColor() passes that colour on to the base
 * class overload, so a wireframe has to be set first.
 */
#include "v2.0/ScribbleWireframeNode.h"

#include "engine/base/Log.h"
#include "v2.0/ScribbleUtil.h"

ScribbleWireframeNode* ScribbleWireframeNode::create(const engine::Size& size)
{
    return engine::createWithInit<ScribbleWireframeNode>(size);
}

ScribbleWireframeNode::~ScribbleWireframeNode() = default;

void ScribbleWireframeNode::setWireframe(engine::Node* wireframe, const engine::Vec2& position)
{
    if (m_pWireframe) m_pWireframe->removeFromParent();
    m_pWireframe = wireframe;
    if (!wireframe) return;
    addChild(wireframe);
    wireframe->setPosition(position);
}

engine::Color4B ScribbleWireframeNode::getPatternColor(const engine::Vec2& worldPoint) const
{
    if (!m_pWireframe) {
        engine::logLevel(engine::LogLevel::Warning, "ScribbleWireframeNode: no wireframe to pick a colour in");
        return engine::Color4B(0, 0, 0, 0);
    }
    // Node space coordinates serve directly as picture coordinates, one unit to one pixel, with y
    // counted from the bottom.
    return ScribbleUtil::getInstance()->getColor(m_pPatternImage.get(), m_pWireframe->convertToNodeSpace(worldPoint));
}

void ScribbleWireframeNode::setPatternColor(const engine::Vec2& worldPoint)
{
    if (!m_pWireframe) {
        getPatternColor(worldPoint);  // logs
        return;
    }
    setPatternColor(engine::Color4F(getPatternColor(worldPoint)));
}
