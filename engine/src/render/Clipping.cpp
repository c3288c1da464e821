/*
 * Restricts drawing to rectangles and to arbitrary shapes, both nestable. The free functions only
 * queue commands at a given globalZ; the work happens when the renderer runs them and they reach
 * its ClipStack, which mirrors the nesting in two stacks and sets GL state from the top entries. A
 * stencil clip runs in a fixed order: beginStencil(), draw the mask shape, beginStencilContent(),
 * draw the content, endStencil(). suspend() and resume() set all clips aside and bring them back.
 */
#include "engine/render/Clipping.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

// ---- queued commands ----

void pushScissorClip(Renderer* renderer, float globalZ, const Rect& worldRect)
{
    // The rectangle is captured by value because the command runs after this function has
    // returned.
    renderer->addCustom(globalZ, [renderer, worldRect] {
        // World rectangle -> window pixels through the projection and viewport in force now.
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const Mat4& projection = renderer->getCurrentProjection();
        Vec3 a = projection.project(Vec3(worldRect.getMinX(), worldRect.getMinY(), 0.0f));
        Vec3 b = projection.project(Vec3(worldRect.getMaxX(), worldRect.getMaxY(), 0.0f));
        // Maps -1..1 to the viewport: with x = 0 and width 960, an ndc of -0.5 gives 0 + 0.5 * 0.5
        // * 960 = 240.
        auto windowX = [&](float ndc) { return std::lround(viewport[0] + (ndc + 1.0f) * 0.5f * viewport[2]); };
        auto windowY = [&](float ndc) { return std::lround(viewport[1] + (ndc + 1.0f) * 0.5f * viewport[3]); };
        // A projection that flips an axis swaps the corners, so they are sorted to keep width and
        // height from going negative.
        long x0 = std::min(windowX(a.x), windowX(b.x)), x1 = std::max(windowX(a.x), windowX(b.x));
        long y0 = std::min(windowY(a.y), windowY(b.y)), y1 = std::max(windowY(a.y), windowY(b.y));
        renderer->getClipStack().pushScissor(GLint(x0), GLint(y0), GLsizei(x1 - x0), GLsizei(y1 - y0));
    });
}

void popScissorClip(Renderer* renderer, float globalZ)
{
    renderer->addCustom(globalZ, [renderer] { renderer->getClipStack().popScissor(); });
}

void beginStencilClip(Renderer* renderer, float globalZ, bool inverted)
{
    renderer->addCustom(globalZ, [renderer, inverted] { renderer->getClipStack().beginStencil(inverted); });
}

void beginStencilClipContent(Renderer* renderer, float globalZ)
{
    renderer->addCustom(globalZ, [renderer] { renderer->getClipStack().beginStencilContent(); });
}

void endStencilClip(Renderer* renderer, float globalZ)
{
    renderer->addCustom(globalZ, [renderer] { renderer->getClipStack().endStencil(); });
}

// ---- execution state ----

void ClipStack::reset()
{
    _scissors.clear();
    _stencils.clear();
    _suspended.clear();
}

void ClipStack::pushScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    // Negative sizes become 0, since glScissor() rejects them with an error.
    Box box{x, y, std::max(width, 0), std::max(height, 0)};
    if (!_scissors.empty()) {
        const Box& outer = _scissors.back();
        GLint x0 = std::max(box.x, outer.x), y0 = std::max(box.y, outer.y);
        GLint x1 = std::min(box.x + box.width, outer.x + outer.width);
        GLint y1 = std::min(box.y + box.height, outer.y + outer.height);
        // Each entry is already cut to all the entries beneath it, so popping needs no
        // recalculation. With an outer box of 0,0,100,100, pushing 50,50,100,100 stores
        // 50,50,50,50; boxes that do not overlap store a size of 0, which clips everything.
        box = Box{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    }
    _scissors.push_back(box);
    applyScissor();
}

void ClipStack::popScissor()
{
    if (_scissors.empty()) {
        logLevel(LogLevel::Warning, "ClipStack: scissor pop without a push");
        return;
    }
    _scissors.pop_back();
    applyScissor();
}

void ClipStack::applyScissor() const
{
    if (_scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Box& box = _scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
}

// Gives each nesting level one bit of the stencil buffer. The first level has mask 1 and maskUpTo
// 1, the second has mask 2 and maskUpTo 3, so content of the second level must have both bits set.
void ClipStack::beginStencil(bool inverted)
{
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    GLuint below = _stencils.empty() ? 0 : _stencils.back().maskUpTo;
    auto layer = static_cast<GLint>(_stencils.size());
    if (layer >= std::min(bits, GLint(8))) {
        if (!_warnedNoStencil) {
            logLevel(LogLevel::Warning, "ClipStack: %d stencil bits cannot hold %d nested clips; drawing unclipped",
                     bits, layer + 1);
            _warnedNoStencil = true;
        }
        // A level without a bit is still pushed, so that endStencil() stays balanced; its content
        // is clipped by the outer levels alone.
        _stencils.push_back(StencilLevel{0, below});
    } else {
        GLuint mask = 1u << layer;
        _stencils.push_back(StencilLevel{mask, below | mask});
        glEnable(GL_STENCIL_TEST);
        // The write mask also limits glClear(), so the bits of the outer levels survive the clear
        // below.
        glStencilMask(mask);
        // A normal mask starts from 0 and sets the bit where the shape is drawn; an inverted one
        // starts from 1 and clears it there.
        glClearStencil(inverted ? 0xFF : 0);
        glClear(GL_STENCIL_BUFFER_BIT);
        // Every mask fragment fails the test and so writes (or, inverted, clears) this level's bit.
        glStencilFunc(GL_NEVER, static_cast<GLint>(mask), mask);
        glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    }
    // The mask shape must not show, even when no bit was available for it.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void ClipStack::beginStencilContent()
{
    if (_stencils.empty()) {
        logLevel(LogLevel::Warning, "ClipStack: stencil content without a stencil clip");
        return;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencilContent();
}

void ClipStack::endStencil()
{
    if (_stencils.empty()) {
        logLevel(LogLevel::Warning, "ClipStack: stencil end without a stencil clip");
        return;
    }
    _stencils.pop_back();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // With the level popped, the test goes back to the enclosing clip, or is turned off if there
    // is none.
    applyStencilContent();
}

void ClipStack::applyStencilContent() const
{
    GLuint maskUpTo = _stencils.empty() ? 0 : _stencils.back().maskUpTo;
    // Zero means either no clip at all or an outermost clip that got no bit. Full stencil writes
    // are restored so that later clears reach every bit.
    if (maskUpTo == 0) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    // Content only tests the stencil; writing it would damage the masks.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(maskUpTo), maskUpTo);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void ClipStack::suspend()
{
    // Moving from a vector leaves its contents unspecified, hence the explicit clear() calls that
    // follow.
    _suspended.push_back(Saved{std::move(_scissors), std::move(_stencils)});
    _scissors.clear();
    _stencils.clear();
    applyScissor();
    applyStencilContent();
}

void ClipStack::resume()
{
    if (_suspended.empty()) return;
    _scissors = std::move(_suspended.back().scissors);
    _stencils = std::move(_suspended.back().stencils);
    _suspended.pop_back();
    // Only the GL state is set again. The mask bits are not saved, so they must still be in the
    // stencil buffer that is bound.
    applyScissor();
    applyStencilContent();
}

} // namespace engine
