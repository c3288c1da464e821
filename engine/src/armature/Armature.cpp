/*
 * Builds a skeleton of named bones from registered data and keeps it in step with its animation.
 * All bones are direct child nodes of the armature; the parent and child links between bones are a
 * separate structure, and _boneDic finds them by name. addBone and removeBone must keep all three
 * in agreement. While the node is on stage, the scheduled update drives the animation, which poses
 * the bones.
 */
#include "engine/armature/Armature.h"

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

namespace engine {

Armature* Armature::create(const std::string& name) { return createWithInit<Armature>(name); }

bool Armature::init(const std::string& name)
{
    if (!Node::init()) return false;
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    _armatureData = manager->getArmatureData(name);
    if (!_armatureData) {
        logLevel(LogLevel::Error, "Armature: no armature named '%s' is registered", name.c_str());
        return false;
    }
    setName(name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _animation = ArmatureAnimation::create(this);
    _animation->setAnimationData(manager->getAnimationData(name));

    // Every bone first, then the hierarchy: the file need not list parents before their children.
    for (const BoneData& data : _armatureData->bones) addBone(Bone::create(data), "");
    for (const BoneData& data : _armatureData->bones)
        if (!data.parentName.empty()) getBone(data.parentName)->addChildBone(getBone(data.name));
    return true;
}

Armature::~Armature()
{
    // The animation and the bones can be held elsewhere and outlive the armature, so their
    // pointers back to it, and the links between bones, are cut first.
    if (_animation) _animation->detachArmature();
    for (const auto& [name, bone] : _boneDic) {
        bone->setArmature(nullptr);
        bone->_parentBone = nullptr;
        bone->_childBones.clear();
    }
}

std::string Armature::getDescription() const { return "<Armature | Name = " + getName() + ">"; }

// ---- bones ----

Bone* Armature::getBone(const std::string& name) const { return _boneDic.at(name); }

void Armature::addBone(Bone* bone, const std::string& parentName)
{
    if (!bone) {
        logLevel(LogLevel::Warning, "Armature '%s': null bone ignored", getName().c_str());
        return;
    }
    const std::string& boneName = bone->getBoneData()->name;
    // A bone belongs to one armature at a time; it must be removed from the old one before it can
    // be added here.
    if (bone->getArmature()) {
        logLevel(LogLevel::Warning, "Armature '%s': bone '%s' already belongs to an armature", getName().c_str(),
                 boneName.c_str());
        return;
    }
    // Names are the dictionary keys, so a second bone of the same name is refused and the first
    // stays.
    if (_boneDic.at(boneName)) {
        logLevel(LogLevel::Warning, "Armature '%s': a bone named '%s' exists already", getName().c_str(),
                 boneName.c_str());
        return;
    }
    _boneDic.insert(boneName, bone);
    bone->setArmature(this);
    addChild(bone, bone->getLocalZOrder());
    if (Bone* parent = parentName.empty() ? nullptr : getBone(parentName)) parent->addChildBone(bone);
    else bone->detachFromParentBone();
}

void Armature::removeBone(Bone* bone, bool recursion)
{
    if (!bone || bone->getArmature() != this) return;
    // The dictionary and the child list may hold the last references, and the bone is still used
    // after the erase.
    RefPtr<Bone> keep(bone);
    // A copy is needed because the loop body moves or removes children, which changes the bone's
    // own list.
    const Vector<Bone*> children(bone->getChildBones());
    Bone* up = bone->getParentBone();
    for (Bone* child : children) {
        // With recursion the whole subtree goes. Without it, the children move up to the removed
        // bone's parent, or become top-level bones if it had none.
        if (recursion) removeBone(child, true);
        else if (up) up->addChildBone(child);
        else child->detachFromParentBone();
    }
    bone->detachFromParentBone();
    bone->setArmature(nullptr);
    _boneDic.erase(bone->getBoneData()->name);
    removeChild(bone, true);
}

// ---- geometry ----

Rect Armature::getBoundingBox() const
{
    const Mat4& toParent = getNodeToParentTransform();
    bool any = false;
    Rect box;
    for (Node* child : _children) {
        auto* bone = dynamic_cast<Bone*>(child);
        if (!bone || !bone->isVisible()) continue;
        Node* display = bone->getDisplayRenderNode();
        if (!display || !display->isVisible()) continue;
        const Size& size = display->getContentSize();
        if (size.width <= 0.0f && size.height <= 0.0f) continue;
        // Read from right to left, this takes the display's own space through its node transform,
        // the skin offset and the bone into the armature, then into the armature's parent.
        const Mat4 m = toParent * bone->getNodeToParentTransform() *
                       bone->_displays[static_cast<std::size_t>(bone->getDisplayIndex())].skin *
                       display->getNodeToParentTransform();
        const Rect displayBox = m.transformRect(Rect(0.0f, 0.0f, size.width, size.height));
        // The first box replaces the empty one, since a union with it would pull the origin into
        // the result.
        box = any ? box.unionWithRect(displayBox) : displayBox;
        any = true;
    }
    if (!any) return Node::getBoundingBox();
    return box;
}

// ---- time ----

void Armature::update(float dt) { _animation->update(dt); }

void Armature::onEnter()
{
    Node::onEnter();
    // Updates are scheduled only between onEnter and onExit, so an armature outside a running
    // scene does not advance.
    scheduleUpdate();
}

void Armature::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

} // namespace engine
