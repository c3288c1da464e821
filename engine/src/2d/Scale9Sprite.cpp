/*
 * Draws a picture stretched to any size by cutting it into a 3 by 3 grid: corners keep their size
 * while there is room, edges stretch along one axis and the centre along both. The variants that
 * take a picture end in setSpriteFrame, which stores texture, rectangle and rotation, then sets
 * insets and content size. Changes to insets or size rebuild _quads through updateQuads, while
 * updateColor only recolours them. draw submits the finished quads and computes no geometry.
 */
#include "engine/2d/Scale9Sprite.h"

#include <cmath>

#include "2d/Creation.h"
#include "2d/TextureRegion.h"
#include "engine/2d/Director.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() { return createWithInit<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return create(file, Rect::ZERO, Rect::ZERO); }

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file)
{
    return create(file, Rect::ZERO, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    return initialised(new (std::nothrow) Scale9Sprite(),
                       [&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    return initialised(new (std::nothrow) Scale9Sprite(),
                       [&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    return initialised(new (std::nothrow) Scale9Sprite(),
                       [&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

bool Scale9Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) return false;
    // A zero rectangle stands for the whole texture, which is how the overloads without a rect
    // reach this method.
    const Rect used = rect == Rect::ZERO ? Rect(Vec2::ZERO, texture->getContentSize()) : rect;
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, used), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame || !init()) return false;
    setSpriteFrame(frame, capInsets);
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name, "Scale9Sprite");
    return frame && initWithSpriteFrame(frame, capInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame) return;
    // Compare before _texture is overwritten. The blend function is reset only for a different
    // texture, so one already in place survives a change of frame within the same texture.
    const bool textureChanged = frame->getTexture() != _texture.get();
    _texture = frame->getTexture();
    _rect = frame->getRect();
    _rotated = frame->isRotated();
    _originalSize = Size(std::fabs(_rect.size.width), std::fabs(_rect.size.height));
    if (textureChanged)
        _blendFunc = _texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    setCapInsets(capInsets);
    // A new frame resets the node to the picture's own size, so any other size has to be set after
    // the frame.
    setContentSize(_originalSize);
}

// ---- insets ----

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    const Size& o = _originalSize;
    // A zero rectangle selects the middle third. For a 90 by 60 picture that is Rect(30, 20, 30,
    // 20), giving insets of 30 left and right (90 - 60) and 20 top and bottom (60 - 40). The
    // rectangle's y counts from the top of the picture.
    const Rect centre = capInsets == Rect::ZERO ? Rect(o.width / 3, o.height / 3, o.width / 3, o.height / 3) : capInsets;
    _insetLeft = centre.getMinX();
    _insetTop = centre.getMinY();
    _insetRight = o.width - centre.getMaxX();
    _insetBottom = o.height - centre.getMaxY();
    updateQuads();
}

Rect Scale9Sprite::getCapInsets() const
{
    return Rect(_insetLeft, _insetTop, _originalSize.width - _insetLeft - _insetRight,
                _originalSize.height - _insetTop - _insetBottom);
}

void Scale9Sprite::setInsetLeft(float inset)
{
    _insetLeft = inset;
    updateQuads();
}

void Scale9Sprite::setInsetTop(float inset)
{
    _insetTop = inset;
    updateQuads();
}

void Scale9Sprite::setInsetRight(float inset)
{
    _insetRight = inset;
    updateQuads();
}

void Scale9Sprite::setInsetBottom(float inset)
{
    _insetBottom = inset;
    updateQuads();
}

void Scale9Sprite::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    updateQuads();
}

// ---- geometry ----

void Scale9Sprite::updateQuads()
{
    // Old quads go first, so the early return below leaves the sprite drawing nothing. The size
    // checks there also protect the divisions by o further down.
    _quads.clear();
    const Size& o = _originalSize;
    const Size& s = _contentSize;
    if (!_texture || o.width <= 0.0f || o.height <= 0.0f || s.width <= 0.0f || s.height <= 0.0f) return;
    // Insets that do not fit the size shrink in proportion.
    auto fit = [](float first, float second, float room, float* a, float* b) {
        // With insets 30 and 10 in a room of 20, the first becomes 20 * 30 / 40 = 15 and the
        // second 5, so the two parts meet without overlap. The picture fractions below still use
        // the full insets, so corners are squeezed and not cropped.
        if (first + second > room && first + second > 0.0f) {
            *a = room * first / (first + second);
            *b = room - *a;
        } else {
            *a = first;
            *b = second;
        }
    };
    float left, right, top, bottom;
    fit(_insetLeft, _insetRight, s.width, &left, &right);
    fit(_insetTop, _insetBottom, s.height, &top, &bottom);

    // Columns left to right and rows top to bottom: picture fractions and node-space edges.
    const float fx[4] = {0.0f, _insetLeft / o.width, 1.0f - _insetRight / o.width, 1.0f};
    const float fy[4] = {0.0f, _insetTop / o.height, 1.0f - _insetBottom / o.height, 1.0f};
    // A picture 90 wide with insets of 30, drawn 200 wide, gives edges 0, 30, 170, 200 against
    // fractions 0, 1/3, 2/3, 1, so the centre third covers 140.
    const float x[4] = {0.0f, left, s.width - right, s.width};
    // Node-space y grows upwards while rows run from the top, so this array descends and a box
    // takes its lower edge from row + 1.
    const float y[4] = {s.height, s.height - top, bottom, 0.0f};
    const TextureRegion region{_texture.get(), _rect, _rotated};
    const Color4B color = vertexColor(_displayedColor, _displayedOpacity, isOpacityModifyRGB());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect box(x[column], y[row + 1], x[column + 1] - x[column], y[row] - y[row + 1]);
            // Parts without area, such as a column with a zero inset, add no quad.
            if (box.size.width <= 0.0f || box.size.height <= 0.0f) continue;
            _quads.push_back(regionQuad(region, box, fx[column], fy[row], fx[column + 1], fy[row + 1], color));
        }
    }
}

void Scale9Sprite::updateColor()
{
    const Color4B color = vertexColor(_displayedColor, _displayedOpacity, isOpacityModifyRGB());
    for (Quad& q : _quads) q.tl.color = q.bl.color = q.tr.color = q.br.color = color;
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, std::uint32_t)
{
    if (_quads.empty()) return;
    renderer->addQuads(_globalZOrder, DrawState{_texture.get(), _glProgramState, _blendFunc}, _quads.data(),
                       _quads.size(), transform);
}

std::string Scale9Sprite::getDescription() const { return "<Scale9Sprite | Tag = " + std::to_string(_tag) + ">"; }

} // namespace engine
