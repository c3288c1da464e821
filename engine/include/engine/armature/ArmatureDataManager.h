#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/armature/AnimationData.h"
#include "engine/armature/ArmatureData.h"

namespace engine {

// Keeps the armature definitions and animations of the registered description files (main thread).
//
// A description file is read once: registering it again adds none of its data a second time (its picture sheets
// are still handed to the sprite-frame cache, which keeps each sheet once). A name defined by a later file
// replaces the earlier definition. Armatures keep the data they were made from, so removing a file never
// disturbs an armature that exists.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    // Drops the instance and everything registered (tests).
    static void destroyInstance();

    // Registers the description file and the picture sheets it lists. False (one log line naming the file) when
    // the file is missing or malformed; a later call tries again.
    bool addArmatureFileInfo(const std::string& configFilePath);
    // The same, adding the picture sheet `plistPath` with its texture `imagePath` to the sprite-frame cache
    // whether or not the description file reads.
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // Forgets the file's armatures and animations and removes the frames of the sheets registered with it from
    // the sprite-frame cache. A file never registered changes nothing.
    void removeArmatureFileInfo(const std::string& configFilePath);

    // Null when no registered file defines the name.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    std::shared_ptr<const AnimationData> getAnimationData(const std::string& name) const;
    // Whether the description file is registered.
    bool isArmatureFileLoaded(const std::string& configFilePath) const;

    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

private:
    ArmatureDataManager() = default;

    struct FileInfo {
        std::vector<std::shared_ptr<const ArmatureData>> armatures;
        std::vector<std::shared_ptr<const AnimationData>> animations;
        std::vector<std::string> sheetPlists; // every sheet registered with the file
    };

    // Reads and registers the file unless it is registered; false when it cannot be read.
    bool loadFile(const std::string& configFilePath);
    void addSheet(FileInfo& info, const std::string& imagePath, const std::string& plistPath);

    std::unordered_map<std::string, FileInfo> _files; // by the path as registered
    std::unordered_map<std::string, std::shared_ptr<const ArmatureData>> _armatures;
    std::unordered_map<std::string, std::shared_ptr<const AnimationData>> _animations;
};

} // namespace engine
