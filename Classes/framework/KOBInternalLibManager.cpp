/*
 * Saves album pictures and passes storage, gallery and e-mail requests on to the Java
 * system-function bridge. saveToAlbum gets its base folder from KOBFileUtility, which itself asks
 * getSDCardPath here first and falls back to the engine's writable path when that is empty.
 */
#include "framework/KOBInternalLibManager.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "framework/KOBFileUtility.h"
#include "framework/SystemFunctionJNI.h"

namespace {
// Makes the folder with every permission bit (the process mask cleared while making it); an existing folder counts.
bool makeAlbumFolder(const std::string& folder)
{
    mode_t previous = ::umask(0);
    int result = ::mkdir(folder.c_str(), 0777);
    // Copied at once, since a later call may overwrite errno before it is tested and logged.
    int error = errno;
    ::umask(previous);
    // EEXIST is also reported for a plain file of that name, hence the directory test.
    if (result == 0 || (error == EEXIST && std::filesystem::is_directory(folder))) return true;
    engine::logLevel(engine::LogLevel::Error, "album folder %s could not be made: %s", folder.c_str(),
                     std::strerror(error));
    return false;
}
} // namespace

KOBInternalLibManager* KOBInternalLibManager::getInstance()
{
    static KOBInternalLibManager* instance = new KOBInternalLibManager();
    return instance;
}

std::string KOBInternalLibManager::getSDCardPath()
{
    return SystemFunctionJNI::getInstance()->getSdCardPath();
}

std::string KOBInternalLibManager::albumPictureName(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char name[64];
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 give "2024-03".
    std::snprintf(name, sizeof name, "%d-%02d-%02d %02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return name;
}

std::string KOBInternalLibManager::albumPicturePath(const std::string& folder, std::time_t when)
{
    const std::string base = folder + "/" + albumPictureName(when);
    std::string path = base + ".jpg";
    std::error_code error;
    // With the error_code overload a failed query yields false instead of throwing, which ends the
    // search at that name.
    for (int n = 2; std::filesystem::exists(path, error); ++n) path = base + " (" + std::to_string(n) + ").jpg";
    return path;
}

void KOBInternalLibManager::saveToAlbum(engine::Image* image, const std::function<void(bool)>& callback,
                                        const std::string& album)
{
    const std::string folder = KOBFileUtility::getStoragePath() + "/" + album;
    makeAlbumFolder(folder);
    // Read once, so the printed name and the file name come from the same second.
    const std::time_t now = std::time(nullptr);
    std::printf("%s\n", albumPictureName(now).c_str());
    const std::string path = albumPicturePath(folder, now);
    bool saved = false;
    if (image) saved = image->saveToFile(path);
    else engine::logLevel(engine::LogLevel::Error, "saveToAlbum: no picture to save as %s", path.c_str());
    // Runs before the gallery refresh, so the callback cannot count on the gallery knowing the
    // file yet.
    if (callback) callback(saved);
    SystemFunctionJNI::getInstance()->refreshDCIM(path);
}

void KOBInternalLibManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& filePath)
{
    SystemFunctionJNI::getInstance()->sendEmailAndFilePic(subject, body, filePath);
}
