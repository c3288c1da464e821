/*
 * Shows one picture through a Scale9Sprite child at z -1. loadTexture() records the picture's size
 * and reports it to Widget, while changes of scale-9 mode or cap insets end in onSizeChanged(),
 * which fits the sprite to the content size.
 */
#include "engine/ui/ImageView.h"

#include "engine/2d/Scale9Sprite.h"
#include "ui/Picture.h"

namespace engine::ui {

ImageView* ImageView::create() { return createWithInit<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type)
{
    return createWithInit<ImageView>(name, type);
}

bool ImageView::init()
{
    if (!Widget::init()) return false;
    _renderer = Scale9Sprite::create();
    addProtectedChild(_renderer, -1);
    _renderer->setVisible(false);
    ignoreContentAdaptWithSize(true);
    return true;
}

bool ImageView::init(const std::string& name, TextureResType type)
{
    // The sprite has to exist before loadTexture() hands it to picture::show.
    if (!init()) return false;
    loadTexture(name, type);
    return true;
}

std::string ImageView::getDescription() const { return "ImageView tag = " + std::to_string(_tag); }

void ImageView::loadTexture(const std::string& name, TextureResType type)
{
    _textureSize = picture::show(_renderer, picture::load(name, type), _capInsets);
    updateContentSizeWithTextureSize(_textureSize);
}

void ImageView::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    // Turning scale-9 on also ends the ignore-size mode set in init(); turning it off does not
    // bring that mode back.
    if (enabled) ignoreContentAdaptWithSize(false);
    onSizeChanged();
}

void ImageView::setCapInsets(const Rect& capInsets)
{
    _capInsets = capInsets;
    // While the sprite is hidden the insets are only stored; the next loadTexture() passes them
    // on.
    if (_renderer->isVisible()) _renderer->setCapInsets(capInsets);
    onSizeChanged();
}

void ImageView::onSizeChanged()
{
    if (_renderer) picture::fit(_renderer, _contentSize, _scale9Enabled, _ignoreSize);
}

Node* ImageView::getVirtualRenderer() { return _renderer; }

} // namespace engine::ui
