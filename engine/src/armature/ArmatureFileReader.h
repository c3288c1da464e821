#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/armature/AnimationData.h"
#include "engine/armature/ArmatureData.h"

namespace engine {

// A picture sheet a description file uses: a sprite-frame list and its texture.
struct ArmatureSheet {
    std::string plistPath;
    std::string imagePath;
};

// Everything one description file defines. Each armature's movements form the animation of the same name.
struct ArmatureFile {
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
    std::vector<std::shared_ptr<const AnimationData>> animations;
    std::vector<ArmatureSheet> sheets; // paths relative to the file's folder, joined with it
};

// Reads and checks a description file (found through FileUtils). Missing or malformed: nullopt and one log line
// naming the file and what is wrong.
std::optional<ArmatureFile> readArmatureFile(const std::string& path);

// The same for text already read; `path` names the file in the log line and anchors the sheet paths.
std::optional<ArmatureFile> parseArmatureFile(const std::string& text, const std::string& path);

} // namespace engine
