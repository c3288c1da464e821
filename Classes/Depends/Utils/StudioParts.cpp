/*
 * Looks up layout children by name and turns a failed lookup into a warning and a neutral result.
 * findSprite and positionOf both go through find, which logs the missing part, so they add only
 * what is their own: the type check and the fallback position. loadArmature stands apart,
 * registering its files first and then creating the armature by name.
 */
#include "Depends/Utils/StudioParts.h"

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"

engine::Node* StudioParts::find(engine::Node* parent, const std::string& name, const std::string& file)
{
    // A null parent counts as a missing child and is logged the same way, so lookups can be
    // chained without a test in between.
    engine::Node* child = parent ? parent->getChildByName(name) : nullptr;
    if (!child) engine::logLevel(engine::LogLevel::Warning, "%s: no part \"%s\"", file.c_str(), name.c_str());
    return child;
}

engine::Sprite* StudioParts::findSprite(engine::Node* parent, const std::string& name, const std::string& file)
{
    engine::Node* child = find(parent, name, file);
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    // Tests the child too, because a missing one has already been logged by find.
    if (child && !sprite)
        engine::logLevel(engine::LogLevel::Warning, "%s: part \"%s\" is not a sprite", file.c_str(), name.c_str());
    return sprite;
}

engine::Vec2 StudioParts::positionOf(engine::Node* parent, const std::string& name, const std::string& file)
{
    engine::Node* child = find(parent, name, file);
    return child ? child->getPosition() : engine::Vec2::ZERO;
}

engine::Armature* StudioParts::loadArmature(const std::string& dir, const std::string& name)
{
    const std::string sheet = dir + name + "0";
    const std::string description = dir + name + ".ExportJson";
    // Registration needs all three files; for dir "a/" and name "oven" they are "a/oven0.png",
    // "a/oven0.plist" and "a/oven.ExportJson". Creation is tried even when one is missing, and a
    // null result is logged below.
    if (AssetCheck::exists(sheet + ".png") && AssetCheck::exists(sheet + ".plist") && AssetCheck::exists(description))
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(sheet + ".png", sheet + ".plist", description);
    engine::Armature* armature = engine::Armature::create(name);
    if (!armature) engine::logLevel(engine::LogLevel::Warning, "no armature \"%s\"", name.c_str());
    return armature;
}
