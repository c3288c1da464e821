#pragma once

#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/render/GL.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Projection.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;
class Renderer;

// An off-screen drawing target: a framebuffer object with a colour texture and, when asked, a
// depth24/stencil8 renderbuffer. It covers (0, 0)-(width, height), one pixel per point. Row 0 of the
// texture is the target's bottom row, so a quad showing the texture upright flips its v coordinates.
class RenderTarget : public Ref {
public:
    RenderTarget() = default;
    ~RenderTarget() override;

    // Sizes below 1 or above the GL maximum, a format GL cannot render to, or an incomplete framebuffer log
    // one line and give null. The new target is transparent black. Without a GL context the target is an
    // empty shell (GL names 0) that draws nothing and reads back transparent.
    static RenderTarget* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                                bool depthStencil = false);
    bool init(int width, int height, PixelFormat format, bool depthStencil);

    // Queues the target's group: what is queued until end() draws into the target with its own viewport,
    // projection and no outer scissor or stencil clipping; the outer target is restored after it.
    void begin(Renderer* renderer, float globalZ = 0.0f);
    // Queues a clear of the target at the start of the current group (call between begin and end).
    void clear(Renderer* renderer, const Color4F& color, GLbitfield buffers = GL_COLOR_BUFFER_BIT,
               float depth = 1.0f, int stencil = 0);
    void end(Renderer* renderer);

    // Clears at once (outside the queue).
    void clearNow(const Color4F& color, GLbitfield buffers = GL_COLOR_BUFFER_BIT, float depth = 1.0f,
                  int stencil = 0);
    // Reads the whole target at once as RGBA8 (premultiplied), rows bottom-up.
    bool readPixels(std::uint8_t* out) const;
    // The target's pixels as an RGBA8888 image (premultiplied), upright unless asked otherwise; autoreleased.
    Image* newImage(bool upright = true) const;

    void setProjectionKind(projection::Kind kind) { _projectionKind = kind; }
    projection::Kind getProjectionKind() const { return _projectionKind; }

    Texture2D* getTexture() const { return _texture.get(); }
    GLuint getFramebuffer() const { return _framebuffer; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    PixelFormat getPixelFormat() const { return _format; }
    bool hasDepthStencil() const { return _depthStencilBuffer != 0; }

private:
    struct SavedState;
    void executeBegin(Renderer* renderer, SavedState& saved);
    void executeEnd(Renderer* renderer, const SavedState& saved);

    RefPtr<Texture2D> _texture;
    GLuint _framebuffer = 0;
    GLuint _depthStencilBuffer = 0;
    int _width = 0;
    int _height = 0;
    PixelFormat _format = PixelFormat::NONE;
    projection::Kind _projectionKind = projection::Kind::Orthographic;
};

} // namespace engine
