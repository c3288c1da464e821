#pragma once

#include <vector>

#include "engine/armature/BaseData.h"
#include "engine/math/AffineTransform.h"
#include "v2.0/ScribbleTouchNode.h"

namespace engine {
class Bone;
}

// A touch canvas that takes the place of a picture on a bone: placed in the bone's armature (its parent),
// it follows the bone, its node-to-parent transform being the bone's transform relative to the armature times
// the skin transform of its skin data. Touches do not swallow, so the armature's listeners hear them too; touch
// points are mapped by positionInArmature before painting.
class ScribbleArmatureNode : public ScribbleTouchNode {
public:
    static ScribbleArmatureNode* create(const engine::Size& size);

    bool init(const engine::Size& size) override;

    // With an offset: the point less the offset; otherwise the point through the inverse of the armature
    // transform's scale and translation (identity until set).
    engine::Vec2 positionInArmature(const engine::Vec2& point) const;
    // Points are mapped with positionInArmature first.
    void paint(const engine::Vec2& point) override;
    void paint(const engine::Vec2& from, const engine::Vec2& to) override;
    void paint(const std::vector<engine::Vec2>& points) override;
    using ScribbleTouchNode::paint;

    // Keeps the record, takes its scale and position, makes the skin transform of it and places the node.
    virtual void setSkinData(const engine::BaseData& skinData);
    virtual const engine::BaseData& getSkinData() const { return m_skinData; }
    // The bone followed (not owned); null is refused with a log line.
    virtual void setBone(engine::Bone* bone);
    virtual engine::Bone* getBone() const { return m_pBone; }
    // The node-to-parent transform := the bone's transform relative to its armature x the skin transform.
    // Without a bone: a log line, no change.
    void updateArmatureTransform();
    // Does what updateArmatureTransform does; the matrix is not used.
    void setAdditionalTransform(const engine::Mat4* additional);
    // Visible: position and rotation taken from the node-to-parent transform; hidden: scale 0.
    void updateTransform();
    // Touch points are taken less `offset`.
    void setOffset(const engine::Vec2& offset);
    // Touch points are mapped into the canvas through this transform's scale and translation.
    void setArmatureTransform(const engine::AffineTransform& transform);

    const engine::Mat4& getNodeToParentTransform() const override;
    using ScribbleTouchNode::visit;
    // Refreshes the transform from the bone, then draws the children below 0, itself, its transform update and
    // the other children.
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags) override;

protected:
    ScribbleArmatureNode() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    engine::Vec2 m_offset;
    engine::AffineTransform m_armatureTransform = engine::AffineTransform::IDENTITY;
    engine::BaseData m_skinData;
    engine::Bone* m_pBone = nullptr;
    engine::Mat4 m_skinTransform;
    bool m_bUseOffset = false;

private:
    engine::Mat4 m_armatureNodeTransform;
    bool m_bFollowsBone = false;
};
