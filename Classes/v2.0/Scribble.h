#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"

namespace engine {
class GLProgram;
class GLProgramState;
class RenderTexture;
class Renderer;
class Sprite;
class Texture2D;
} // namespace engine

// The brush stamper: stamps its brush sprite into a canvas render texture at single points or at even steps
// along a segment. Each stamped pixel takes its colour from the target picture under the canvas (positions in
// the canvas picture's own space, origin at its bottom-left corner), and the brush type chooses how the stamp
// combines with the canvas. The work happens in a fragment shader of the stamper's own, cached under a key
// unique to the stamper and removed from the program cache when the stamper is destroyed; its batch form
// (the same key + "Batch"), which takes the stamp position per vertex, draws all stamps of a paint() call
// at once.
// Not a node: the canvas node that makes it owns it.
class Scribble {
public:
    // Blend mode of a stamp:
    // 0 replaces the canvas pixels under the brush (premultiplied over-blending when brush anti-aliasing was
    //   on when the type was set); 1 premultiplied over-blending; 2 straight-alpha over-blending;
    // 3 multiplies the canvas by the stamp's alpha (alpha 0 erases); 4 clears the pixels under the brush.
    using BrushType = int;

    // Holds the brush; type 0, no target, anti-aliasing off. The owner then calls setBrushShader(),
    // setBrushType(0) and setTargetSolid(true, 1.0).
    explicit Scribble(engine::Sprite* brush);
    virtual ~Scribble();
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;

    // Builds the stamper's program and, when it differs from the brush's, installs it on the brush with the
    // alpha tests at 0, the target solid and the brush texture bound. A program that cannot be built changes
    // nothing.
    virtual void setBrushShader();
    // Stores the type and sets the brush's blend pair from it; other values leave the blend pair as it was.
    virtual void setBrushType(BrushType type);
    // A sprite with the current target's texture changes nothing (its position is not taken either);
    // otherwise it becomes the target (null: none) and its texture is bound.
    virtual void setTarget(engine::Sprite* target);
    // The picture that stamps are positioned against (the target).
    virtual engine::Sprite* getTarget() const { return m_pTarget.get(); }

    engine::Sprite* getBrush() const { return m_pBrush.get(); }
    BrushType getBrushType() const { return m_BrushType; }

    // The brush shows the whole texture (null: ignored), which is bound as the brush texture.
    void setBrush(engine::Texture2D* texture);
    // Binds the brush sprite's texture and size.
    void setBrushTexture();
    // Binds the sprite's texture and size as the target's (null sets nothing).
    void setTargetTexture(engine::Sprite* target);
    // Solid: stamps paint the target's colour; otherwise black with alpha 1 - rate.
    void setTargetSolid(bool solid, float rate);
    // Brush texels with alpha at most the value are not stamped; target texels with alpha below the value
    // are not stamped. Values outside [0, 1] are logged and set all the same.
    void setBrushAlphaTestValue(float value);
    void setTargetAlphaTestValue(float value);
    // Stamps are multiplied by the brush's alpha. The blend pair of type 0 follows at the next setBrushType.
    void setAntiAliasingBrush(bool antiAliasing);
    bool isAntiAliasingBrush() const { return m_bAntiAliasingBrush; }

    // The canvas picture is sampled smoothly / by nearest texel when drawn scaled.
    void antiAliasing(engine::RenderTexture* canvas);
    void disAntiAliasing(engine::RenderTexture* canvas);

    // Positions the next stamp centred on `point` (canvas picture space) against getTarget(), for the brush
    // drawn with its own program.
    void setPaintPosition(const engine::Vec2& point);

    // Stamps at world points; points outside the canvas picture (edges included) are skipped. All stamps of
    // one call are drawn into the canvas in one pass of the renderer, in order (one draw call with the batch
    // program), and are on the canvas when the call returns.
    void paint(engine::RenderTexture* canvas, const engine::Vec2& point);
    // Stamps along the segment, a quarter of the brush width apart (at least one point); not at `to` itself.
    void paint(engine::RenderTexture* canvas, const engine::Vec2& from, const engine::Vec2& to);
    void paint(engine::RenderTexture* canvas, const std::vector<engine::Vec2>& points);

protected:
    // Installs the program built from `fragmentSource` and builds its batch form (setBrushShader's work).
    void installBrushShader(const char* fragmentSource);
    // The uniform state of the brush's program, or null before one is installed.
    engine::GLProgramState* brushState() const;
    // Whether a stamp has every picture it samples: a brush picture, the positioning picture and the paint.
    virtual bool canStamp() const;
    // A brush picture with the stamper's program on it.
    bool hasBrush() const;

    engine::RefPtr<engine::Sprite> m_pBrush;
    BrushType m_BrushType = 0;
    engine::RefPtr<engine::Sprite> m_pTarget;
    bool m_bAntiAliasingBrush = false;

private:
    // Stamps the `count` world points `pointAt` gives (see paint).
    void stamp(engine::RenderTexture* canvas, std::int64_t count, const std::function<engine::Vec2(std::int64_t)>& pointAt);
    // Where the top-left corner of a stamp centred on `point` lies in getTarget() (points, y downwards);
    // false without a target.
    bool stampPosition(const engine::Vec2& point, engine::Vec2& position) const;
    // Queues one stamp at `point` (canvas picture space): with the batch program when the brush still has
    // the stamper's program, otherwise as the brush draws itself.
    void queueStamp(engine::Renderer* renderer, const engine::Vec2& point);

    std::string m_sProgramKey;
    std::string m_sBatchProgramKey;
    engine::RefPtr<engine::GLProgram> m_pProgram;
    engine::RefPtr<engine::GLProgram> m_pBatchProgram;
};
