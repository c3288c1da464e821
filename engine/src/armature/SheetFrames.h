#pragma once

#include <string>

namespace engine {

// The sprite-frame cache side of armature picture sheets.
void addSheetFrames(const std::string& plistPath, const std::string& imagePath);
void removeSheetFrames(const std::string& plistPath);

} // namespace engine
