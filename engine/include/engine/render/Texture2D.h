#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/render/GL.h"
#include "engine/render/PixelFormat.h"

namespace engine {

class Image;

// A GL texture: clamp-to-edge, no mipmaps, linear filtering unless set to nearest. Without a GL context the
// texture keeps its size and format but has no GL name (0) and draws nothing.
class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    // Uploads `data` (rows top first, tightly packed; null allocates undefined contents) of the given format
    // and pixel size. `contentSize` is the size in points (pixel size when zero). Rejects sizes below 1 or
    // above the GL maximum and data shorter than the pixel size needs (one log line, false).
    bool initWithData(const void* data, std::size_t dataLength, PixelFormat format, int pixelsWide,
                      int pixelsHigh, const Size& contentSize = Size::ZERO);
    // Uploads a decoded picture: straight-alpha pictures are premultiplied on upload; pictures without alpha
    // go up as RGB888. The texture then reports premultiplied alpha.
    bool initWithImage(Image* image);

    static Texture2D* createWithData(const void* data, std::size_t dataLength, PixelFormat format, int pixelsWide,
                                     int pixelsHigh, const Size& contentSize = Size::ZERO);
    static Texture2D* createWithImage(Image* image);
    // Two-phase creation entries (createWithInit).
    bool init(const void* data, std::size_t dataLength, PixelFormat format, int pixelsWide, int pixelsHigh,
              const Size& contentSize);
    bool init(Image* image);

    // Replaces the pixels of the sub-rectangle (x, y, w, h) (x, y counted from the first row uploaded) with
    // `data` in the texture's own format. A rectangle outside the texture logs and returns false.
    bool updateWithData(const void* data, int x, int y, int width, int height);

    // Linear filtering (the default) / nearest-texel filtering.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntialiased() const { return _antialiased; }

    GLuint getName() const { return _name; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    const Size& getContentSize() const { return _contentSize; }
    Size getContentSizeInPixels() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    PixelFormat getPixelFormat() const { return _format; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { _premultiplied = premultiplied; }
    // True for formats with an alpha channel.
    bool hasAlpha() const;

private:
    void applyFilter();

    GLuint _name = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _contentSize;
    PixelFormat _format = PixelFormat::NONE;
    bool _premultiplied = false;
    bool _antialiased = true;
};

} // namespace engine
