/*
 * Resolves resource names against an ordered list of directories, reads files whole, and replaces
 * files so that a reader sees either the old content or the new. Lookups go through lookupDirs,
 * which copies the search entries under _mutex and puts the asset root last; locate walks that
 * copy and readFile opens what it finds. Writes funnel into writeAtomically, which fills a
 * temporary file, syncs it and renames it over the target. _mutex is not recursive, so it is
 * released before another locking method is called or the disk is touched.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FilePath.h"
#include "engine/platform/Plist.h"
#include "platform/WriterTemporaries.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Guards creation and destruction of the instance, not the use of a pointer that getInstance has
// already returned.
std::mutex g_instanceMutex;
std::unique_ptr<FileUtils> g_instance;

// Directories are kept with a trailing slash so that a name can be appended directly. An empty
// path stays empty, because "/" would turn relative lookups into lookups from the file system
// root.
std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool pathExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool isRegularFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// write may accept fewer bytes than asked. If it takes 100 of 250, the cursor moves on by 100 and
// the next pass offers the remaining 150.
bool writeAll(int fd, const void* bytes, std::size_t size)
{
    auto* cursor = static_cast<const char*>(bytes);
    while (size > 0) {
        ssize_t written = ::write(fd, cursor, size);
        if (written < 0) {
            // A signal that arrives before any byte is written is not a failure, so the same range
            // is offered again.
            if (errno == EINTR) continue;
            return false;
        }
        cursor += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a finished rename durable; file systems that cannot sync a directory are not an error.
void syncDirectory(const std::string& dir)
{
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance.reset(new FileUtils());
    return g_instance.get();
}

// Pointers obtained earlier from getInstance dangle after this. The next getInstance call builds a
// new object without the old one's settings.
void FileUtils::destroyInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    g_instance.reset();
}

FileUtils::FileUtils() = default;

void FileUtils::setDefaultResourceRootPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _root = withTrailingSlash(path);
    // Remembered misses belong to the old directories. Forgetting them lets fullPathForFilename
    // warn again if a name is still missing under the new root.
    _missLogged.clear();
}

std::string FileUtils::getDefaultResourceRootPath() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _root;
}

// Entries are compared after the slash is added, so "hd" and "hd/" are the same. An entry already
// listed keeps its place, whichever end is asked for.
void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::string entry = withTrailingSlash(path);
    std::lock_guard<std::mutex> lock(_mutex);
    for (const std::string& existing : _searchEntries) {
        if (existing == entry) return;
    }
    _searchEntries.insert(front ? _searchEntries.begin() : _searchEntries.end(), entry);
    _missLogged.clear();
}

// Replaces the whole list under one lock, so no lookup sees it half filled. Of duplicate paths the
// first keeps its position, which preserves the priority order.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _searchEntries.clear();
    for (const std::string& path : paths) {
        std::string entry = withTrailingSlash(path);
        bool present = false;
        for (const std::string& existing : _searchEntries) present = present || existing == entry;
        if (!present) _searchEntries.push_back(entry);
    }
    _missLogged.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::vector<std::string> dirs = lookupDirs();
    // lookupDirs appends the root even when there are no search entries, so there is an element to
    // remove.
    dirs.pop_back(); // the asset root
    return dirs;
}

// Returns a copy so that callers can probe the disk without holding _mutex. With root "res/" and
// entries "hd/" and "/opt/x/", the order is "res/hd/", "/opt/x/", "res/".
std::vector<std::string> FileUtils::lookupDirs() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> dirs;
    dirs.reserve(_searchEntries.size() + 1);
    for (const std::string& entry : _searchEntries) dirs.push_back(isAbsolute(entry) ? entry : _root + entry);
    dirs.push_back(_root);
    return dirs;
}

// The first directory holding the name wins, and a directory of that name counts as a hit. An
// absolute name comes back unchecked, so a non-empty result does not prove that the file exists.
std::string FileUtils::locate(const std::string& filename) const
{
    if (isAbsolute(filename)) return filename;
    // An empty name would otherwise match the first search directory that exists.
    if (filename.empty()) return "";
    for (const std::string& dir : lookupDirs()) {
        std::string candidate = dir + filename;
        if (pathExists(candidate)) return candidate;
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    std::string path = locate(filename);
    if (path.empty()) {
        bool first;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // insert reports true only for a name not yet in the set, so a missing file is logged
            // once until the root or the search paths change. The logging itself happens after the
            // lock is released.
            first = _missLogged.insert(filename).second;
        }
        if (first) logLevel(LogLevel::Warning, "FileUtils: file '%s' not found", filename.c_str());
    }
    return path;
}

bool FileUtils::isAbsolutePath(const std::string& path) const { return isAbsolute(path); }

bool FileUtils::isFileExist(const std::string& filename) const
{
    std::string path = locate(filename);
    return !path.empty() && isRegularFile(path);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const
{
    if (isAbsolute(dirPath)) return isDirectory(dirPath);
    if (dirPath.empty()) return false;
    // Tests for a directory in each place instead of using locate, so a plain file of the same
    // name in an earlier directory does not end the search.
    for (const std::string& dir : lookupDirs()) {
        if (isDirectory(dir + dirPath)) return true;
    }
    return false;
}

// Returns -1 for a missing file and for anything but a regular file, which keeps 0 free to mean an
// empty file.
long FileUtils::getFileSize(const std::string& filename) const
{
    std::string path = locate(filename);
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long>(info.st_size);
}

// On failure bytes is left empty and the reason is logged; callers that need to tell an empty file
// from a failed read must look at the result.
bool FileUtils::readFile(const std::string& filename, std::string& bytes) const
{
    bytes.clear();
    std::string path = locate(filename);
    if (path.empty()) {
        logLevel(LogLevel::Warning, "FileUtils: file '%s' not found", filename.c_str());
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    // The type is checked on the open descriptor, so the file that was checked is the file that is
    // read, even if the path changes meanwhile.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = fd < 0 ? errno : EISDIR;
        if (fd >= 0) ::close(fd);
        logLevel(LogLevel::Warning, "FileUtils: cannot read '%s': %s", path.c_str(), std::strerror(error));
        return false;
    }
    // The size is only a hint for the allocation. The loop runs until read returns 0, so a file
    // that grows in the meantime is still read to its end.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Saved first because close may overwrite errno.
            int error = errno;
            ::close(fd);
            bytes.clear();
            logLevel(LogLevel::Warning, "FileUtils: cannot read '%s': %s", path.c_str(), std::strerror(error));
            return false;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

Data FileUtils::getDataFromFile(const std::string& filename) const
{
    std::string bytes;
    if (!readFile(filename, bytes)) return Data();
    return Data(bytes.data(), bytes.size());
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::string text;
    // The result can be ignored because readFile leaves text empty on failure.
    readFile(filename, text);
    return text;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const
{
    std::string text;
    if (!readFile(filename, text)) return {};
    Value root = plist::parse(text, filename);
    // A null root passes without a warning here: it comes from an empty property list or from one
    // that parse has already reported.
    if (root.isNull() || root.getType() == Value::Type::MAP) return std::move(root.asValueMap());
    logLevel(LogLevel::Warning, "FileUtils: property list '%s' holds a %s, not a dictionary", filename.c_str(),
             root.getTypeName());
    return {};
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const
{
    std::string text;
    if (!readFile(filename, text)) return {};
    Value root = plist::parse(text, filename);
    if (root.isNull() || root.getType() == Value::Type::VECTOR) return std::move(root.asValueVector());
    logLevel(LogLevel::Warning, "FileUtils: property list '%s' holds a %s, not an array", filename.c_str(),
             root.getTypeName());
    return {};
}

bool FileUtils::writeAtomically(const void* bytes, std::size_t size, const std::string& fullPath) const
{
    auto fail = [&](const char* step, int error) {
        logLevel(LogLevel::Error, "FileUtils: cannot write '%s' (%s): %s", fullPath.c_str(), step,
                 std::strerror(error));
        return false;
    };
    // A trailing slash names a directory, which rename could not replace with a file.
    if (fullPath.empty() || fullPath.back() == '/') return fail("not a file name", EINVAL);

    // The sweep runs before this call's own temporary file exists, so it cannot remove that one.
    sweepOnce(path::directoryOf(fullPath));
    std::string temp = writer_temporaries::templateFor(fullPath);
    // mkstemp writes the name it chose into temp, which the later unlink and rename rely on. It
    // creates the file for its owner alone, hence the fchmod that follows.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("create temporary file", errno);
    ::fchmod(fd, 0644);
    // Captures errno before close and unlink can change it, then removes the unfinished file. The
    // target has not been touched at this point.
    auto abandon = [&](const char* step) {
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(step, error);
    };
    if (!writeAll(fd, bytes, size)) return abandon("write");
    // The content must reach the disk before the rename. Otherwise a crash could leave the target
    // name pointing at an incomplete file.
    if (::fsync(fd) != 0) return abandon("sync");
    // close can report a late write error. The descriptor must not be closed a second time, so
    // this path cleans up by itself instead of calling abandon.
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return fail("close", error);
    }
    // rename puts the new file in place of an existing target in one step, so there is no moment
    // without a file under that name.
    if (::rename(temp.c_str(), fullPath.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return fail("rename", error);
    }
    syncDirectory(path::directoryOf(fullPath));
    return true;
}

// The directory is recorded under the lock but swept outside it. Later writes to the same
// directory return early and do not wait for a sweep still in progress.
void FileUtils::sweepOnce(const std::string& directory) const
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_sweptDirectories.insert(directory).second) return;
    }
    writer_temporaries::removeStale(directory);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const
{
    return writeAtomically(data.getBytes(), data.getSize(), fullPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const
{
    return writeAtomically(text.data(), text.size(), fullPath);
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const
{
    return writeStringToFile(plist::serialize(Value(map)), fullPath);
}

// The path is stored even if the directory cannot be created; getWritablePath then tries again. An
// empty path selects the current directory.
void FileUtils::setWritablePath(const std::string& path)
{
    std::string dir = withTrailingSlash(path);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _writablePath = dir;
    }
    if (dir.empty()) return;
    std::error_code error;
    fs::create_directories(dir, error);
    // Success is judged by the directory being there, since create_directories also returns false
    // when it already existed.
    if (!isDirectory(dir)) {
        logLevel(LogLevel::Error, "FileUtils: cannot create writable directory '%s': %s", dir.c_str(),
                 error ? error.message().c_str() : "not a directory");
    }
}

std::string FileUtils::getWritablePath() const
{
    std::string dir;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        dir = _writablePath;
    }
    if (dir.empty()) {
        std::error_code error;
        return withTrailingSlash(fs::current_path(error).string());
    }
    // Recreates a directory that was removed after setWritablePath, so that callers can write into
    // it at once.
    if (!isDirectory(dir)) {
        std::error_code error;
        fs::create_directories(dir, error);
    }
    return dir;
}

bool FileUtils::createDirectory(const std::string& path) const
{
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(path, error);
    if (isDirectory(path)) return true;
    logLevel(LogLevel::Error, "FileUtils: cannot create directory '%s': %s", path.c_str(),
             error ? error.message().c_str() : "not a directory");
    return false;
}

// Returns true only if this call removed the file. A file that was already absent gives false, but
// without a log entry.
bool FileUtils::removeFile(const std::string& path) const
{
    if (::unlink(path.c_str()) == 0) return true;
    if (errno != ENOENT) {
        logLevel(LogLevel::Warning, "FileUtils: cannot remove '%s': %s", path.c_str(), std::strerror(errno));
    }
    return false;
}

} // namespace engine
