#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

namespace engine {

// A rectangle of a texture as a picture: `rect` in texture pixels with its origin at the top-left of the
// region (rows counted downwards, as uploaded). A negative width or height reaches the other way from the
// origin and mirrors the picture on that axis. A rotated region lies in the texture turned a quarter
// clockwise, |height| pixels wide and |width| pixels high.
struct TextureRegion {
    const Texture2D* texture = nullptr;
    Rect rect;
    bool rotated = false;

    // Texture coordinate of the point (fx, fy) of the picture: fractions of its width from the left and of
    // its height from the top.
    Vec2 texCoord(float fx, float fy) const
    {
        float x, y;
        if (rotated) {
            x = rect.origin.x + (1.0f - fy) * rect.size.height;
            y = rect.origin.y + fx * rect.size.width;
        } else {
            x = rect.origin.x + fx * rect.size.width;
            y = rect.origin.y + fy * rect.size.height;
        }
        if (!texture) return {0.0f, 0.0f};
        return {x / float(texture->getPixelsWide()), y / float(texture->getPixelsHigh())};
    }
};

// A quad covering `box` (node space, origin bottom-left) that shows the part (fx0, fy0)-(fx1, fy1) of the
// region (fractions as in texCoord, fy from the top), in one colour.
inline Quad regionQuad(const TextureRegion& region, const Rect& box, float fx0, float fy0, float fx1, float fy1,
                       Color4B color)
{
    const float x0 = box.getMinX(), x1 = box.getMaxX(), y0 = box.getMinY(), y1 = box.getMaxY();
    Quad q;
    q.tl = {{x0, y1, 0.0f}, color, region.texCoord(fx0, fy0)};
    q.bl = {{x0, y0, 0.0f}, color, region.texCoord(fx0, fy1)};
    q.tr = {{x1, y1, 0.0f}, color, region.texCoord(fx1, fy0)};
    q.br = {{x1, y0, 0.0f}, color, region.texCoord(fx1, fy1)};
    return q;
}

// The vertex colour of a drawable: its displayed colour and opacity, the colour multiplied by the opacity
// when its picture is premultiplied.
inline Color4B vertexColor(const Color3B& color, std::uint8_t opacity, bool premultiplied)
{
    if (!premultiplied) return {color, opacity};
    return {multiplyChannel(color.r, opacity), multiplyChannel(color.g, opacity), multiplyChannel(color.b, opacity),
            opacity};
}

} // namespace engine
