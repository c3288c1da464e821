#pragma once

#include <string>

// Folder and file operations of the older framework generation, on the device's file system.
class FileUtility {
public:
    // Makes the last folder of the path (mode 0755 under the process's mask). True when the path is a folder
    // afterwards: made now or already there; false for a regular file or any other error.
    static bool createDirectory(const char* path);
    // The text before the last '/' ("/" when that is the first character); a path without '/' is returned as is.
    static std::string getFileDirectory(const std::string& path);
    // Whether the file can be opened for reading; false for "".
    static bool isFileExist(const std::string& path);
    // Creates the file, or empties it when it exists; false for "" or when it cannot be opened for writing.
    static bool createFile(const std::string& path);
    // The storage folder the Java side reports; "" while it is not bound.
    static std::string getStoragePath();
    // Deletes a regular file, or empties a folder (the folder itself stays): sub-folders are emptied and removed,
    // files deleted, other kinds (links, pipes, ...) left in place. True when everything to remove went; a path
    // that is neither a file nor a folder gives true.
    static bool removeDir(const std::string& path);
    // folder + "/" + name, without doubling a '/' that ends the folder.
    static std::string get_file_path(const std::string& folder, const std::string& name);
    // Whether the path itself (a link is not followed) is a folder / a regular file.
    static bool is_dir(const std::string& path);
    static bool is_file(const std::string& path);
    // The number of files the Java side lists in the asset folder; 0 while it is not bound.
    static int getImgFileCount(const std::string& folder);
};
