/*
 * A mesh of connected cells that shows a captured picture and can be bent by moving its vertices.
 * Neighbouring cells share corners, so moving one vertex deforms every cell around it without
 * tearing. Two position arrays run in parallel: the current one is drawn, the original one serves
 * as the reference for effects until reuse replaces it.
 */
#include "engine/2d/Grid3D.h"

#include "engine/render/Renderer.h"

namespace engine {

Grid3D* Grid3D::create(const Size& gridSize, const Rect& rect) { return createWithInit<Grid3D>(gridSize, rect); }

void Grid3D::calculateVertexPoints()
{
    const int columns = static_cast<int>(_gridSize.width);
    const int rows = static_cast<int>(_gridSize.height);
    // There is one more vertex than cells in each direction: a 4x3 grid has 5 * 4 = 20.
    _vertices.resize(static_cast<std::size_t>((columns + 1) * (rows + 1)));
    _originalVertices.resize(_vertices.size());
    for (int x = 0; x <= columns; ++x) {
        for (int y = 0; y <= rows; ++y) {
            // Vertices are stored column by column. In a 4x3 grid (2, 1) is at 2 * 4 + 1 = 9, and
            // indexOf must use the same formula.
            const std::size_t i = static_cast<std::size_t>(x * (rows + 1) + y);
            // The last column and row take the rectangle's exact edge, so that rounding in the
            // step leaves no gap there.
            const float px = x == columns ? _rect.getMaxX() : _rect.origin.x + _step.x * static_cast<float>(x);
            const float py = y == rows ? _rect.getMaxY() : _rect.origin.y + _step.y * static_cast<float>(y);
            _originalVertices[i] = Vec3(px, py, 0.0f);
            _vertices[i] = Vertex{_originalVertices[i], Color4B::WHITE, texCoordAt(px, py)};
        }
    }
    // Cells column by column from the left, so pieces folded over from the right draw on top.
    _indices.clear();
    _indices.reserve(static_cast<std::size_t>(columns * rows * 6));
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            // For cell (1, 2) of a 4x3 grid the corners are bl 6, tl 7, br 10 and tr 11. The
            // 16-bit casts rely on the size limit in GridBase::initWithSize.
            const auto bl = static_cast<std::uint16_t>(x * (rows + 1) + y);
            const auto tl = static_cast<std::uint16_t>(bl + 1);
            const auto br = static_cast<std::uint16_t>(bl + rows + 1);
            const auto tr = static_cast<std::uint16_t>(br + 1);
            _indices.insert(_indices.end(), {tl, bl, tr, tr, bl, br});
        }
    }
}

int Grid3D::indexOf(const Vec2& position) const
{
    const int x = static_cast<int>(position.x);
    const int y = static_cast<int>(position.y);
    const int columns = static_cast<int>(_gridSize.width);
    const int rows = static_cast<int>(_gridSize.height);
    // The bounds are inclusive, because the last vertex index equals the number of cells.
    // Fractions are cut off beforehand, so 1.9 means vertex 1.
    if (x < 0 || y < 0 || x > columns || y > rows) return -1;
    return x * (rows + 1) + y;
}

Vec3 Grid3D::getVertex(const Vec2& position) const
{
    const int i = indexOf(position);
    // A position outside the grid reads as zero, and setVertex ignores it.
    return i < 0 ? Vec3::ZERO : _vertices[static_cast<std::size_t>(i)].position;
}

Vec3 Grid3D::getOriginalVertex(const Vec2& position) const
{
    const int i = indexOf(position);
    return i < 0 ? Vec3::ZERO : _originalVertices[static_cast<std::size_t>(i)];
}

void Grid3D::setVertex(const Vec2& position, const Vec3& vertex)
{
    const int i = indexOf(position);
    if (i >= 0) _vertices[static_cast<std::size_t>(i)].position = vertex;
}

void Grid3D::blit(Renderer* renderer, float globalZ)
{
    renderer->addTriangles(globalZ, DrawState{getTexture()}, _vertices.data(), _vertices.size(), _indices.data(),
                           _indices.size());
}

void Grid3D::reuse()
{
    if (_reuseGrid <= 0) return;
    // Makes the present shape the new reference, so that a following effect starts from it; each
    // call uses up one requested reuse.
    for (std::size_t i = 0; i < _vertices.size(); ++i) _originalVertices[i] = _vertices[i].position;
    --_reuseGrid;
}

} // namespace engine
