#pragma once

#include <string>

// Pieces of '/'-separated file paths.
namespace engine::path {

// The part up to and including the last '/'; "" when there is none.
std::string directoryOf(const std::string& path);
// The extension of the last component from its last '.', lower-cased; "" when it has none.
std::string lowerExtension(const std::string& path);
// The path with the last component's extension (from its last '.') replaced by `extension`, or with `extension`
// appended when it has none.
std::string replaceExtension(const std::string& path, const std::string& extension);

} // namespace engine::path
