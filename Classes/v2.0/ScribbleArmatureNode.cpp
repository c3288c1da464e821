/*
 * Keeps a touch canvas attached to an armature bone and converts touch points before they reach
 * the base class's painting. On each visit with a bone set, the node's matrix is rebuilt from the
 * bone and the skin transform, and the drawing below uses that matrix. Point mapping is separate
 * from this: it uses either an offset or an armature transform, whichever was set last.
 */
#include "v2.0/ScribbleArmatureNode.h"

#include <cmath>

#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/event/EventListenerTouch.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

ScribbleArmatureNode* ScribbleArmatureNode::create(const engine::Size& size)
{
    return engine::createWithInit<ScribbleArmatureNode>(size);
}

bool ScribbleArmatureNode::init(const engine::Size& size)
{
    if (!ScribbleTouchNode::init(size)) return false;
    m_pTouchListener->setSwallowTouches(false);
    return true;
}

engine::Vec2 ScribbleArmatureNode::positionInArmature(const engine::Vec2& point) const
{
    if (m_bUseOffset) return point - m_offset;
    // Only scale and translation are undone; b and c are not looked at. With a = 2 and tx = 10, an
    // x of 50 becomes (50 - 10) / 2 = 20.
    const engine::AffineTransform& t = m_armatureTransform;
    // A transform without scale on an axis maps nothing onto the canvas: that coordinate is kept.
    return engine::Vec2(t.a != 0.0f ? (point.x - t.tx) / t.a : point.x, t.d != 0.0f ? (point.y - t.ty) / t.d : point.y);
}

void ScribbleArmatureNode::paint(const engine::Vec2& point) { ScribbleTouchNode::paint(positionInArmature(point)); }

void ScribbleArmatureNode::paint(const engine::Vec2& from, const engine::Vec2& to)
{
    ScribbleTouchNode::paint(positionInArmature(from), positionInArmature(to));
}

void ScribbleArmatureNode::paint(const std::vector<engine::Vec2>& points)
{
    std::vector<engine::Vec2> mapped;
    mapped.reserve(points.size());
    for (const engine::Vec2& point : points) mapped.push_back(positionInArmature(point));
    ScribbleTouchNode::paint(mapped);
}

void ScribbleArmatureNode::setOffset(const engine::Vec2& offset)
{
    m_offset = offset;
    m_bUseOffset = true;
}

void ScribbleArmatureNode::setArmatureTransform(const engine::AffineTransform& transform)
{
    m_armatureTransform = transform;
    m_bUseOffset = false;
}

// ---- following the bone ----

void ScribbleArmatureNode::setSkinData(const engine::BaseData& skinData)
{
    m_skinData = skinData;
    setScale(skinData.scaleX, skinData.scaleY);
    setPosition(skinData.x, skinData.y);
    // Must be ready before updateArmatureTransform, which multiplies by it. If no bone is set yet,
    // the skin transform is kept and takes effect on the first visit after setBone.
    m_skinTransform = engine::Mat4::fromAffine(skinData.toAffine());
    updateArmatureTransform();
}

void ScribbleArmatureNode::setBone(engine::Bone* bone)
{
    if (!bone) {
        engine::logLevel(engine::LogLevel::Error, "bone can not be null");
        return;
    }
    m_pBone = bone;
}

void ScribbleArmatureNode::updateArmatureTransform()
{
    if (!m_pBone) {
        engine::logLevel(engine::LogLevel::Error, "bone can not be null");
        return;
    }
    // The skin transform is the right-hand factor, so it applies first: canvas to bone, then bone
    // to armature.
    m_armatureNodeTransform = m_pBone->getNodeToArmatureTransform() * m_skinTransform;
    // From here on getNodeToParentTransform returns the bone's matrix, and setPosition or setScale
    // no longer change it. Nothing in this class turns the flag off again.
    m_bFollowsBone = true;
    markTransformDirty();
}

void ScribbleArmatureNode::setAdditionalTransform(const engine::Mat4*) { updateArmatureTransform(); }

const engine::Mat4& ScribbleArmatureNode::getNodeToParentTransform() const
{
    return m_bFollowsBone ? m_armatureNodeTransform : ScribbleTouchNode::getNodeToParentTransform();
}

void ScribbleArmatureNode::updateTransform()
{
    if (!isVisible()) {
        setScale(0.0f);
        return;
    }
    const engine::Mat4& m = getNodeToParentTransform();
    const float* e = m.m;
    setPosition(e[12], e[13]);
    // The angle of the matrix's x axis in degrees: 0.5 and 0.5 give atan(1), or 45. A zero e[0]
    // would mean dividing by zero, so the rotation is then set to 0.
    setRotation(e[0] != 0.0f ? std::atan(e[1] / e[0]) * kDegreesPerRadian : 0.0f);
}

void ScribbleArmatureNode::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags)
{
    if (!isVisible()) return;
    // Nothing pushes the bone's pose into its skins each frame: the canvas takes it itself.
    if (m_pBone) updateArmatureTransform();
    // Comes after the bone update so that _modelViewTransform is worked out from the current pose
    // and not the previous one.
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (_children.empty()) {
        draw(renderer, _modelViewTransform, flags);
        return;
    }
    // The first loop stops at the first child whose order is not negative, so the list has to be
    // sorted; `i` then carries on into the second loop, and each child is visited once.
    sortAllChildren();
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->getLocalZOrder() < 0; ++i)
        _children[i]->visit(renderer, _modelViewTransform, flags);
    draw(renderer, _modelViewTransform, flags);
    updateTransform();
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, _modelViewTransform, flags);
}
