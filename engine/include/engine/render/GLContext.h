#pragma once

#include <string>

#include "engine/render/GL.h"

namespace engine {

class Image;

// The process's OpenGL ES 2.0 context over EGL, current on the main thread, with a "screen": a framebuffer
// object of the frame size that is the default drawing target (headless; no window).
class GLContext {
public:
    // The shared context, created on the first call (screen 960 x 640 until resized); making a texture,
    // program or render target, or rendering, makes that call. Without a usable EGL display it logs one line
    // and returns null, then and on every later call; GL objects are then empty shells and nothing is drawn.
    static GLContext* shared();
    // The shared context if it has been created; never creates one.
    static GLContext* current();

    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // Reallocates the screen at the new size (contents cleared to transparent black). Sizes outside
    // 1..GL_MAX_RENDERBUFFER_SIZE log and return false, keeping the old screen.
    bool resize(int width, int height);
    // Rebuilds the screen at that size. The colour buffer is always RGBA8; asking for any depth or stencil
    // bits gives it a depth24/stencil8 buffer (the default), none gives it neither.
    bool configureScreen(int width, int height, int depthBits, int stencilBits);
    bool hasDepthStencil() const { return _depthStencilBuffer != 0; }

    GLuint getScreenFramebuffer() const { return _framebuffer; }
    // Binds the screen framebuffer and sets the viewport to the whole screen.
    void bindScreen() const;

    // The screen's pixels as an upright RGBA8888 image (premultiplied), autoreleased; null on failure.
    Image* captureScreen() const;

    // True when the GL extension string lists `name`.
    bool hasExtension(const std::string& name) const;
    GLint getMaxTextureSize() const { return _maxTextureSize; }
    // "surfaceless" or "pbuffer": how the context was made current.
    const std::string& getDisplayKind() const { return _displayKind; }

private:
    GLContext() = default;
    bool create(int width, int height);
    bool buildScreen(int width, int height, bool depthStencil, std::string* error);
    void destroyScreen();

    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    std::string _displayKind;
    bool _wantDepthStencil = true;
    int _width = 0;
    int _height = 0;
    GLuint _framebuffer = 0;
    GLuint _colorBuffer = 0;
    GLuint _depthStencilBuffer = 0;
    GLint _maxTextureSize = 0;
    GLint _maxRenderbufferSize = 0;
    std::string _extensions;
};

} // namespace engine
