/*
 * Draws a panel with an optional background colour and picture, and can clip its contents to its
 * rectangle. The background setters store their values and update the child renderers if these
 * exist; layoutBackGround() then fits both to the content size, also whenever that size changes.
 * With clipping on, visit() replaces Widget's drawing by a scissor or stencil pass around
 * visitContents().
 */
#include "engine/ui/Layout.h"

#include "engine/2d/LayerColor.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/render/Clipping.h"
#include "engine/render/Renderer.h"
#include "ui/Picture.h"

namespace engine::ui {

namespace {
// The colour lies behind the picture, and both have a negative z to stay behind children at z 0
// and above.
constexpr int kColorZ = -2;
constexpr int kImageZ = -1;
} // namespace

Layout* Layout::create() { return createWithInit<Layout>(); }

bool Layout::init()
{
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(false);
    return true;
}

std::string Layout::getDescription() const { return "Layout tag = " + std::to_string(_tag); }

// ---- background ----

void Layout::setBackGroundColorType(BackGroundColorType type)
{
    _colorType = type;
    if (type == BackGroundColorType::NONE) {
        if (_colorRenderer) removeProtectedChild(_colorRenderer);
        _colorRenderer = nullptr;
        return;
    }
    // The layer is created on first use and kept when the type changes again. Colour and opacity
    // are applied here because their setters only store the values while there is no layer.
    if (!_colorRenderer) {
        _colorRenderer = LayerColor::create();
        addProtectedChild(_colorRenderer, kColorZ);
    }
    _colorRenderer->setColor(_backGroundColor);
    _colorRenderer->setOpacity(_backGroundOpacity);
    layoutBackGround();
}

void Layout::setBackGroundColor(const Color3B& color)
{
    _backGroundColor = color;
    if (_colorRenderer) _colorRenderer->setColor(color);
}

void Layout::setBackGroundColorOpacity(std::uint8_t opacity)
{
    _backGroundOpacity = opacity;
    if (_colorRenderer) _colorRenderer->setOpacity(opacity);
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type)
{
    if (!_imageRenderer) {
        _imageRenderer = Scale9Sprite::create();
        addProtectedChild(_imageRenderer, kImageZ);
    }
    _backGroundImageName = name;
    _backGroundImageSize = picture::show(_imageRenderer, picture::load(name, type), _backGroundCapInsets);
    layoutBackGround();
}

void Layout::removeBackGroundImage()
{
    // The child is removed before the pointer is cleared; the next setBackGroundImage() then
    // creates a new sprite, which receives the stored cap insets.
    if (_imageRenderer) removeProtectedChild(_imageRenderer);
    _imageRenderer = nullptr;
    _backGroundImageName.clear();
    _backGroundImageSize = Size::ZERO;
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    _backGroundScale9 = enabled;
    layoutBackGround();
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets)
{
    _backGroundCapInsets = capInsets;
    // With no sprite, or a hidden one, the insets are only stored, and setBackGroundImage() hands
    // them over with the next picture.
    if (_imageRenderer && _imageRenderer->isVisible()) _imageRenderer->setCapInsets(capInsets);
    layoutBackGround();
}

void Layout::onSizeChanged() { layoutBackGround(); }

void Layout::layoutBackGround()
{
    if (_colorRenderer) _colorRenderer->changeWidthAndHeight(_contentSize.width, _contentSize.height);
    if (_imageRenderer) picture::fit(_imageRenderer, _contentSize, _backGroundScale9, true);
}

// ---- clipping ----

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags)
{
    if (!_clippingEnabled) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (!_visible) return;
    // This path bypasses Widget::visit, so it has to check visibility and work out the flags for
    // the contents itself.
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    const float w = _contentSize.width, h = _contentSize.height;
    if (_clippingType == ClippingType::SCISSOR) {
        // A Rect cannot hold an angle, so a rotated panel is clipped to an upright rectangle here.
        // The stencil branch below draws its mask with the full transform and so follows the
        // rotation.
        pushScissorClip(renderer, _globalZOrder, _modelViewTransform.transformRect(Rect(0.0f, 0.0f, w, h)));
        visitContents(renderer, flags);
        popScissorClip(renderer, _globalZOrder);
        return;
    }
    // The mask is the panel's rectangle, drawn with the panel's transform into the stencil only.
    const Color4B white = Color4B::WHITE;
    const Quad mask{{{0.0f, h, 0.0f}, white, {}}, {{0.0f, 0.0f, 0.0f}, white, {}}, {{w, h, 0.0f}, white, {}},
                    {{w, 0.0f, 0.0f}, white, {}}};
    // The order matters: the mask goes between the first two calls, the contents between the last
    // two, and endStencilClip() must close what was begun, just as the pop matches the push above.
    beginStencilClip(renderer, _globalZOrder);
    renderer->addQuads(_globalZOrder, DrawState{nullptr, nullptr, BlendFunc::DISABLE}, &mask, 1, _modelViewTransform);
    beginStencilClipContent(renderer, _globalZOrder);
    visitContents(renderer, flags);
    endStencilClip(renderer, _globalZOrder);
}

} // namespace engine::ui
