#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class EventListenerCustom;
class Sprite;

// A node that owns an off-screen picture (a render target) of width x height pixels, one pixel per point,
// covering (0, 0)-(width, height). On screen it shows that picture through its sprite, centred on the
// node's origin. Between begin() and end() whatever is visited is drawn into the picture instead of the
// screen, each node by its own transform relative to the picture (its ancestors do not count). Drawing is
// queued: the picture holds it once the renderer has rendered (Director::getInstance()->getRenderer()).
class RenderTexture : public Node {
public:
    static constexpr const char* EVENT_COME_TO_BACKGROUND = "event_come_to_background";
    static constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";

    // `depthStencilFormat`: 0 for none, otherwise (e.g. GL_DEPTH24_STENCIL8_OES) a 24-bit depth and 8-bit
    // stencil buffer. A size below 1 or a format GL cannot draw into: one log line, null.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                                 GLuint depthStencilFormat = 0);
    bool init(int width, int height, PixelFormat format, GLuint depthStencilFormat);
    ~RenderTexture() override;

    // Starts drawing into the picture: what is queued until end() lands in it.
    virtual void begin();
    // begin(), then clears the colour (and the depth, and the stencil) first.
    virtual void beginWithClear(float r, float g, float b, float a);
    virtual void beginWithClear(float r, float g, float b, float a, float depth);
    virtual void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    virtual void end();
    // Clears the picture's colour (queued like a drawing: beginWithClear then end).
    void clear(float r, float g, float b, float a);

    // The sprite that shows the picture: its texture is the picture, flipped Y so that it appears upright.
    Sprite* getSprite() const { return _sprite.get(); }
    RenderTarget* getRenderTarget() const { return _target.get(); }

    // The picture's pixels as they are now (what the renderer has rendered), premultiplied RGBA8888;
    // upright when `flipped` (GL keeps rows bottom-up). Autoreleased.
    Image* newImage(bool flipped = true) const;
    // Writes the picture upright to `fileName`, an absolute path or a name in FileUtils' writable path.
    // PNG keeps alpha unless `isRGBA` is false (then opaque, colour as on black); JPEG drops it. The name's
    // extension must agree with the format (".png"; ".jpg" or ".jpeg"). False with one log line on failure.
    bool saveToFile(const std::string& fileName, Image::FileType format = Image::FileType::PNG, bool isRGBA = true);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    std::string getDescription() const override;

protected:
    RenderTexture() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    // The app going to the background keeps a copy of the picture; coming back writes it into the texture
    // again (where a context loss would have emptied it).
    void keepPixels();
    void restorePixels();

    RefPtr<RenderTarget> _target;
    RefPtr<Sprite> _sprite;
    RefPtr<EventListenerCustom> _toBackground;
    RefPtr<EventListenerCustom> _toForeground;
    std::vector<std::uint8_t> _keptPixels;
};

} // namespace engine
