/*
 * Maps a design resolution onto the window frame and derives the scale, the viewport and the
 * visible part of the design. init, setFrameSize and setDesignResolutionSize check their input,
 * store it and then call fitDesign, which recomputes the derived fields together. Any new code
 * that changes the frame, the requested design or the policy must do the same, or those fields go
 * stale.
 */
#include "engine/platform/GLView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Shared by all views rather than held per view.
GLContextAttrs g_contextAttrs;
}

GLView* GLView::create(const std::string& viewName) { return createWithRect(viewName, Rect(0, 0, 960, 640)); }

// Only the size of rect is used; its origin has no effect.
GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect)
{
    return createWithInit<GLView>(viewName, rect.size);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

bool GLView::init(const std::string& viewName, const Size& frameSize)
{
    // Written as a negated test so that NaN is rejected too. fitDesign divides by these values.
    if (!(frameSize.width > 0 && frameSize.height > 0)) {
        logLevel(LogLevel::Error, "GLView: frame %gx%g of '%s' is not positive", frameSize.width, frameSize.height,
                 viewName.c_str());
        return false;
    }
    _viewName = viewName;
    _frameSize = frameSize;
    fitDesign();
    return true;
}

void GLView::setFrameSize(float width, float height)
{
    if (!(width > 0 && height > 0)) {
        logLevel(LogLevel::Warning, "GLView: frame size %gx%g ignored", width, height);
        return;
    }
    _frameSize = Size(width, height);
    fitDesign();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (!(width > 0 && height > 0) || policy == ResolutionPolicy::UNKNOWN) {
        logLevel(LogLevel::Warning, "GLView: design resolution %gx%g (policy %d) ignored", width, height,
                 static_cast<int>(policy));
        return;
    }
    // Kept apart from _designSize, which the FIXED policies overwrite. A later frame change thus
    // starts again from the requested size.
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    fitDesign();
}

// Computed in double so that a design of the frame's own aspect ratio gives back its exact size.
void GLView::fitDesign()
{
    // Until a policy is set, the design equals the frame and both scales are 1.
    const double frameW = _frameSize.width, frameH = _frameSize.height;
    double designW = frameW, designH = frameH, scaleX = 1.0, scaleY = 1.0;
    if (_policy != ResolutionPolicy::UNKNOWN) {
        designW = _requestedDesignSize.width;
        designH = _requestedDesignSize.height;
        scaleX = frameW / designW;
        scaleY = frameH / designH;
    }
    // Take a 1200x600 frame and a 400x300 design, so scaleX is 3 and scaleY is 2. NO_BORDER uses 3
    // and SHOW_ALL uses 2 on both axes. FIXED_HEIGHT uses 2 and widens the design to 600;
    // FIXED_WIDTH uses 3 and lowers it to 200. EXACT_FIT keeps 3 and 2 and so stretches the
    // picture.
    switch (_policy) {
    case ResolutionPolicy::NO_BORDER: scaleX = scaleY = std::max(scaleX, scaleY); break;
    case ResolutionPolicy::SHOW_ALL: scaleX = scaleY = std::min(scaleX, scaleY); break;
    case ResolutionPolicy::FIXED_HEIGHT:
        scaleX = scaleY;
        designW = frameW * designH / frameH;
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        scaleY = scaleX;
        designH = frameH * designW / frameW;
        break;
    case ResolutionPolicy::EXACT_FIT:
    case ResolutionPolicy::UNKNOWN: break;
    }

    const double viewW = designW * scaleX, viewH = designH * scaleY;
    _designSize = Size(static_cast<float>(designW), static_cast<float>(designH));
    _scaleX = static_cast<float>(scaleX);
    _scaleY = static_cast<float>(scaleY);
    // Centres the view in the frame. In the same example SHOW_ALL gives 800x600 at x 200, while
    // NO_BORDER gives 1200x900 at y -150, beyond the frame's edges.
    _viewPortRect = Rect(static_cast<float>((frameW - viewW) / 2), static_cast<float>((frameH - viewH) / 2),
                         static_cast<float>(viewW), static_cast<float>(viewH));
    if (_policy == ResolutionPolicy::NO_BORDER) {
        // Converts the frame back to design units to find what is not cropped: 1200/3 by 600/3 is
        // 400x200, with its origin at (0, 50). The min keeps rounding from exceeding the design.
        const double visibleW = std::min(designW, frameW / scaleX), visibleH = std::min(designH, frameH / scaleY);
        _visibleSize = Size(static_cast<float>(visibleW), static_cast<float>(visibleH));
        _visibleOrigin = Vec2(static_cast<float>((designW - visibleW) / 2), static_cast<float>((designH - visibleH) / 2));
    } else {
        _visibleSize = _designSize;
        _visibleOrigin = Vec2(0, 0);
    }
}

} // namespace engine
