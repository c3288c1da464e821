/*
 * Splits and rewrites slash-separated paths as plain text, without touching the file system.
 */
#include "engine/platform/FilePath.h"

#include <cctype>

namespace engine::path {

namespace {
// Where the last component's extension starts, npos when it has none.
std::size_t extensionStart(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: "a.b/c" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}
} // namespace

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The trailing slash is kept, so a file name can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string lowerExtension(const std::string& path)
{
    const std::size_t dot = extensionStart(path);
    if (dot == std::string::npos) return "";
    std::string extension = path.substr(dot);
    // tolower is undefined for negative values, which a plain char may hold.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

std::string replaceExtension(const std::string& path, const std::string& extension)
{
    const std::size_t dot = extensionStart(path);
    // The new extension must bring its own dot; it is appended when the path has none.
    return (dot == std::string::npos ? path : path.substr(0, dot)) + extension;
}

} // namespace engine::path
