/*
 * Answers questions about named bones of an armature and can add bones to it. The read-only
 * look-ups go through _findBone, which logs a failure, and build on one another from record to
 * point to world point. getBoneSprite joins the name and position paths to make a free-standing
 * sprite.
 */
#include "Depends/Extension/ArmatureHelper.h"

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

engine::Bone* ArmatureHelper::_findBone(engine::Armature* armature, const std::string& name)
{
    // A null armature ends up in the same logged null result as an unknown bone name.
    engine::Bone* bone = armature ? armature->getBone(name) : nullptr;
    if (!bone)
        engine::logLevel(engine::LogLevel::Warning, "ArmatureHelper: no bone \"%s\" in %s", name.c_str(),
                         armature ? armature->getName().c_str() : "no armature");
    return bone;
}

engine::BaseData ArmatureHelper::getBoneWorldInfo(engine::Armature* armature, const std::string& name)
{
    engine::Bone* bone = _findBone(armature, name);
    return bone ? bone->getWorldInfo() : engine::BaseData();
}

engine::Vec2 ArmatureHelper::getBonePoint(engine::Armature* armature, const std::string& name)
{
    const engine::BaseData info = getBoneWorldInfo(armature, name);
    return engine::Vec2(info.x, info.y);
}

engine::Vec2 ArmatureHelper::getBoneWorlPoint(engine::Armature* armature, const std::string& name)
{
    const engine::Vec2 point = getBonePoint(armature, name);
    // Without an armature there is no space to convert from, so the neutral point is returned as
    // it is.
    return armature ? armature->convertToWorldSpace(point) : point;
}

std::string ArmatureHelper::getBoneName(engine::Armature* armature, const std::string& name)
{
    engine::Bone* bone = _findBone(armature, name);
    const engine::DisplayData* display = bone ? bone->getBoneData()->getDisplayData(0) : nullptr;
    // Warns just when the bone exists, because _findBone has already logged a missing one.
    if (bone && !display) engine::logLevel(engine::LogLevel::Warning, "ArmatureHelper: bone \"%s\" has no display", name.c_str());
    return display ? display->displayName : std::string();
}

engine::Sprite* ArmatureHelper::getBoneSprite(engine::Armature* armature, const std::string& name)
{
    const std::string frame = getBoneName(armature, name);
    if (frame.empty()) return nullptr;
    engine::Sprite* sprite = AssetCheck::loadSpriteFrame(frame);
    // The position is taken once, so the sprite does not follow the bone afterwards.
    if (sprite) sprite->setPosition(getBoneWorlPoint(armature, name));
    return sprite;
}

engine::Bone* ArmatureHelper::getBone(engine::Armature* armature, const std::string& name, const std::string& parentName)
{
    if (!armature) return nullptr;
    // Asks the armature directly instead of through _findBone, since a missing bone is expected
    // here and should not be logged.
    if (engine::Bone* bone = armature->getBone(name)) return bone;
    engine::Bone* bone = engine::Bone::create(name);
    armature->addBone(bone, parentName);
    if (engine::Bone* parent = armature->getBone(parentName)) bone->setLocalZOrder(parent->getLocalZOrder());
    return bone;
}
