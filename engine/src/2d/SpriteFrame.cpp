/*
 * Describes a rectangle of a texture together with what is needed to place it: rotation, trim
 * offset and untrimmed size. The create methods load or take a texture and end in init, which
 * stores the fields.
 */
#include "engine/2d/SpriteFrame.h"

#include <cmath>

#include "engine/2d/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    return createWithTexture(Director::getInstance()->getTextureCache()->addImage(filename), rect);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    return createWithTexture(Director::getInstance()->getTextureCache()->addImage(filename), rect, rotated, offset,
                             originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    // Without trim data the frame counts as untrimmed: zero offset and an original size equal to
    // the rectangle's, made positive.
    return createWithTexture(texture, rect, false, Vec2::ZERO, Size(std::fabs(rect.size.width), std::fabs(rect.size.height)));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    return createWithInit<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    // A file that could not be loaded arrives here as a null texture and makes init fail.
    if (!texture) return false;
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const
{
    // The copy refers to the same texture; only the description is duplicated.
    return createWithTexture(_texture.get(), _rect, _rotated, _offset, _originalSize);
}

} // namespace engine
