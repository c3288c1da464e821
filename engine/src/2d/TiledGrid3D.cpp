/*
 * Cuts a rectangle into tiles that each own four vertices, so one tile can move without pulling
 * its neighbours along. calculateVertexPoints lays out the vertices and indices and keeps a copy
 * of the starting corners; getTile and setTile then work on the live vertices and getOriginalTile
 * on the copy. blit hands the live vertices to the renderer as triangles.
 */
#include "engine/2d/TiledGrid3D.h"

#include "engine/render/Renderer.h"

namespace engine {

TiledGrid3D* TiledGrid3D::create(const Size& gridSize, const Rect& rect)
{
    return createWithInit<TiledGrid3D>(gridSize, rect);
}

void TiledGrid3D::calculateVertexPoints()
{
    const int columns = static_cast<int>(_gridSize.width);
    const int rows = static_cast<int>(_gridSize.height);
    const auto tiles = static_cast<std::size_t>(columns * rows);
    _vertices.resize(tiles * 4);
    _originalTiles.resize(tiles);
    _indices.resize(tiles * 6);
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            // Tiles are numbered column by column, and indexOf must use the same formula. With 3
            // rows, tile (2, 1) is 2 * 3 + 1 = 7, owning vertices 28 to 31 and indices 42 to 47.
            const auto tile = static_cast<std::size_t>(x * rows + y);
            const float x0 = _rect.origin.x + _step.x * static_cast<float>(x);
            const float y0 = _rect.origin.y + _step.y * static_cast<float>(y);
            // The last column and row end on the rectangle's own edge, so rounding in the steps
            // leaves no gap there.
            const float x1 = x + 1 == columns ? _rect.getMaxX() : x0 + _step.x;
            const float y1 = y + 1 == rows ? _rect.getMaxY() : y0 + _step.y;
            const Quad3 quad{{x0, y0, 0.0f}, {x1, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}};
            _originalTiles[tile] = quad;
            Vertex* v = &_vertices[tile * 4];
            v[0] = Vertex{quad.bl, Color4B::WHITE, texCoordAt(x0, y0)};
            v[1] = Vertex{quad.br, Color4B::WHITE, texCoordAt(x1, y0)};
            v[2] = Vertex{quad.tl, Color4B::WHITE, texCoordAt(x0, y1)};
            v[3] = Vertex{quad.tr, Color4B::WHITE, texCoordAt(x1, y1)};
            // Indices have 16 bits, which reach 65536 vertices, or 16384 tiles.
            const auto base = static_cast<std::uint16_t>(tile * 4);
            std::uint16_t* index = &_indices[tile * 6];
            // (tl, bl, tr), (tr, bl, br)
            index[0] = static_cast<std::uint16_t>(base + 2);
            index[1] = base;
            index[2] = static_cast<std::uint16_t>(base + 3);
            index[3] = static_cast<std::uint16_t>(base + 3);
            index[4] = base;
            index[5] = static_cast<std::uint16_t>(base + 1);
        }
    }
}

// Gives -1 outside the grid. The casts drop fractions, so (1.9, 0.2) means tile (1, 0).
int TiledGrid3D::indexOf(const Vec2& position) const
{
    const int x = static_cast<int>(position.x);
    const int y = static_cast<int>(position.y);
    const int columns = static_cast<int>(_gridSize.width);
    const int rows = static_cast<int>(_gridSize.height);
    if (x < 0 || y < 0 || x >= columns || y >= rows) return -1;
    return x * rows + y;
}

Quad3 TiledGrid3D::getTile(const Vec2& position) const
{
    const int i = indexOf(position);
    if (i < 0) return Quad3{};
    const Vertex* v = &_vertices[static_cast<std::size_t>(i) * 4];
    return Quad3{v[0].position, v[1].position, v[2].position, v[3].position};
}

Quad3 TiledGrid3D::getOriginalTile(const Vec2& position) const
{
    const int i = indexOf(position);
    return i < 0 ? Quad3{} : _originalTiles[static_cast<std::size_t>(i)];
}

// Changes positions only: the texture coordinates stay, so a moved tile takes its piece of the
// picture with it. A position outside the grid is ignored.
void TiledGrid3D::setTile(const Vec2& position, const Quad3& tile)
{
    const int i = indexOf(position);
    if (i < 0) return;
    Vertex* v = &_vertices[static_cast<std::size_t>(i) * 4];
    v[0].position = tile.bl;
    v[1].position = tile.br;
    v[2].position = tile.tl;
    v[3].position = tile.tr;
}

void TiledGrid3D::blit(Renderer* renderer, float globalZ)
{
    renderer->addTriangles(globalZ, DrawState{getTexture()}, _vertices.data(), _vertices.size(), _indices.data(),
                           _indices.size());
}

// Makes the present shape the new original, so what follows starts from the deformed tiles. Each
// call that does so uses up one count of _reuseGrid.
void TiledGrid3D::reuse()
{
    if (_reuseGrid <= 0) return;
    for (std::size_t i = 0; i < _originalTiles.size(); ++i) {
        const Vertex* v = &_vertices[i * 4];
        _originalTiles[i] = Quad3{v[0].position, v[1].position, v[2].position, v[3].position};
    }
    --_reuseGrid;
}

} // namespace engine
