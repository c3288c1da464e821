#pragma once

namespace engine {

class Renderer;
class TextureCache;

// Where drawables find the renderer they queue into outside a visit (render textures' begin/end) and the
// texture cache their pictures come from. The director installs its own; until something is installed,
// process-wide ones are made on first use (the texture cache then resolves names through FileUtils).
class RenderServices {
public:
    static Renderer* getRenderer();
    // Not owned. Null goes back to the process-wide renderer.
    static void setRenderer(Renderer* renderer);

    static TextureCache* getTextureCache();
    // Retained. Null goes back to a fresh process-wide cache.
    static void setTextureCache(TextureCache* cache);
};

} // namespace engine
