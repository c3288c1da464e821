/*
 * Keeps sprite frames by name and fills them from list files that cut one texture into frames.
 * addFrames reads a list, checks the whole of it, loads the texture and only then registers the
 * frames, so a list that fails leaves the cache unchanged. _namesByFile remembers which names came
 * from which list, under the key made by listKey, so that a list can be removed as a unit. Lookups
 * go through findSpriteFrame when a missing frame should be logged.
 */
#include "engine/2d/SpriteFrameCache.h"

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/math/GeometryText.h"
#include "engine/platform/FilePath.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
SpriteFrameCache* g_instance = nullptr;

// One parsed list entry, held back until the whole list has proved valid.
struct FrameEntry {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Lists are known by their full path.
std::string listKey(const std::string& plist)
{
    FileUtils* files = FileUtils::getInstance();
    // Loading and removing both use this key, so different spellings of a path that resolve to the
    // same file meet in one entry. A file that is not found keeps the given name.
    return files->isFileExist(plist) ? files->fullPathForFilename(plist) : plist;
}

// The frames of a format 1 or 2 list, or false (with the reason) when any entry is malformed.
bool readFrames(const ValueMap& frames, std::vector<FrameEntry>* out, std::string* error)
{
    for (const auto& [name, value] : frames) {
        if (value.getType() != Value::Type::MAP) {
            *error = "frame '" + name + "' is not a dictionary";
            return false;
        }
        const ValueMap& entry = value.asValueMap();
        auto text = [&entry](const char* key) {
            auto it = entry.find(key);
            return it == entry.end() ? std::string() : it->second.asString();
        };
        FrameEntry frame;
        frame.name = name;
        frame.rect = RectFromString(text("frame"));
        // The rectangle needs a positive size and an origin not below zero; one bad entry rejects
        // the whole list.
        if (frame.rect.size.width <= 0.0f || frame.rect.size.height <= 0.0f || frame.rect.origin.x < 0.0f ||
            frame.rect.origin.y < 0.0f) {
            *error = "frame '" + name + "' has no valid rectangle";
            return false;
        }
        auto rotated = entry.find("rotated");
        frame.rotated = rotated != entry.end() && rotated->second.asBool();
        frame.offset = PointFromString(text("offset"));
        frame.originalSize = SizeFromString(text("sourceSize"));
        // Without a usable source size the frame takes the size of its rectangle, as if untrimmed.
        if (frame.originalSize.width <= 0.0f || frame.originalSize.height <= 0.0f) frame.originalSize = frame.rect.size;
        out->push_back(frame);
    }
    return true;
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!g_instance) g_instance = new SpriteFrameCache();
    return g_instance;
}

void SpriteFrameCache::destroyInstance()
{
    delete g_instance;
    // Clearing the pointer lets the next getInstance build a new cache.
    g_instance = nullptr;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { addFrames(plist, nullptr); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    addFrames(plist, &textureFile);
}

void SpriteFrameCache::addFrames(const std::string& plist, const std::string* textureFile)
{
    const std::string fullPath = listKey(plist);
    // The reader logs a missing or malformed file itself.
    const ValueMap root = FileUtils::getInstance()->getValueMapFromFile(fullPath);
    if (root.empty()) return;

    auto fail = [&plist](const std::string& why) {
        logLevel(LogLevel::Error, "SpriteFrameCache: '%s' not loaded: %s", plist.c_str(), why.c_str());
    };
    // Assumed when the list has no metadata or its metadata gives no format.
    int format = 2;
    std::string textureName;
    if (auto meta = root.find("metadata"); meta != root.end()) {
        const ValueMap& metadata = meta->second.asValueMap();
        if (auto f = metadata.find("format"); f != metadata.end()) format = f->second.asInt();
        if (auto t = metadata.find("textureFileName"); t != metadata.end()) textureName = t->second.asString();
    }
    if (format != 1 && format != 2) return fail("format " + std::to_string(format) + " is not supported");
    auto framesValue = root.find("frames");
    if (framesValue == root.end() || framesValue->second.getType() != Value::Type::MAP)
        return fail("no frames dictionary");
    std::vector<FrameEntry> entries;
    std::string error;
    if (!readFrames(framesValue->second.asValueMap(), &entries, &error)) return fail(error);

    // A caller's texture path is used as given, while a name from the metadata is taken relative
    // to the list's directory. With neither, ui/menu.plist leads to ui/menu.png.
    std::string texturePath;
    if (textureFile) {
        texturePath = *textureFile;
    } else if (!textureName.empty()) {
        texturePath = path::directoryOf(fullPath) + textureName;
    } else {
        texturePath = path::replaceExtension(fullPath, ".png");
    }
    // The texture cache logs a picture it cannot load.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(texturePath);
    if (!texture) return;

    std::vector<std::string>& names = _namesByFile[fullPath];
    // Loading a list again starts its name record afresh instead of appending the same names
    // twice.
    names.clear();
    for (const FrameEntry& entry : entries) {
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, entry.rect, entry.rotated, entry.offset, entry.originalSize);
        _frames.insert(entry.name, frame);
        names.push_back(entry.name);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) { _frames.insert(name, frame); }

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const { return _frames.at(name); }

// user is the label put in front of the log message. A null result is passed on after logging, so
// callers still have to check it.
SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name, const char* user) const
{
    SpriteFrame* frame = getSpriteFrameByName(name);
    if (!frame) logLevel(LogLevel::Error, "%s: no sprite frame named '%s'", user, name.c_str());
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto it = _namesByFile.find(listKey(plist));
    if (it == _namesByFile.end()) return;
    for (const std::string& name : it->second) _frames.erase(name);
    _namesByFile.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // The loop walks the names and not _frames itself, because it erases entries as it goes. A
    // count of 1 means that only the cache's own reference is left.
    for (const std::string& name : _frames.keys())
        if (_frames.at(name)->getReferenceCount() == 1) _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    _frames.clear();
    _namesByFile.clear();
}

} // namespace engine
