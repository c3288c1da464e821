#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

// Bits of the drawing surface the app asks for before it is made.
struct GLContextAttrs {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

// How a design resolution is fitted into the frame.
enum class ResolutionPolicy {
    EXACT_FIT,    // each axis scaled on its own: the whole design fills the frame, distorted
    NO_BORDER,    // one scale, the larger: the frame is filled, the design cut on one axis
    SHOW_ALL,     // one scale, the smaller: the whole design shows, letter-boxed on one axis
    FIXED_HEIGHT, // scale by height; the design width becomes what the frame shows
    FIXED_WIDTH,  // scale by width; the design height becomes what the frame shows
    UNKNOWN,      // no design resolution set: design = frame, scale 1
};

// The view the scene is drawn into: a frame in pixels and the design resolution fitted into it.
// Sizes in design points unless they say pixels. The drawing surface itself is attached by a subclass.
class GLView : public Ref {
public:
    // A frame of 960 x 640 pixels.
    static GLView* create(const std::string& viewName);
    // A frame of the rectangle's size; null (and one log line) when that is not positive.
    static GLView* createWithRect(const std::string& viewName, const Rect& rect);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return _viewName; }

    // Frame size in pixels; a design resolution already set is fitted again. Non-positive sizes are ignored with
    // a log line.
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }

    // Non-positive sizes and UNKNOWN are ignored with a log line.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // As set, except that FIXED_HEIGHT and FIXED_WIDTH replace the free axis by what the frame shows.
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    // The part of the design the frame shows, and where it starts: the design itself (origin 0) except under
    // NO_BORDER, where it is the centred part of the design inside the frame.
    const Size& getVisibleSize() const { return _visibleSize; }
    const Vec2& getVisibleOrigin() const { return _visibleOrigin; }
    // Pixels per design point on each axis.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the design rectangle lies in the frame, in pixels (negative origin when it overflows).
    const Rect& getViewPortRect() const { return _viewPortRect; }

protected:
    GLView() = default;
    virtual bool init(const std::string& viewName, const Size& frameSize);
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

private:
    void fitDesign();

    std::string _viewName;
    Size _frameSize;
    Size _requestedDesignSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::UNKNOWN;
    Size _visibleSize;
    Vec2 _visibleOrigin;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Rect _viewPortRect;
};

} // namespace engine
