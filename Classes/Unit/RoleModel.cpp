/*
 * Registers a character's files with the shared ArmatureDataManager, then builds one armature from
 * them and forwards its movement events. setRole has to succeed before anything can play; until
 * then the play and pause calls do nothing. At most one armature is held, and its event function
 * is cleared before the model lets go of it.
 */
#include "Unit/RoleModel.h"

#include "Depends/Extension/AssetCheck.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"

RoleModel* RoleModel::create() { return engine::createWithInit<RoleModel>(); }

RoleModel::~RoleModel()
{
    // The event function captures this, so it must not stay on an armature that outlives the
    // model.
    if (m_pArmature) m_pArmature->getAnimation()->setMovementEventCallFunc(nullptr);
}

void RoleModel::_releaseArmature()
{
    if (!m_pArmature) return;
    // Someone else may still hold the old armature: its events no longer come here.
    m_pArmature->getAnimation()->setMovementEventCallFunc(nullptr);
    m_pArmature->removeFromParent();
    m_pArmature = nullptr;
}

void RoleModel::setRole(const std::string& dir, const std::string& name, int count)
{
    // Releasing first means that a failed creation below leaves m_pArmature null, not pointing at
    // the previous role.
    _releaseArmature();
    const std::string description = dir + name + ".ExportJson";
    // The result is ignored: the check only reports a missing file, and loading is tried anyway.
    // With count 0 nothing is checked or registered, so the name must be registered already.
    if (count > 0) AssetCheck::exists(description);
    for (int i = 0; i < count; ++i) {
        // With dir "role/", name "cat" and count 2 the sheets are role/cat0 and role/cat1, both
        // registered with role/cat.ExportJson.
        const std::string sheet = dir + name + std::to_string(i);
        AssetCheck::exists(sheet + ".png");
        AssetCheck::exists(sheet + ".plist");
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(sheet + ".png", sheet + ".plist", description);
    }
    m_pArmature = engine::Armature::create(name);
    if (!m_pArmature) {
        engine::logLevel(engine::LogLevel::Warning, "RoleModel: no armature \"%s\"", name.c_str());
        return;
    }
    addChild(m_pArmature);
    m_pArmature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movementID) {
            if (m_movementCallback) m_movementCallback(armature, type, movementID);
        });
}

void RoleModel::playArmation(const std::string& movement, bool loop)
{
    if (!m_pArmature) return;
    m_pArmature->getAnimation()->stop();
    m_pArmature->getAnimation()->play(movement, -1, loop ? 1 : 0);
}

void RoleModel::playArmation(int index, bool loop)
{
    if (m_pArmature) m_pArmature->getAnimation()->playWithIndex(index, -1, loop ? 1 : 0);
}

void RoleModel::gotoAndPause(int frame)
{
    if (m_pArmature) m_pArmature->getAnimation()->gotoAndPause(frame);
}
