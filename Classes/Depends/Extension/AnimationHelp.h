#pragma once

#include <string>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/base/Vector.h"

namespace engine {
class Animate;
}

// Frame animations from numbered pictures named prefix + number + ".png" (or ".jpg"), numbered from `first`
// to `last` up or down. Pictures that are missing are reported and left out.
class AnimationHelp {
public:
    // Frames of the picture files, each covering its whole picture.
    static engine::Vector<engine::SpriteFrame*> getAnimFrames(const std::string& prefix, int first, int last, bool png);
    // The same names looked up in the sprite-frame cache (an already loaded sheet).
    static engine::Vector<engine::SpriteFrame*> getAnimFramesCache(const std::string& prefix, int first, int last,
                                                                   bool png);
    // An Animate of those frames, `delay` seconds each, played `loops` times; with `restore` the sprite shows
    // its own frame again at the end. Not run.
    static engine::Animate* createAnimate(const std::string& prefix, int first, int last, bool restore, bool png,
                                          float delay, unsigned loops);
    static engine::Animate* createAnimateCache(const std::string& prefix, int first, int last, bool restore, bool png,
                                               float delay, unsigned loops);
    // Drops the pictures of those names from the texture cache.
    static void removeFrames(const std::string& prefix, int first, int last, bool png);

private:
    // prefix + n + extension for n from first to last; a run of one number names it once.
    static std::vector<std::string> _frameNames(const std::string& prefix, int first, int last, bool png);
    static engine::Animate* _animate(const engine::Vector<engine::SpriteFrame*>& frames, bool restore, float delay,
                                     unsigned loops);
};
