#include "engine/2d/RenderServices.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
Renderer* g_renderer = nullptr;
TextureCache* g_textureCache = nullptr;

TextureCache* makeTextureCache()
{
    TextureCache* cache = TextureCache::create();
    cache->retain();
    // A name that is not there resolves to "" without a line of its own: the cache logs the miss once.
    cache->setPathResolver([](const std::string& name) {
        FileUtils* files = FileUtils::getInstance();
        return files->isFileExist(name) ? files->fullPathForFilename(name) : std::string();
    });
    return cache;
}
} // namespace

Renderer* RenderServices::getRenderer()
{
    // Lives for the whole process (never deleted: GL may be gone by static destruction time).
    static Renderer* fallback = new Renderer();
    return g_renderer ? g_renderer : fallback;
}

void RenderServices::setRenderer(Renderer* renderer) { g_renderer = renderer; }

TextureCache* RenderServices::getTextureCache()
{
    if (!g_textureCache) g_textureCache = makeTextureCache();
    return g_textureCache;
}

void RenderServices::setTextureCache(TextureCache* cache)
{
    if (cache) cache->retain();
    if (g_textureCache) g_textureCache->release();
    g_textureCache = cache;
}

} // namespace engine
