#include "scenes/HandOverPicture.h"

#include "engine/2d/Director.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace {
// A 24-bit depth and 8-bit stencil buffer, so that clipping nodes among the layers draw as on the screen.
constexpr unsigned kDepth24Stencil8 = 0x88F0;
} // namespace

bool HandOverPicture::save(engine::Node* node, int width, int height, const std::string& path)
{
    engine::RenderTexture* texture =
        width > 0 && height > 0
            ? engine::RenderTexture::create(width, height, engine::PixelFormat::RGBA8888, kDepth24Stencil8)
            : nullptr;
    if (!texture) {
        engine::log("HandOverPicture: no %d x %d picture for %s", width, height, path.c_str());
        return false;
    }
    texture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0);
    if (node) {
        const engine::Vec2 position = node->getPosition();
        node->setPosition(width / 2.0f, height / 2.0f);
        node->visit(); // by its own transform alone
        node->setPosition(position);
    }
    texture->end();
    engine::Director::getInstance()->getRenderer()->render();
    // A temporary picture: it takes no part in saving and restoring textures around the background.
    texture->getEventDispatcher()->removeEventListenersForTarget(texture);
    engine::Image* image = texture->newImage(true);
    if (!image || !image->saveToFile(path)) {
        engine::log("HandOverPicture: could not write %s", path.c_str());
        return false;
    }
    return true;
}

engine::Sprite* HandOverPicture::load(const std::string& path)
{
    engine::Director::getInstance()->getTextureCache()->removeTextureForKey(path);
    engine::Sprite* sprite =
        engine::FileUtils::getInstance()->isFileExist(path) ? engine::Sprite::create(path) : nullptr;
    if (!sprite) engine::log("HandOverPicture: cannot read %s", path.c_str());
    return sprite;
}
