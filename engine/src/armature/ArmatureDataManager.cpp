/*
 * Keeps the armatures and animations of description files in maps by name, and records for each
 * file path what that file brought in, so it can be taken out again. loadFile parses first and
 * touches the maps only on success. Removal erases just the entries that still belong to the file.
 * Lookups hand out shared pointers, so data a caller already holds outlives the removal.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <algorithm>

#include "ArmatureFileReader.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

ArmatureDataManager* g_instance = nullptr;

// Compares the object as well as the name: when file B has redefined an armature of file A,
// removing A leaves B's entry in place.
template <typename T>
void eraseIfOwned(std::unordered_map<std::string, std::shared_ptr<const T>>& byName, const std::shared_ptr<const T>& data)
{
    auto it = byName.find(data->name);
    if (it != byName.end() && it->second == data) byName.erase(it);
}

} // namespace

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    if (!g_instance) g_instance = new ArmatureDataManager();
    return g_instance;
}

void ArmatureDataManager::destroyInstance()
{
    delete g_instance;
    // Reset so that the next getInstance builds a new manager instead of returning a dangling
    // pointer.
    g_instance = nullptr;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath) { return loadFile(configFilePath); }

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath)
{
    const bool loaded = loadFile(configFilePath);
    // Looked up after loading, because loadFile creates the record that the sheet is noted in.
    auto it = _files.find(configFilePath);
    if (it != _files.end()) addSheet(it->second, imagePath, plistPath);
    else SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
    return loaded;
}

bool ArmatureDataManager::loadFile(const std::string& configFilePath)
{
    // A path already loaded counts as success and is not read again; a changed file has to be
    // removed first.
    if (_files.count(configFilePath)) return true;
    std::optional<ArmatureFile> file = readArmatureFile(configFilePath);
    if (!file) return false;

    FileInfo& info = _files[configFilePath];
    for (const auto& armature : file->armatures) {
        // try_emplace leaves an existing entry alone, which reveals a redefinition; the later
        // definition then wins.
        auto [it, added] = _armatures.try_emplace(armature->name, armature);
        if (!added) {
            logLevel(LogLevel::Warning, "ArmatureDataManager: '%s' redefines armature '%s'",
                     configFilePath.c_str(), armature->name.c_str());
            it->second = armature;
        }
        info.armatures.push_back(armature);
    }
    for (const auto& animation : file->animations) {
        _animations[animation->name] = animation;
        info.animations.push_back(animation);
    }
    for (const ArmatureSheet& sheet : file->sheets) addSheet(info, sheet.imagePath, sheet.plistPath);
    return true;
}

void ArmatureDataManager::addSheet(FileInfo& info, const std::string& imagePath, const std::string& plistPath)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
    // Noted once per file, even when the file lists the same sheet that the caller passes.
    if (std::find(info.sheetPlists.begin(), info.sheetPlists.end(), plistPath) == info.sheetPlists.end())
        info.sheetPlists.push_back(plistPath);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath)
{
    auto it = _files.find(configFilePath);
    if (it == _files.end()) return;
    // Moved out first, since the erase destroys the record that the loops below still need.
    FileInfo info = std::move(it->second);
    _files.erase(it);
    for (const auto& armature : info.armatures) eraseIfOwned(_armatures, armature);
    for (const auto& animation : info.animations) eraseIfOwned(_animations, animation);
    for (const std::string& plist : info.sheetPlists) SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const
{
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimationData> ArmatureDataManager::getAnimationData(const std::string& name) const
{
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second;
}

bool ArmatureDataManager::isArmatureFileLoaded(const std::string& configFilePath) const
{
    return _files.count(configFilePath) != 0;
}

} // namespace engine
