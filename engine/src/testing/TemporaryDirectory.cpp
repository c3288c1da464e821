/*
 * Makes a uniquely named directory on construction and deletes it with its contents on
 * destruction; an empty path marks a failed creation.
 */
#include "engine/testing/TemporaryDirectory.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdlib.h>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine::testing {

TemporaryDirectory::TemporaryDirectory(const std::string& prefix)
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable,
    // null-terminated copy of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        logLevel(LogLevel::Error, "TemporaryDirectory: cannot create %s: %s", pattern.c_str(), std::strerror(errno));
        return;
    }
    _path = std::string(buffer.data()) + "/";
}

TemporaryDirectory::~TemporaryDirectory()
{
    if (_path.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

} // namespace engine::testing
