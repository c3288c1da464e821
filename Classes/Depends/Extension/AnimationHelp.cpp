/*
 * Builds frame animations from runs of numbered pictures. _frameNames turns the prefix and range
 * into file names, which the two frame getters resolve through the texture cache or the
 * sprite-frame cache. _animate wraps the resulting frames for both create methods, so these differ
 * just in where the frames come from. removeFrames walks the same names to undo the texture
 * loading.
 */
#include "Depends/Extension/AnimationHelp.h"

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/Director.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

std::vector<std::string> AnimationHelp::_frameNames(const std::string& prefix, int first, int last, bool png)
{
    // The flag picks between two extensions, so one call cannot mix .png and .jpg pictures.
    const std::string extension = png ? ".png" : ".jpg";
    std::vector<std::string> names;
    const int step = first <= last ? 1 : -1;
    // The end test comes after the push, so `last` itself is included and equal ends give one
    // name. A run from 3 to 1 steps by -1 and gives 3, 2, 1.
    for (int n = first;; n += step) {
        names.push_back(prefix + std::to_string(n) + extension);
        if (n == last) break;
    }
    return names;
}

engine::Vector<engine::SpriteFrame*> AnimationHelp::getAnimFrames(const std::string& prefix, int first, int last,
                                                                  bool png)
{
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    engine::Vector<engine::SpriteFrame*> frames;
    for (const std::string& name : _frameNames(prefix, first, last, png)) {
        // A missing file is reported by exists(), and a file that yields no texture is skipped as
        // well. The animation then gets fewer frames, with no gap in their place.
        engine::Texture2D* texture = AssetCheck::exists(name) ? textures->addImage(name) : nullptr;
        if (!texture) continue;
        const engine::Size size = texture->getContentSizeInPixels();
        frames.pushBack(engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height)));
    }
    return frames;
}

engine::Vector<engine::SpriteFrame*> AnimationHelp::getAnimFramesCache(const std::string& prefix, int first, int last,
                                                                       bool png)
{
    // Nothing is loaded here, so the sheet holding these frames must already be in the cache.
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::Vector<engine::SpriteFrame*> frames;
    for (const std::string& name : _frameNames(prefix, first, last, png)) {
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name))
            frames.pushBack(frame);
        else
            AssetCheck::reportMissing(name);
    }
    return frames;
}

engine::Animate* AnimationHelp::_animate(const engine::Vector<engine::SpriteFrame*>& frames, bool restore, float delay,
                                         unsigned loops)
{
    // Five frames at a delay of 0.1 with 2 loops play for 1 second; each skipped picture shortens
    // that.
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay, loops);
    animation->setRestoreOriginalFrame(restore);
    return engine::Animate::create(animation);
}

engine::Animate* AnimationHelp::createAnimate(const std::string& prefix, int first, int last, bool restore, bool png,
                                              float delay, unsigned loops)
{
    return _animate(getAnimFrames(prefix, first, last, png), restore, delay, loops);
}

engine::Animate* AnimationHelp::createAnimateCache(const std::string& prefix, int first, int last, bool restore,
                                                   bool png, float delay, unsigned loops)
{
    return _animate(getAnimFramesCache(prefix, first, last, png), restore, delay, loops);
}

void AnimationHelp::removeFrames(const std::string& prefix, int first, int last, bool png)
{
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    // The keys are the names that getAnimFrames passed to addImage, so use the same prefix, range
    // and extension. The sprite-frame cache is left alone.
    for (const std::string& name : _frameNames(prefix, first, last, png)) textures->removeTextureForKey(name);
}
