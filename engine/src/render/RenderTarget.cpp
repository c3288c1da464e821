/*
 * Draws into a texture through a framebuffer object of its own. begin opens a group of render
 * commands with callbacks that bind the target and later put the old state back, and end closes
 * that group. clear is queued among those commands, while clearNow and readPixels act at once and
 * restore the binding they found. When made without a GL context, the target has a texture and a
 * size but no framebuffer, and reading it gives zeros. Its colours count as premultiplied by
 * alpha.
 */
#include "engine/render/RenderTarget.h"

#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/Renderer.h"
#include "Framebuffer.h"

namespace engine {

// Made anew for each begin, filled by executeBegin and read by executeEnd, so several groups on
// one target do not overwrite each other's state.
struct RenderTarget::SavedState {
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
};

namespace {
GLint boundFramebuffer()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer;
}

// Clears the bound framebuffer whole, whatever scissor and write masks are in force.
void clearBound(const Color4F& color, GLbitfield buffers, float depth, int stencil)
{
    // glClear obeys the scissor test and the write masks, so they are read here, opened for the
    // clear and put back after it.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean colorMask[4];
    GLint stencilMask = 0;
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    // These three clear values stay set afterwards; only the scissor test and the masks are
    // restored.
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(depth);
    glClearStencil(stencil);
    glClear(buffers);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    glStencilMask(static_cast<GLuint>(stencilMask));
    glDepthMask(depthMask);
}

bool renderable(PixelFormat format)
{
    return format == PixelFormat::RGBA8888 || format == PixelFormat::RGB888 || format == PixelFormat::RGB565 ||
           format == PixelFormat::RGBA4444;
}
} // namespace

RenderTarget::~RenderTarget()
{
    // GL names can only be deleted with a current context. The tests below also cover a target
    // whose init stopped halfway.
    if (!GLContext::current()) return;
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_depthStencilBuffer) glDeleteRenderbuffers(1, &_depthStencilBuffer);
}

RenderTarget* RenderTarget::create(int width, int height, PixelFormat format, bool depthStencil)
{
    return createWithInit<RenderTarget>(width, height, format, depthStencil);
}

bool RenderTarget::init(int width, int height, PixelFormat format, bool depthStencil)
{
    GLContext* context = GLContext::shared();
    // Without a context there is no driver limit to ask for, so a fixed one bounds the size.
    GLint maxSize = context ? context->getMaxTextureSize() : 16384;
    if (width < 1 || height < 1 || width > maxSize || height > maxSize || !renderable(format)) {
        logLevel(LogLevel::Error, "RenderTarget: cannot make a %dx%d %s target (sizes 1..%d; RGBA8888, RGB888, RGB565, RGBA4444)",
                 width, height, pixelFormatName(format), maxSize);
        return false;
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();  // the RefPtr holds the only reference
    if (!texture->initWithData(nullptr, 0, format, width, height)) return false;
    // Blending translucent pixels onto a transparent target leaves colours already multiplied by
    // alpha; newImage passes on the same fact.
    texture->setPremultipliedAlpha(true);
    _texture = texture;
    _width = width;
    _height = height;
    _format = format;
    // Still a success: clearNow and readPixels test _framebuffer and do without it.
    if (!context) return true;

    GLint previous = boundFramebuffer();
    // Clears old errors, so the one read after the setup belongs to the setup.
    while (glGetError() != GL_NO_ERROR) {}
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    if (depthStencil) _depthStencilBuffer = attachDepthStencilBuffer(width, height);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    GLenum error = glGetError();
    if (status != GL_FRAMEBUFFER_COMPLETE || error != GL_NO_ERROR) {
        logLevel(LogLevel::Error, "RenderTarget: %dx%d %s framebuffer incomplete (status 0x%04X, GL error 0x%04X)", width,
                 height, pixelFormatName(format), status, error);
        // The caller's framebuffer is bound again on failure too, or later drawing would go to the
        // broken one.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return false;  // the destructor frees what was made
    }
    // Fresh storage has undefined content, so it starts as transparent black. Depth and stencil
    // are cleared only when they were asked for.
    clearBound(Color4F(0, 0, 0, 0), GL_COLOR_BUFFER_BIT | (depthStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0),
               1.0f, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

void RenderTarget::begin(Renderer* renderer, float globalZ)
{
    // The callbacks run later, when the queue is drawn; the reference they hold keeps the target
    // alive until then. `renderer` is a plain pointer and must outlive them.
    RefPtr<RenderTarget> self(this);
    // Shared, because the two callbacks are separate objects that must see the same saved values.
    auto saved = std::make_shared<SavedState>();
    renderer->pushGroup(
        globalZ, [self, renderer, saved] { self->executeBegin(renderer, *saved); },
        [self, renderer, saved] { self->executeEnd(renderer, *saved); }, true);
}

// Must follow each begin on the same renderer, since it closes the group opened there.
void RenderTarget::end(Renderer* renderer) { renderer->popGroup(); }

// Clears whatever framebuffer is bound when the command runs, so the call belongs between begin
// and end.
void RenderTarget::clear(Renderer* renderer, const Color4F& color, GLbitfield buffers, float depth, int stencil)
{
    // First in its group whatever the global z of what is drawn after it.
    renderer->addCustom(std::numeric_limits<float>::lowest(),
                        [color, buffers, depth, stencil] { clearBound(color, buffers, depth, stencil); });
}

void RenderTarget::executeBegin(Renderer* renderer, SavedState& saved)
{
    // Both values must be read before the two calls below replace them.
    saved.framebuffer = boundFramebuffer();
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // The viewport is not part of a framebuffer object, so binding alone would keep the size of
    // the previous target.
    glViewport(0, 0, _width, _height);
    renderer->pushProjection(projection::make(_projectionKind, Size(float(_width), float(_height))));
    renderer->getClipStack().suspend();
}

// Undoes executeBegin in reverse order; the pushed projection and the suspended clip stack each
// need their counterpart here.
void RenderTarget::executeEnd(Renderer* renderer, const SavedState& saved)
{
    renderer->getClipStack().resume();
    renderer->popProjection();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer));
    glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
}

// Runs at once, so it takes effect before commands that are still queued. Without a framebuffer or
// a context it does nothing.
void RenderTarget::clearNow(const Color4F& color, GLbitfield buffers, float depth, int stencil)
{
    if (!_framebuffer || !GLContext::current()) return;
    GLint previous = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    clearBound(color, buffers, depth, stencil);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// `out` must have room for width * height * 4 bytes. The rows come as GL stores them, bottom row
// first.
bool RenderTarget::readPixels(std::uint8_t* out) const
{
    if (!_framebuffer || !GLContext::current()) {
        readPixelsRGBA(0, 0, _width, _height, out);  // zero-fills
        return false;
    }
    GLint previous = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    bool ok = readPixelsRGBA(0, 0, _width, _height, out);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return ok;
}

Image* RenderTarget::newImage(bool upright) const
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_width) * _height * 4);
    // A target without a size has nothing to read.
    if (pixels.empty()) return nullptr;
    // The result is not checked, so a failed read gives a picture, not null.
    readPixels(pixels.data());
    // GL delivers the bottom row first, while the image codecs expect the top row first; `upright`
    // turns the rows round for them.
    if (upright) flipRows(pixels.data(), _width, _height, 4);
    // The pixels are copied into the image, so the local vector may go. `true` marks them as
    // premultiplied, which lets saving as PNG undo it.
    return Image::createWithRawData(pixels.data(), pixels.size(), _width, _height, true);
}

} // namespace engine
