/*
 * Sets up an OpenGL ES 2.0 context through EGL without a window and draws into an offscreen
 * framebuffer that serves as the screen. shared() creates the context on first use through
 * create(), which finds a display, picks a config, makes the context current, reads the GL limits
 * and ends in buildScreen(). resize() and configureScreen() go through buildScreen() again and
 * keep the old screen if the new one cannot be made. captureScreen() reads the pixels back as an
 * image. Everything after creation relies on the context being current.
 */
#include "engine/render/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PixelReadback.h"
#include "Framebuffer.h"

namespace engine {

namespace {
constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 640;

GLContext* g_shared = nullptr;
// Remembers a failed attempt too, so creation is tried once and later shared() calls return null
// without logging the error again.
bool g_creationTried = false;

// Matches whole space-separated names, so "GL_EXT_a" is not found inside "GL_EXT_a_b"; the search
// then goes on behind the partial match. A null list, as eglQueryString() returns on failure,
// contains nothing.
bool listHas(const char* list, const char* name)
{
    if (!list) return false;
    std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        bool startOk = p == list || p[-1] == ' ';
        bool endOk = p[n] == '\0' || p[n] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

// eglGetError() reports on the latest EGL call and resets the error, so call this directly after
// the one that failed.
std::string eglErrorText(const char* what)
{
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "%s failed (EGL error 0x%04X)", what, static_cast<unsigned>(eglGetError()));
    return buffer;
}

// Takes the first config EGL offers with at least 8 bits in each colour channel, or returns null
// if there is none.
EGLConfig chooseConfig(EGLDisplay display, EGLint surfaceType)
{
    const EGLint attrs[] = {EGL_SURFACE_TYPE, surfaceType, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                            EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, attrs, &config, 1, &count) || count < 1) return nullptr;
    return config;
}
} // namespace

GLContext* GLContext::shared()
{
    if (!g_creationTried) {
        g_creationTried = true;
        auto* context = new GLContext();
        if (context->create(kDefaultWidth, kDefaultHeight)) g_shared = context;
        else delete context;
    }
    return g_shared;
}

// Unlike shared(), this does not create anything, so clean-up code can ask whether a context
// exists.
GLContext* GLContext::current() { return g_shared; }

bool GLContext::create(int width, int height)
{
    // Collects why each way to a display failed; the text is logged only if none of them works.
    std::string failures;
    auto note = [&](const std::string& text) {
        if (!failures.empty()) failures += "; ";
        failures += text;
    };

    // Client extensions are asked for without a display, since they decide how to get one.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLDisplay display = EGL_NO_DISPLAY;
    if (listHas(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display == EGL_NO_DISPLAY) note("no surfaceless display");
            if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr)) {
                note(eglErrorText("surfaceless eglInitialize"));
                display = EGL_NO_DISPLAY;
            }
            if (display != EGL_NO_DISPLAY) _displayKind = "surfaceless";
        }
    } else {
        note("EGL_MESA_platform_surfaceless missing");
    }
    // Second way: the default display, used when the surfaceless one is not offered or does not
    // initialize.
    if (display == EGL_NO_DISPLAY) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY) {
            note("no default EGL display");
        } else if (!eglInitialize(display, nullptr, nullptr)) {
            note(eglErrorText("eglInitialize"));
            display = EGL_NO_DISPLAY;
        } else {
            _displayKind = "pbuffer";
        }
    }
    if (display == EGL_NO_DISPLAY) {
        logLevel(LogLevel::Error, "GLContext: no EGL display (%s); nothing will be drawn", failures.c_str());
        return false;
    }

    // Undoes whatever create() has made so far. The null checks let it run at any stage after the
    // display is initialized.
    auto fail = [&](const std::string& text) {
        logLevel(LogLevel::Error, "GLContext: %s; nothing will be drawn", text.c_str());
        if (_context) eglDestroyContext(display, static_cast<EGLContext>(_context));
        if (_surface) eglDestroySurface(display, static_cast<EGLSurface>(_surface));
        eglTerminate(display);
        _context = _surface = nullptr;
        return false;
    };

    eglBindAPI(EGL_OPENGL_ES_API);
    // A pbuffer-capable config comes first because the fallback below needs a pbuffer. Without
    // one, any surface type will do as long as the context can be made current with no surface.
    EGLConfig config = chooseConfig(display, EGL_PBUFFER_BIT);
    if (!config) config = chooseConfig(display, EGL_DONT_CARE);
    if (!config) return fail("no RGBA8 OpenGL ES 2.0 EGL config");

    const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttrs);
    if (context == EGL_NO_CONTEXT) return fail(eglErrorText("eglCreateContext"));
    _context = context;

    bool current = false;
    if (_displayKind == "surfaceless") current = eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
    // Making a context current without a surface is optional in EGL, so a refusal leads to a
    // pbuffer. One pixel is enough, as drawing goes to the framebuffer from buildScreen().
    if (!current) {
        const EGLint pbufferAttrs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, pbufferAttrs);
        if (surface == EGL_NO_SURFACE) return fail(eglErrorText("eglCreatePbufferSurface"));
        _surface = surface;
        if (!eglMakeCurrent(display, surface, surface, context)) return fail(eglErrorText("eglMakeCurrent"));
        _displayKind = "pbuffer";
    }
    _display = display;

    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    _extensions = extensions ? extensions : "";
    // The limits must be read before buildScreen(), which checks the size against
    // _maxRenderbufferSize.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &_maxRenderbufferSize);

    std::string error;
    if (!buildScreen(width, height, true, &error)) return fail(error);
    return true;
}

bool GLContext::hasExtension(const std::string& name) const { return listHas(_extensions.c_str(), name.c_str()); }

// Makes a complete new screen beside the current one and swaps only on success. On failure the
// members are unchanged and `error` is set.
bool GLContext::buildScreen(int width, int height, bool wantDepthStencil, std::string* error)
{
    if (width < 1 || height < 1 || width > _maxRenderbufferSize || height > _maxRenderbufferSize) {
        *error = "screen size " + std::to_string(width) + "x" + std::to_string(height) + " outside 1.." +
                 std::to_string(_maxRenderbufferSize);
        return false;
    }
    // Drains errors left by earlier calls, so that the check below sees only those from this
    // function.
    while (glGetError() != GL_NO_ERROR) {}
    GLuint framebuffer = 0, color = 0, depthStencil = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (wantDepthStencil) depthStencil = attachDepthStencilBuffer(width, height);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    GLenum glError = glGetError();
    if (status != GL_FRAMEBUFFER_COMPLETE || glError != GL_NO_ERROR) {
        char text[96];
        std::snprintf(text, sizeof(text), "screen framebuffer incomplete (status 0x%04X, GL error 0x%04X)", status, glError);
        *error = text;
        // Binds the previous screen again, or framebuffer 0 during creation, before deleting the
        // failed one.
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &color);
        if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
        return false;
    }
    // The old screen goes only now, when its replacement is known to be complete; this also zeroes
    // the names that are assigned next.
    destroyScreen();
    _framebuffer = framebuffer;
    _colorBuffer = color;
    _depthStencilBuffer = depthStencil;
    _width = width;
    _height = height;
    _wantDepthStencil = wantDepthStencil;
    bindScreen();
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1.0f);
    glClearStencil(0);
    // Fresh renderbuffer storage has undefined contents. Depth and stencil are cleared only if
    // they were attached.
    glClear(GL_COLOR_BUFFER_BIT | (depthStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    return true;
}

void GLContext::destroyScreen()
{
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colorBuffer) glDeleteRenderbuffers(1, &_colorBuffer);
    if (_depthStencilBuffer) glDeleteRenderbuffers(1, &_depthStencilBuffer);
    // Zeroed names make a second call do nothing.
    _framebuffer = _colorBuffer = _depthStencilBuffer = 0;
}

bool GLContext::resize(int width, int height)
{
    std::string error;
    // Keeps the depth and stencil choice of the last successful build.
    if (buildScreen(width, height, _wantDepthStencil, &error)) return true;
    logLevel(LogLevel::Error, "GLContext: cannot make the screen: %s", error.c_str());
    return false;
}

bool GLContext::configureScreen(int width, int height, int depthBits, int stencilBits)
{
    std::string error;
    // The bit counts work as a yes or no: 16 and 0 still give a combined depth and stencil buffer.
    if (buildScreen(width, height, depthBits > 0 || stencilBits > 0, &error)) return true;
    logLevel(LogLevel::Error, "GLContext: cannot make the screen: %s", error.c_str());
    return false;
}

void GLContext::bindScreen() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _width, _height);
}

Image* GLContext::captureScreen() const
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // The cast comes first so the product is computed in size_t: 960 x 640 takes 2457600 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_width) * _height * 4);
    bool ok = readPixelsRGBA(0, 0, _width, _height, pixels.data());
    // Restored before the result is checked, so a failed read also leaves the caller's framebuffer
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) return nullptr;
    // GL delivers the bottom row first, while the image is built from the top row down.
    flipRows(pixels.data(), _width, _height, 4);
    return Image::createWithRawData(pixels.data(), pixels.size(), _width, _height, true);
}

} // namespace engine
