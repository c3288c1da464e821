#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Map.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "v2.0/Scribble.h"

class MyRenderTexture;

namespace engine {
class Sprite;
}

// A painting canvas: a transparent render texture, centred on the node's origin, into which a brush stamps
// the colours of a target picture laid under it (the target is never added to the scene). Positions of
// target pictures are in the canvas picture's own space: (0, 0) is its bottom-left corner. Painted points
// are world positions. The node owns its stamper and its canvas.
class ScribbleNode : public engine::Node {
public:
    // A canvas of `size` points (whole pixels); null when it cannot be made.
    static ScribbleNode* create(const engine::Size& size);
    ~ScribbleNode() override;

    // Draws the sprite by its own transform into the canvas, queued with the frame's drawing.
    virtual void paint(engine::Sprite* sprite);
    // Draws the picture with its bottom-left corner on the canvas's, queued with the frame's drawing.
    virtual void paint(const std::string& path);
    // One stamp.
    virtual void paint(const engine::Vec2& point);
    // Stamps along the segment (none at `to`; none when from == to).
    virtual void paint(const engine::Vec2& from, const engine::Vec2& to);
    // One stamp per point.
    virtual void paint(const std::vector<engine::Vec2>& points);
    using engine::Node::init;
    virtual bool init(const engine::Size& size);

    MyRenderTexture* getCanvas() const { return m_pCanvas.get(); }
    const engine::Size& getCanvasSize() const { return m_CanvasSize; }
    Scribble* getScribble() const { return m_pScribble.get(); }

    // The brush picture and its blend mode, scaled by `scale` into a nearest-sampled copy unless the scale is
    // within 0.001 of 1. Prepares a texture on every call: set it once per canvas, not per stroke. False,
    // with brush and type unchanged, for an empty path or a picture that cannot be loaded.
    bool useBrush(const std::string& path, Scribble::BrushType type, float scale);
    // Changes only the blend mode.
    bool useBrush(Scribble::BrushType type);
    void setAntiAliasingBrush(bool antiAliasing);
    void setBrushAlphaTestValue(float value);
    bool setBrushSolid(bool solid, float rate);

    // Keeps a picture under `path` at `position` (the canvas centre when not given); an entry kept before is
    // not changed. False when the picture cannot be loaded.
    bool addTarget(const std::string& path, const engine::Vec2& position);
    bool addTarget(const std::string& path);
    // addTarget, then the picture of `path`, placed at `position`, becomes the target.
    bool useTarget(const std::string& path, const engine::Vec2& position);
    // addTarget, then the picture of `path` becomes the target where it lies.
    bool useTarget(const std::string& path);
    // The sprite (placed at `position`) becomes the target; false for null.
    bool useTarget(engine::Sprite* sprite, const engine::Vec2& position);
    bool useTarget(engine::Sprite* sprite);

    // The canvas picture is sampled smoothly / by nearest texel when drawn scaled.
    void antiAliasing();
    void disAntiAliasing();
    // Opacity 255, colour white, then the canvas is cleared to transparent (queued with the frame's drawing).
    bool resetCanvas();

protected:
    ScribbleNode();
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

    // Makes `scribble` the stamper (the previous one is deleted) and sets it up: its program, brush type 0,
    // the target solid.
    void installScribble(std::unique_ptr<Scribble> scribble);
    // The canvas centre in the canvas picture's space.
    engine::Vec2 canvasCentre() const;

    engine::Map<std::string, engine::Sprite*> m_Targets;
    engine::RefPtr<MyRenderTexture> m_pCanvas;
    engine::Size m_CanvasSize;
    std::unique_ptr<Scribble> m_pScribble;
};
