/*
 * Shows one rectangle of a texture as a single quad. The init methods and picture setters choose
 * texture, rectangle, rotation and trim offset, then go through setTextureRect, which sets the
 * content size and calls updateQuad. That method works out position, flipping and texture
 * coordinates ahead of time, so draw only submits _quad. A change of texture also runs
 * updateBlendFunc, which keeps blend mode and colour handling in step with the texture's alpha
 * format.
 */
#include "engine/2d/Sprite.h"

#include <cmath>

#include "2d/Creation.h"
#include "2d/TextureRegion.h"
#include "engine/2d/Director.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
Rect wholeTexture(const Texture2D* texture)
{
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}
// A rectangle may carry negative extents; sizes taken from it are made positive.
Size absoluteSize(const Rect& rect) { return Size(std::fabs(rect.size.width), std::fabs(rect.size.height)); }
} // namespace

Sprite* Sprite::create() { return createWithInit<Sprite>(); }

Sprite* Sprite::create(const std::string& filename)
{
    return initialised(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    return initialised(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return initialised(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return initialised(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return initialised(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return initialised(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    updateBlendFunc();
    // With an empty rectangle draw skips the sprite until a picture or a sized rectangle is set.
    setTextureRect(Rect::ZERO);
    return true;
}

bool Sprite::initWithFile(const std::string& filename)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) { return initWithTexture(texture, wholeTexture(texture)); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture || !Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The texture has to be in place before updateBlendFunc, which reads its alpha format, and
    // before the quad is built from it.
    _texture = texture;
    updateBlendFunc();
    setTextureRect(rect, rotated, absoluteSize(rect));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    // This first step sets up the node with the bare rectangle; setSpriteFrame then adds the trim
    // offset and the untrimmed size.
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name, "Sprite");
    return frame && initWithSpriteFrame(frame);
}

// ---- picture ----

void Sprite::setTexture(const std::string& filename)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    // A failed load leaves the current picture in place.
    if (!texture) return;
    setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture != _texture.get()) {
        _texture = texture;
        updateBlendFunc();
    }
    // An offset left from a trimmed frame would shift the full picture, so it is cleared before
    // the quad is rebuilt.
    _unflippedOffset = Vec2::ZERO;
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, absoluteSize(rect)); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rect = rect;
    _rectRotated = rotated;
    // Must come before updateQuad, which centres the drawn part within _contentSize.
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    if (frame->getTexture() != _texture.get()) {
        _texture = frame->getTexture();
        updateBlendFunc();
    }
    // Stored as the frame gives it; updateQuad applies the flip signs to a copy, so flipping back
    // and forth loses nothing.
    _unflippedOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name, "Sprite")) setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _unflippedOffset, _contentSize);
}

void Sprite::setFlippedX(bool flipped)
{
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped)
{
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateQuad();
}

void Sprite::updateQuad()
{
    const Size drawn = absoluteSize(_rect);
    const Vec2 offset(_flippedX ? -_unflippedOffset.x : _unflippedOffset.x,
                      _flippedY ? -_unflippedOffset.y : _unflippedOffset.y);
    // The drawn part sits at the centre of the untrimmed box, moved by the offset. For content
    // width 100, drawn width 60 and offset 5 the left edge is 5 + 20 = 25; flipped it is -5 + 20 =
    // 15, which is the margin that was on the right.
    _offsetPosition = Vec2(offset.x + (_contentSize.width - drawn.width) * 0.5f,
                           offset.y + (_contentSize.height - drawn.height) * 0.5f);
    const TextureRegion region{_texture.get(), _rect, _rectRotated};
    // Flipping swaps the texture fractions of opposite edges and leaves the box itself alone:
    // unflipped runs from 0 to 1, flipped from 1 to 0.
    const float fx0 = _flippedX ? 1.0f : 0.0f, fy0 = _flippedY ? 1.0f : 0.0f;
    _quad = regionQuad(region, Rect(_offsetPosition, drawn), fx0, fy0, 1.0f - fx0, 1.0f - fy0, _quad.tl.color);
    updateColor();
}

// ---- drawing state ----

void Sprite::updateBlendFunc()
{
    // Premultiplied blending does not scale the source colour by alpha, so opacity has to reach
    // the rgb channels as well; the two settings therefore change together. A missing texture
    // counts as not premultiplied.
    const bool premultiplied = _texture && _texture->hasPremultipliedAlpha();
    _blendFunc = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    setOpacityModifyRGB(premultiplied);
}

void Sprite::setOpacityModifyRGB(bool modify)
{
    if (_opacityModifyRGB == modify) return;
    _opacityModifyRGB = modify;
    updateColor();
}

void Sprite::updateColor()
{
    const Color4B color = vertexColor(_displayedColor, _displayedOpacity, _opacityModifyRGB);
    _quad.tl.color = _quad.bl.color = _quad.tr.color = _quad.br.color = color;
}

void Sprite::setGLProgram(GLProgram* program) { setGLProgramState(program ? GLProgramState::create(program) : nullptr); }

void Sprite::draw(Renderer* renderer, const Mat4& transform, std::uint32_t)
{
    if (_rect.size.width == 0.0f || _rect.size.height == 0.0f) return;
    // Without a texture the rectangle is drawn in the sprite's colour alone.
    DrawState state{_texture.get(), _texture ? _glProgramState : nullptr, _blendFunc};
    renderer->addQuads(_globalZOrder, state, &_quad, 1, transform);
}

std::string Sprite::getDescription() const { return "<Sprite | Tag = " + std::to_string(_tag) + ">"; }

} // namespace engine
