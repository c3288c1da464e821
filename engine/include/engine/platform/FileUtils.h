#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/Value.h"

namespace engine {

// Finds, reads and writes files. Relative names are looked up in the search paths, in order, then in the asset
// root; absolute paths are used as given. Directory paths are kept with a trailing '/'.
// Safe to call from any thread.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the instance (its paths and state); the next getInstance() starts afresh.
    static void destroyInstance();

    // The asset root ("" = the process's working directory). Relative search paths resolve against it.
    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;

    // Search paths, as full paths ending in '/'. A relative entry follows the asset root when that changes.
    // Adding a path already present changes nothing.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // Absolute names pass through unchecked. Otherwise the first existing match in search-path order, then the
    // asset root; "" when nothing matches, with one log line the first time a name is missed (again after the
    // search paths or the root change).
    std::string fullPathForFilename(const std::string& filename) const;

    bool isAbsolutePath(const std::string& path) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    // Size in bytes, -1 when the file does not exist.
    long getFileSize(const std::string& filename) const;

    // Readers: a missing or unreadable file gives an empty result and one log line naming it.
    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    // Property lists; a malformed file or a root of the other kind also gives an empty result and one log line.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;

    // Writers take a path as given (relative to the working directory) and never leave a torn file: the bytes go
    // to a temporary file beside the target, are synced, and the temporary file is renamed over the target.
    // On failure: false, one log line, the existing file untouched. The first write into a directory removes the
    // stale temporary files that killed writes left there (see docs/engine.md).
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;

    // The directory for the app's own files, ending in '/'; created (with its parents) when missing.
    // Defaults to the working directory. An empty path restores the default.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Creates the directory and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Deletes a file; false when it could not be deleted (a line is logged unless it was already absent).
    bool removeFile(const std::string& path) const;

private:
    FileUtils();

    // Resolved search paths, then the asset root (a snapshot taken under the lock).
    std::vector<std::string> lookupDirs() const;
    // fullPathForFilename without the log line.
    std::string locate(const std::string& filename) const;
    bool readFile(const std::string& filename, std::string& bytes) const;
    bool writeAtomically(const void* bytes, std::size_t size, const std::string& fullPath) const;
    // Removes the stale temporary files in the directory, the first time it is written into.
    void sweepOnce(const std::string& directory) const;

    mutable std::mutex _mutex;
    std::string _root;
    std::vector<std::string> _searchEntries; // as given, with a trailing '/'
    std::string _writablePath;
    mutable std::set<std::string> _missLogged;
    mutable std::set<std::string> _sweptDirectories;
};

} // namespace engine
