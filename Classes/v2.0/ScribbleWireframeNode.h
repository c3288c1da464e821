#pragma once

#include "v2.0/ScribblePatternNode.h"

// A pattern canvas with a visible wireframe node over it, whose pattern colour can be taken from the pattern
// picture at a point given in world space, so that the area under a touch becomes the one paintable area.
class ScribbleWireframeNode : public ScribblePatternNode {
public:
    static ScribbleWireframeNode* create(const engine::Size& size);
    ~ScribbleWireframeNode() override;

    // Replaces the wireframe (the old one leaves this node); a non-null node becomes a child at `position`.
    void setWireframe(engine::Node* wireframe, const engine::Vec2& position);
    engine::Node* getWireframe() const { return m_pWireframe.get(); }
    // The pattern picture's colour at the world point, taken in the wireframe's space and clamped into the
    // picture. Without a wireframe: (0, 0, 0, 0) and one log line.
    engine::Color4B getPatternColor(const engine::Vec2& worldPoint) const;
    using ScribblePatternNode::setPatternColor;
    // The colour under the point becomes the pattern colour; nothing without a wireframe.
    void setPatternColor(const engine::Vec2& worldPoint);

protected:
    ScribbleWireframeNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    engine::RefPtr<engine::Node> m_pWireframe;
};
