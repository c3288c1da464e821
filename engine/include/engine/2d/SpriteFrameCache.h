#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Map.h"
#include "engine/2d/SpriteFrame.h"

namespace engine {

// Sprite frames by name, mostly loaded from frame-list property lists (sprite sheets):
//   frames   -> { name -> { frame "{{x,y},{w,h}}", offset "{x,y}", rotated bool, sourceSize "{w,h}" } }
//   metadata -> { format 1 or 2, textureFileName }
// The texture is the metadata's textureFileName beside the list, else the list's name with ".png".
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Drops every frame (tests; the next getInstance starts empty).
    static void destroyInstance();

    // Adds the frames of the list, replacing frames of the same names. A missing or malformed list, or a
    // texture that cannot be loaded: one log line and nothing added.
    void addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture given by name.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Keeps `frame` under `name`, replacing what was there.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame of that name, or null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The same, logging "<user>: no sprite frame named '<name>'" when there is none.
    SpriteFrame* findSpriteFrame(const std::string& name, const char* user) const;
    std::size_t getSpriteFrameCount() const { return _frames.size(); }

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that list added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops every frame that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    void addFrames(const std::string& plist, const std::string* textureFile);

    Map<std::string, SpriteFrame*> _frames;
    // Full path of each loaded list -> the names it added.
    std::unordered_map<std::string, std::vector<std::string>> _namesByFile;
};

} // namespace engine
