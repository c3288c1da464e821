#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/GL.h"

namespace engine {

class Renderer;

// Queued clipping. Each begin/push needs its end/pop in the same group, with the same global z as the
// content it clips (so sorting keeps them around it).

// What is queued until popScissorClip is clipped to `worldRect` (world space, design points), intersected
// with any enclosing scissor clip.
void pushScissorClip(Renderer* renderer, float globalZ, const Rect& worldRect);
void popScissorClip(Renderer* renderer, float globalZ);

// Stencil clipping, nested up to the stencil buffer's bit count. Between begin and beginContent the queued
// draws write the mask only (no colour; draw it with the alpha-test program to mask by texture alpha);
// between beginContent and end the draws show only where the mask was drawn (or, inverted, where it was
// not) and where every enclosing stencil clip passes. A target without stencil bits logs once and draws the
// content unclipped.
void beginStencilClip(Renderer* renderer, float globalZ, bool inverted = false);
void beginStencilClipContent(Renderer* renderer, float globalZ);
void endStencilClip(Renderer* renderer, float globalZ);

// The clipping state while the renderer executes (one per renderer; used by the queued commands above
// and by render targets, which start unclipped and restore the outer clipping when they end).
class ClipStack {
public:
    void reset();
    void pushScissor(GLint x, GLint y, GLsizei width, GLsizei height);
    void popScissor();
    void beginStencil(bool inverted);
    void beginStencilContent();
    void endStencil();
    void suspend();
    void resume();
    std::size_t scissorDepth() const { return _scissors.size(); }
    std::size_t stencilDepth() const { return _stencils.size(); }

private:
    struct Box {
        GLint x, y;
        GLsizei width, height;
    };
    struct StencilLevel {
        GLuint mask;      // this level's bit (0 when the level does not clip)
        GLuint maskUpTo;  // this level's bit and those of the levels below it
    };
    struct Saved {
        std::vector<Box> scissors;
        std::vector<StencilLevel> stencils;
    };
    void applyScissor() const;
    void applyStencilContent() const;

    std::vector<Box> _scissors;
    std::vector<StencilLevel> _stencils;
    std::vector<Saved> _suspended;
    bool _warnedNoStencil = false;
};

} // namespace engine
