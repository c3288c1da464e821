/*
 * Records resource paths in two separate registries, one for armatures and one for textures, under
 * a group key. The clean methods look the key up and hand each path to the engine cache that holds
 * it. Registering a path loads nothing.
 */
#include "managers/MemoryManager.h"

#include <utility>

#include "engine/2d/Director.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

void MemoryManager::addArmaturePath(std::string path, std::string key)
{
    engine::log("----%s", key.c_str());
    // operator[] creates an empty list the first time a key is seen, so groups need no declaring.
    m_armatures[std::move(key)].push_back(std::move(path));
}

void MemoryManager::addTexturePath(std::string path, std::string key) { m_textures[std::move(key)].push_back(std::move(path)); }

void MemoryManager::cleanArmature(std::string key)
{
    engine::log("----%s", key.c_str());
    for (const std::string& path : listOf(m_armatures, key)) {
        engine::log("====remove Armature Data %s", path.c_str());
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(path);
    }
}

void MemoryManager::cleanTexture(std::string key)
{
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    for (const std::string& path : listOf(m_textures, key)) {
        engine::log("====remove Texture Cache data %s", path.c_str());
        if (cache) cache->removeTextureForKey(path);
    }
}

void MemoryManager::clean(std::string key)
{
    cleanArmature(key);
    cleanTexture(key);
}

const std::vector<std::string>& MemoryManager::armaturePaths(const std::string& key) const { return listOf(m_armatures, key); }

const std::vector<std::string>& MemoryManager::texturePaths(const std::string& key) const { return listOf(m_textures, key); }

// Uses find, so asking for an unknown key adds no entry. Such a key gets the shared empty list,
// which lets the getters return a reference and makes cleaning it do nothing.
const std::vector<std::string>& MemoryManager::listOf(const Registry& registry, const std::string& key)
{
    static const std::vector<std::string> kNone;
    const auto found = registry.find(key);
    return found == registry.end() ? kNone : found->second;
}
