/*
 * Asks the Java side on every call, so a directory reported late takes over from the fallback at
 * once.
 */
#include "framework/KOBFileUtility.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/KOBInternalLibManager.h"

std::string KOBFileUtility::getStoragePath()
{
    static std::atomic<bool> s_usingWritablePath{false};
    std::string path = KOBInternalLibManager::getInstance()->getSDCardPath();
    if (!path.empty()) {
        s_usingWritablePath = false;
        return path;
    }
    path = engine::FileUtils::getInstance()->getWritablePath();
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    // exchange returns the old value, so of several threads falling back together just one logs.
    if (!s_usingWritablePath.exchange(true))
        engine::logLevel(engine::LogLevel::Warning, "no storage directory from the Java side, using %s", path.c_str());
    return path;
}
