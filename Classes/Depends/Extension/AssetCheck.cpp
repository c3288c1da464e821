/*
 * Checks that pictures exist before sprites are made from them and logs each missing one. The file
 * and frame loaders both end in reportMissing, which shares one process-wide set of names already
 * logged.
 */
#include "Depends/Extension/AssetCheck.h"

#include <set>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
std::set<std::string>& reported()
{
    static std::set<std::string> paths;
    return paths;
}
} // namespace

bool AssetCheck::exists(const std::string& path)
{
    // An empty path counts as missing without FileUtils being asked.
    if (!path.empty() && engine::FileUtils::getInstance()->isFileExist(path)) return true;
    reportMissing(path);
    return false;
}

engine::Sprite* AssetCheck::loadSprite(const std::string& path)
{
    return exists(path) ? engine::Sprite::create(path) : nullptr;
}

engine::Sprite* AssetCheck::loadSpriteOrEmpty(const std::string& path)
{
    engine::Sprite* sprite = loadSprite(path);
    // This also covers a file that exists but gives no sprite.
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* AssetCheck::loadSpriteFrame(const std::string& frameName)
{
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName))
        return engine::Sprite::createWithSpriteFrameName(frameName);
    reportMissing(frameName);
    return nullptr;
}

void AssetCheck::reportMissing(const std::string& path)
{
    // insert().second is true just for a new path, which keeps repeats out of the log.
    if (reported().insert(path).second) engine::logLevel(engine::LogLevel::Warning, "missing asset: %s", path.c_str());
}

void AssetCheck::forgetReported() { reported().clear(); }
