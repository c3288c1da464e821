/*
 * Makes and updates GL textures from raw pixels or from a decoded image. Both create functions end
 * in initWithData(), which checks sizes before it touches GL; images with straight alpha are
 * premultiplied on the way. Without a GL context an object still takes on its size and format but
 * has no GL name, and later updates and filter changes leave GL alone. Uploads bind to unit 0
 * directly, so code that remembers bindings has to forget them afterwards, as Renderer does after
 * its callbacks.
 */
#include "engine/render/Texture2D.h"

#include <vector>

#include "Premultiply.h"
#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"

namespace engine {

namespace {
struct GLFormat {
    GLenum format;
    GLenum type;
};

// The result's format also serves as the internal format in glTexImage2D; OpenGL ES 2 requires the
// two to match. NONE has no GL counterpart and gives zeros.
GLFormat glFormatOf(PixelFormat format)
{
    switch (format) {
    case PixelFormat::RGBA8888: return {GL_RGBA, GL_UNSIGNED_BYTE};
    case PixelFormat::RGB888: return {GL_RGB, GL_UNSIGNED_BYTE};
    case PixelFormat::RGB565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case PixelFormat::RGBA4444: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case PixelFormat::A8: return {GL_ALPHA, GL_UNSIGNED_BYTE};
    case PixelFormat::NONE: break;
    }
    return {0, 0};
}
} // namespace

Texture2D::~Texture2D()
{
    // Needs a current context; without one the GL name is left alone.
    if (_name && GLContext::current()) glDeleteTextures(1, &_name);
}

Texture2D* Texture2D::createWithData(const void* data, std::size_t dataLength, PixelFormat format, int pixelsWide,
                                     int pixelsHigh, const Size& contentSize)
{
    return createWithInit<Texture2D>(data, dataLength, format, pixelsWide, pixelsHigh, contentSize);
}

Texture2D* Texture2D::createWithImage(Image* image) { return createWithInit<Texture2D>(image); }

bool Texture2D::init(const void* data, std::size_t dataLength, PixelFormat format, int pixelsWide, int pixelsHigh,
                     const Size& contentSize)
{
    return initWithData(data, dataLength, format, pixelsWide, pixelsHigh, contentSize);
}

bool Texture2D::init(Image* image) { return initWithImage(image); }

bool Texture2D::initWithData(const void* data, std::size_t dataLength, PixelFormat format, int pixelsWide,
                             int pixelsHigh, const Size& contentSize)
{
    GLContext* context = GLContext::shared();
    // Without a context to ask, 16384 serves as the size limit.
    GLint maxSize = context ? context->getMaxTextureSize() : 16384;
    if (bytesPerPixel(format) == 0 || pixelsWide < 1 || pixelsHigh < 1 || pixelsWide > maxSize || pixelsHigh > maxSize) {
        logLevel(LogLevel::Error, "Texture2D: cannot make a %dx%d %s texture (sizes 1..%d)", pixelsWide, pixelsHigh,
                 pixelFormatName(format), maxSize);
        return false;
    }
    std::size_t needed = static_cast<std::size_t>(pixelsWide) * pixelsHigh * bytesPerPixel(format);
    // Null data is allowed: GL then reserves storage with undefined contents, to be filled by
    // updateWithData(). Data that is given may be longer than needed, but not shorter.
    if (data && dataLength < needed) {
        logLevel(LogLevel::Error, "Texture2D: %zu bytes given for a %dx%d %s texture that needs %zu", dataLength,
                 pixelsWide, pixelsHigh, pixelFormatName(format), needed);
        return false;
    }
    if (context) {
        // Clears errors left by earlier calls, so that the check below speaks only of this
        // texture.
        while (glGetError() != GL_NO_ERROR) {}
        GLuint name = 0;
        glGenTextures(1, &name);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        // Rows are tightly packed. An RGB888 row of 3 pixels has 9 bytes, but GL's default
        // alignment of 4 would step 12 bytes and skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLFormat gl = glFormatOf(format);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl.format), pixelsWide, pixelsHigh, 0, gl.format, gl.type, data);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            glDeleteTextures(1, &name);
            logLevel(LogLevel::Error, "Texture2D: GL error 0x%04X making a %dx%d %s texture", error, pixelsWide,
                     pixelsHigh, pixelFormatName(format));
            return false;
        }
        // The former texture goes only after the new one has succeeded, so a failed call leaves
        // the object as it was.
        if (_name) glDeleteTextures(1, &_name);
        _name = name;
    }
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _format = format;
    // A zero content size means the whole texture, one unit per pixel.
    _contentSize = contentSize == Size::ZERO ? Size(float(pixelsWide), float(pixelsHigh)) : contentSize;
    // Required for drawing, not just for looks: GL's default minifying filter expects mipmaps, and
    // only level 0 is uploaded.
    applyFilter();
    return true;
}

bool Texture2D::initWithImage(Image* image)
{
    if (!image || image->getWidth() < 1 || image->getHeight() < 1) {
        logLevel(LogLevel::Error, "Texture2D: no picture to make a texture of");
        return false;
    }
    std::size_t pixels = static_cast<std::size_t>(image->getWidth()) * image->getHeight();
    bool ok;
    // Straight alpha is converted into a copy, so the image stays unchanged: (255, 0, 0, 128)
    // becomes (128, 0, 0, 128). The buffers are sized for four bytes per pixel, so an image with
    // alpha must hold RGBA8888 data.
    if (image->hasAlpha() && !image->isPremultipliedAlpha()) {
        std::vector<std::uint8_t> premultiplied(pixels * 4);
        premultiply::apply(image->getData(), premultiplied.data(), pixels);
        ok = initWithData(premultiplied.data(), premultiplied.size(), PixelFormat::RGBA8888, image->getWidth(),
                          image->getHeight());
    } else {
        ok = initWithData(image->getData(), image->getDataLen(), image->getPixelFormat(), image->getWidth(),
                          image->getHeight());
    }
    // Holds for opaque images too, since multiplying by full alpha changes nothing.
    if (ok) _premultiplied = true;
    return ok;
}

// No data length is passed, so the caller must supply width * height tightly packed pixels in the
// texture's own format. The area may touch the right and bottom edges: in a 64 pixel wide texture,
// x 32 with width 32 is accepted.
bool Texture2D::updateWithData(const void* data, int x, int y, int width, int height)
{
    if (!data || x < 0 || y < 0 || width < 1 || height < 1 || x + width > _pixelsWide || y + height > _pixelsHigh) {
        logLevel(LogLevel::Error, "Texture2D: update (%d, %d, %d x %d) outside the %dx%d texture", x, y, width, height,
                 _pixelsWide, _pixelsHigh);
        return false;
    }
    // Having no GL texture to write to is not treated as a failure; only bad arguments are.
    if (!_name || !GLContext::current()) return true;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLFormat gl = glFormatOf(_format);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, gl.format, gl.type, data);
    return true;
}

void Texture2D::setAntiAliasTexParameters()
{
    _antialiased = true;
    applyFilter();
}

void Texture2D::setAliasTexParameters()
{
    _antialiased = false;
    applyFilter();
}

// Called on each filter change and at the end of initWithData(). A choice made before there is a
// GL texture is thus kept in _antialiased and applied later.
void Texture2D::applyFilter()
{
    if (!_name || !GLContext::current()) return;
    GLint filter = _antialiased ? GL_LINEAR : GL_NEAREST;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Goes by the format alone: an RGBA8888 texture counts as having alpha even if all its pixels are
// opaque.
bool Texture2D::hasAlpha() const
{
    return _format == PixelFormat::RGBA8888 || _format == PixelFormat::RGBA4444 || _format == PixelFormat::A8;
}

} // namespace engine
