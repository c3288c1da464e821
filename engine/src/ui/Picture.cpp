/*
 * Finds a picture, puts it on a renderer and fits it to a widget. fit works from the renderer's
 * original size, so show has to set the frame before it.
 */
#include "ui/Picture.h"

#include "engine/2d/Director.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine::ui::picture {

SpriteFrame* load(const std::string& name, TextureResType type)
{
    if (name.empty()) return nullptr;
    if (type == TextureResType::PLIST) return SpriteFrameCache::getInstance()->findSpriteFrame(name, "ui");
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(name);
    if (!texture) return nullptr;
    return SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Size show(Scale9Sprite* renderer, SpriteFrame* frame, const Rect& capInsets)
{
    renderer->setVisible(frame != nullptr);
    if (!frame) return Size::ZERO;
    renderer->setSpriteFrame(frame, capInsets);
    return renderer->getOriginalSize();
}

void fit(Scale9Sprite* renderer, const Size& size, bool scale9, bool natural, float zoom)
{
    renderer->setPosition(size.width / 2, size.height / 2);
    const Size& original = renderer->getOriginalSize();
    if (scale9) {
        renderer->setPreferredSize(size);
        renderer->setScale(zoom);
        return;
    }
    // Undoes the stretching of an earlier nine-slice fit, so the scale below starts from the
    // picture's own size.
    renderer->setPreferredSize(original);
    // An original size of zero would otherwise be a divisor below.
    if (natural || original.width <= 0.0f || original.height <= 0.0f) {
        renderer->setScale(zoom);
        return;
    }
    // Each axis scales alone: a 50x50 picture in a 100x25 widget gets 2 and 0.5.
    renderer->setScale(size.width / original.width * zoom, size.height / original.height * zoom);
}

} // namespace engine::ui::picture
