/*
 * Keeps textures by key so that a picture is decoded and uploaded once and then shared. Both
 * addImage() forms look in the map first and build a texture only on a miss; failures store
 * nothing, so a later call tries again. Lookup and removal by key accept either the stored key or
 * a name that the path resolver turns into one.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache* TextureCache::create() { return createWithInit<TextureCache>(); }

TextureCache::~TextureCache() = default;

void TextureCache::setPathResolver(PathResolver resolver) { _resolver = std::move(resolver); }

std::string TextureCache::fullPathForName(const std::string& name) const { return _resolver ? _resolver(name) : name; }

// The key is tried as it stands first, which finds textures stored under a caller's own key. Only
// then is it taken as a file name and resolved.
std::string TextureCache::resolveKey(const std::string& key) const
{
    if (_textures.at(key)) return key;
    return fullPathForName(key);
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty()) {
        logLevel(LogLevel::Error, "TextureCache: empty picture name");
        return nullptr;
    }
    std::string fullPath = fullPathForName(path);
    if (fullPath.empty()) {
        logLevel(LogLevel::Error, "TextureCache: cannot find '%s'", path.c_str());
        return nullptr;
    }
    // The full path is the key, so different names that resolve to one file share a texture.
    if (Texture2D* cached = _textures.at(fullPath)) return cached;
    // Image logs the one line naming the file when it cannot be read or decoded.
    Image image;
    if (!image.initWithImageFile(fullPath)) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(&image);
    if (!texture) return nullptr;
    _textures.insert(fullPath, texture);
    return texture;
}

// Uses the key unresolved. A texture already stored under it wins, even if a different image, or
// none, is passed.
Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    if (Texture2D* cached = _textures.at(key)) return cached;
    if (!image) {
        logLevel(LogLevel::Error, "TextureCache: no picture for '%s'", key.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    // Without a key the texture is returned but not cached.
    if (!key.empty()) _textures.insert(key, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const { return _textures.at(resolveKey(key)); }

void TextureCache::removeTextureForKey(const std::string& key) { _textures.erase(resolveKey(key)); }

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) return;
    // Does not stop at the first match, as one texture can be stored under several keys.
    for (const std::string& key : _textures.keys())
        if (_textures.at(key) == texture) _textures.erase(key);
}

void TextureCache::removeUnusedTextures()
{
    for (const std::string& key : _textures.keys()) {
        Texture2D* texture = _textures.at(key);
        // A count of 1 leaves room for a single holder, the cache itself, so nobody else is using
        // the texture.
        if (texture->getReferenceCount() == 1) _textures.erase(key);
    }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const
{
    for (const auto& [key, value] : _textures)
        if (value == texture) return key;
    return "";
}

std::string TextureCache::getCachedTextureInfo() const
{
    std::vector<std::string> keys = _textures.keys();
    // Sorted so that reports can be compared whatever the map's own order.
    std::sort(keys.begin(), keys.end());
    std::string info;
    std::size_t totalBytes = 0;
    char line[512];
    for (const std::string& key : keys) {
        Texture2D* t = _textures.at(key);
        // Counts the single uploaded level: 256x256 at 4 bytes per pixel is 262144 bytes, shown as
        // 256 KB.
        std::size_t bytes = std::size_t(t->getPixelsWide()) * t->getPixelsHigh() * bytesPerPixel(t->getPixelFormat());
        totalBytes += bytes;
        // Cut off at 511 characters, so a very long key can cost the line its tail, including the
        // line break.
        std::snprintf(line, sizeof(line), "\"%s\" rc=%u id=%u %dx%d %s %zu KB\n", key.c_str(), t->getReferenceCount(),
                      t->getName(), t->getPixelsWide(), t->getPixelsHigh(), pixelFormatName(t->getPixelFormat()),
                      bytes / 1024);
        info += line;
    }
    // The sum is taken in bytes and rounded down once, so it can exceed the lines above: two
    // textures of 1600 bytes show 1 KB each but 3 KB in total.
    std::snprintf(line, sizeof(line), "TextureCache: %zu textures, %zu KB", keys.size(), totalBytes / 1024);
    return info + line;
}

} // namespace engine
