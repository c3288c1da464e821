#pragma once

#include <functional>
#include <string>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture2D;

// Textures by key (the full path of their file). One per director.
class TextureCache : public Ref {
public:
    using PathResolver = std::function<std::string(const std::string&)>;

    static TextureCache* create();
    bool init() { return true; }
    ~TextureCache() override;

    // Turns a relative name into the full path used as key (the platform's file lookup). Default: identity.
    // An empty result means "not found".
    void setPathResolver(PathResolver resolver);
    std::string fullPathForName(const std::string& name) const;

    // The texture of the picture file; loaded (decoded, uploaded premultiplied) on first use. Null with one
    // log line naming the file when it is missing or cannot be decoded.
    Texture2D* addImage(const std::string& path);
    // A texture made from `image`, kept under `key`; an existing texture of that key is returned as is.
    Texture2D* addImage(Image* image, const std::string& key);

    // Lookups take a key as given or as the resolver turns it into a full path.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // The key of a cached texture, or "".
    std::string getKeyForTexture(const Texture2D* texture) const;
    std::size_t getTextureCount() const { return _textures.size(); }
    // One line per texture (key, reference count, pixel size, format) and a total.
    std::string getCachedTextureInfo() const;

private:
    std::string resolveKey(const std::string& key) const;

    Map<std::string, Texture2D*> _textures;
    PathResolver _resolver;
};

} // namespace engine
