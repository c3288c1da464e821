#pragma once

#include <string>

namespace engine {
class Sprite;
}

// The one place where the game's widgets find out that a picture they ask for is not there. A missing one
// is logged as "missing asset: <path>", once per path for the process (the runner counts these lines).
class AssetCheck {
public:
    // True when FileUtils finds the file; otherwise the missing asset is reported.
    static bool exists(const std::string& path);
    // The whole picture of the file, or null when it is missing (reported) or cannot be loaded.
    static engine::Sprite* loadSprite(const std::string& path);
    // The picture of the file, or a sprite with no picture in place of a missing one, for nodes that must
    // stand even without their picture.
    static engine::Sprite* loadSpriteOrEmpty(const std::string& path);
    // A frame of the sprite-frame cache, or null when there is none of that name (reported by its name).
    static engine::Sprite* loadSpriteFrame(const std::string& frameName);

    // Reports the path as missing (once per path).
    static void reportMissing(const std::string& path);
    // Forgets what was reported, so that each path is logged again (tests, a new run).
    static void forgetReported();
};
