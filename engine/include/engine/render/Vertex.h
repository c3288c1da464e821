#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

// The one vertex layout of the renderer: position, colour, texture coordinate (24 bytes).
struct Vertex {
    Vec3 position;
    Color4B color;
    Vec2 texCoord;
};
static_assert(sizeof(Vertex) == 24, "Vertex must stay tightly packed");

// Four corners of a quad, drawn as the triangles (tl, bl, tr) and (tr, bl, br).
// Texture coordinates follow GL: v = 0 is the first row uploaded (the top of a decoded picture).
struct Quad {
    Vertex tl;
    Vertex bl;
    Vertex tr;
    Vertex br;
};

} // namespace engine
