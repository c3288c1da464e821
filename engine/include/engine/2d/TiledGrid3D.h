#pragma once

#include <cstdint>
#include <vector>

#include "engine/2d/GridBase.h"
#include "engine/render/Vertex.h"

namespace engine {

// The four corners of one tile (world points, z towards the viewer).
struct Quad3 {
    Vec3 bl, br, tl, tr;
    bool operator==(const Quad3& o) const { return bl == o.bl && br == o.br && tl == o.tl && tr == o.tr; }
};

// A grid of columns x rows tiles with corners of their own: the picture breaks into pieces that move apart.
// Tiles are addressed by (column, row) from the lower-left corner.
class TiledGrid3D : public GridBase {
public:
    static TiledGrid3D* create(const Size& gridSize, const Rect& rect = Rect::ZERO);
    bool init(const Size& gridSize, const Rect& rect) { return initWithSize(gridSize, rect); }

    // An all-zero quad for a position outside the grid.
    Quad3 getTile(const Vec2& position) const;
    Quad3 getOriginalTile(const Vec2& position) const;
    // Ignored outside the grid.
    void setTile(const Vec2& position, const Quad3& tile);

    void blit(Renderer* renderer, float globalZ) override;
    void reuse() override;

protected:
    TiledGrid3D() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    void calculateVertexPoints() override;
    // Index of a tile, or -1 outside the grid.
    int indexOf(const Vec2& position) const;

    std::vector<Vertex> _vertices; // four per tile: bl, br, tl, tr
    std::vector<Quad3> _originalTiles;
    std::vector<std::uint16_t> _indices;
};

} // namespace engine
