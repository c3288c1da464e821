#pragma once

#include <cstdint>
#include <vector>

#include "engine/2d/GridBase.h"
#include "engine/render/Vertex.h"

namespace engine {

// A grid of (columns + 1) x (rows + 1) shared vertices: the picture bends as one sheet. Vertices are
// addressed by (column, row) from the lower-left corner; positions are world points, z towards the viewer.
class Grid3D : public GridBase {
public:
    static Grid3D* create(const Size& gridSize, const Rect& rect = Rect::ZERO);
    bool init(const Size& gridSize, const Rect& rect) { return initWithSize(gridSize, rect); }

    // (0, 0, 0) for a position outside the grid.
    Vec3 getVertex(const Vec2& position) const;
    Vec3 getOriginalVertex(const Vec2& position) const;
    // Ignored outside the grid.
    void setVertex(const Vec2& position, const Vec3& vertex);

    void blit(Renderer* renderer, float globalZ) override;
    void reuse() override;

protected:
    Grid3D() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    void calculateVertexPoints() override;
    // Index of a vertex, or -1 outside the grid.
    int indexOf(const Vec2& position) const;

    std::vector<Vertex> _vertices; // current positions with their texture coordinates
    std::vector<Vec3> _originalVertices;
    std::vector<std::uint16_t> _indices;
};

} // namespace engine
