/*
 * Wraps POSIX and C file calls for making, testing and deleting files and folders, and asks the
 * Java-backed managers for the storage path and the asset count. is_dir and is_file share hasKind,
 * and their answers steer createDirectory and removeDir. Failures come back as false; those met
 * while removing are also logged.
 */
#include "framework/FileUtility.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "framework/KOBInternalLibManager.h"
#include "framework/SystemFunctionManager.h"

namespace {
bool hasKind(const std::string& path, mode_t kind)
{
    // lstat describes a link itself, not its target, so removeDir does not descend through a link
    // into a folder elsewhere.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

void logRemoveFailure(const char* what, const std::string& path)
{
    // errno still belongs to the failed call only if this runs directly after it.
    engine::logLevel(engine::LogLevel::Error, "FileUtility: %s %s failed: %s", what, path.c_str(),
                     std::strerror(errno));
}
} // namespace

bool FileUtility::createDirectory(const char* path)
{
    if (!path || !*path) return false;
    if (::mkdir(path, 0755) == 0) return true;
    // mkdir reports EEXIST for a regular file as well, hence the second test. Missing parent
    // folders are not made and give false.
    return errno == EEXIST && is_dir(path);
}

std::string FileUtility::getFileDirectory(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // "/a/b.txt" gives "/a", and "a/b/" gives "a/b".
    if (slash == std::string::npos) return path;
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool FileUtility::isFileExist(const std::string& path)
{
    if (path.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool FileUtility::createFile(const std::string& path)
{
    if (path.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    return std::fclose(file) == 0;
}

std::string FileUtility::getStoragePath() { return KOBInternalLibManager::getInstance()->getSDCardPath(); }

bool FileUtility::removeDir(const std::string& path)
{
    if (is_file(path)) {
        if (::unlink(path.c_str()) == 0) return true;
        logRemoveFailure("deleting", path);
        return false;
    }
    if (!is_dir(path)) return true;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
        logRemoveFailure("opening", path);
        return false;
    }
    bool removedAll = true;
    while (const dirent* entry = ::readdir(dir)) {
        // Following these two entries would lead back into this folder or up into its parent.
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        const std::string child = get_file_path(path, entry->d_name);
        if (is_dir(child)) {
            // The recursion only empties the child, and rmdir takes only an empty folder. A link
            // left inside the child therefore makes rmdir fail and the result false. The loop goes
            // on after a failure, so the other entries are still removed.
            if (!removeDir(child)) removedAll = false;
            else if (::rmdir(child.c_str()) != 0) {
                logRemoveFailure("removing", child);
                removedAll = false;
            }
        } else if (is_file(child) && ::unlink(child.c_str()) != 0) {
            logRemoveFailure("deleting", child);
            removedAll = false;
        }
    }
    ::closedir(dir);
    return removedAll;
}

std::string FileUtility::get_file_path(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool FileUtility::is_dir(const std::string& path) { return hasKind(path, S_IFDIR); }

bool FileUtility::is_file(const std::string& path) { return hasKind(path, S_IFREG); }

int FileUtility::getImgFileCount(const std::string& folder)
{
    return SystemFunctionManager::getInstance()->listAssetFiles(folder);
}
