#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Depends/Extension/SingleTon.h"

// Loaded resources registered under a group key, released from the engine's caches a whole group at a time.
// The lists keep the order of registration (a path may be there more than once) and are never emptied, so a
// later clean of a key releases the same resources again.
class MemoryManager : public SingleTon<MemoryManager> {
public:
    // Note the order: the path first, the group key second.
    void addArmaturePath(std::string path, std::string key);
    void addTexturePath(std::string path, std::string key);

    // Removes each skeletal-animation data file of the key from the engine's data manager, in order.
    void cleanArmature(std::string key);
    // Removes each texture of the key from the engine's texture cache, in order.
    void cleanTexture(std::string key);
    void clean(std::string key);

    const std::vector<std::string>& armaturePaths(const std::string& key) const;
    const std::vector<std::string>& texturePaths(const std::string& key) const;

private:
    using Registry = std::unordered_map<std::string, std::vector<std::string>>;
    static const std::vector<std::string>& listOf(const Registry& registry, const std::string& key);

    Registry m_armatures;
    Registry m_textures;
};
