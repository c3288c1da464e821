#pragma once

namespace engine {
class Node;
class RenderTexture;
} // namespace engine

// The steps every off-screen picture of the game shares: a texture made here is never kept across the app's
// background and foreground (its pictures are rebuilt or thrown away), and a drawing is rendered at once, so the
// texture (and an image read back from it) is complete when the drawing step returns.
class OffscreenDraw {
public:
    // A 24-bit depth and 8-bit stencil buffer (GL_DEPTH24_STENCIL8_OES) for RenderTexture::create.
    static constexpr unsigned kDepth24Stencil8 = 0x88F0;

    // Takes the texture off the engine's "event_come_to_background" / "event_come_to_foreground" notifications.
    static void detachFromAppEvents(engine::RenderTexture* texture);
    // Draws the node, by its own transform alone, into the texture (no clearing).
    static void drawInto(engine::RenderTexture* texture, engine::Node* node);
    // Has the director's renderer execute what is queued.
    static void renderNow();
};
