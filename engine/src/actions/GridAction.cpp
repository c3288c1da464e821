/*
 * Gives a NodeGrid a grid when an action starts, or takes over one already there, and offers
 * vertex or tile access to it. startWithTarget relies on getGrid and isOwnKind, through which the
 * 3D and tiled actions supply their own grid type. Access goes through _gridNodeTarget, which is
 * null after a failed start or a stop; reads then give zero values and writes do nothing.
 */
#include "engine/actions/GridAction.h"

#include "actions/Unreversible.h"
#include "engine/2d/Grid3D.h"
#include "engine/2d/NodeGrid.h"
#include "engine/2d/TiledGrid3D.h"
#include "engine/base/Log.h"

namespace engine {

bool GridAction::initWithDuration(float duration, const Size& gridSize)
{
    // Needed before the start, which compares this size with the current grid's and passes it to a
    // new one.
    _gridSize = gridSize;
    return ActionInterval::initWithDuration(duration);
}

void GridAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Must be set before getGrid runs, because the grid's rectangle is read from this node.
    _gridNodeTarget = dynamic_cast<NodeGrid*>(target);
    if (!_gridNodeTarget) {
        if (target)
            logLevel(LogLevel::Warning, "GridAction: %s is not a NodeGrid; nothing to bend",
                     target->getDescription().c_str());
        return;
    }
    GridBase* current = _gridNodeTarget->getGrid();
    if (current && current->getReuseGrid() > 0) {
        // Reuse needs an active grid of the same size and kind; otherwise control falls through to
        // a fresh one.
        if (current->isActive() && current->getGridSize() == _gridSize && isOwnKind(current)) {
            current->reuse();
            return;
        }
        logLevel(LogLevel::Warning, "GridAction: the grid marked for reuse does not fit this action; starting a fresh one");
    }
    // Switches the old grid off before another takes its place.
    if (current) current->setActive(false);
    GridBase* fresh = getGrid();
    if (!fresh) { // logged by the grid
        // Clearing the node keeps later vertex and tile calls from reaching the old grid, which
        // was just deactivated.
        _gridNodeTarget = nullptr;
        return;
    }
    _gridNodeTarget->setGrid(fresh);
    fresh->setActive(true);
}

void GridAction::stop()
{
    // Drops only this action's link; the grid stays on the node.
    _gridNodeTarget = nullptr;
    ActionInterval::stop();
}

GridAction* GridAction::reverse() const { return unreversible(*this, "GridAction"); }

namespace {
Rect gridRectOf(const NodeGrid* node) { return node ? node->getGridRect() : Rect::ZERO; }
} // namespace

// ---- Grid3DAction ----

GridBase* Grid3DAction::getGrid() { return Grid3D::create(_gridSize, gridRectOf(_gridNodeTarget)); }

bool Grid3DAction::isOwnKind(const GridBase* grid) const { return dynamic_cast<const Grid3D*>(grid) != nullptr; }

Grid3D* Grid3DAction::grid3D() const
{
    // Looked up on each call, so a grid replaced after the start is noticed, and one of another
    // kind gives null.
    return _gridNodeTarget ? dynamic_cast<Grid3D*>(_gridNodeTarget->getGrid()) : nullptr;
}

Vec3 Grid3DAction::getVertex(const Vec2& position) const
{
    Grid3D* grid = grid3D();
    return grid ? grid->getVertex(position) : Vec3::ZERO;
}

Vec3 Grid3DAction::getOriginalVertex(const Vec2& position) const
{
    Grid3D* grid = grid3D();
    return grid ? grid->getOriginalVertex(position) : Vec3::ZERO;
}

void Grid3DAction::setVertex(const Vec2& position, const Vec3& vertex)
{
    if (Grid3D* grid = grid3D()) grid->setVertex(position, vertex);
}

// ---- TiledGrid3DAction ----

GridBase* TiledGrid3DAction::getGrid() { return TiledGrid3D::create(_gridSize, gridRectOf(_gridNodeTarget)); }

bool TiledGrid3DAction::isOwnKind(const GridBase* grid) const
{
    return dynamic_cast<const TiledGrid3D*>(grid) != nullptr;
}

TiledGrid3D* TiledGrid3DAction::tiledGrid() const
{
    return _gridNodeTarget ? dynamic_cast<TiledGrid3D*>(_gridNodeTarget->getGrid()) : nullptr;
}

Quad3 TiledGrid3DAction::getTile(const Vec2& position) const
{
    TiledGrid3D* grid = tiledGrid();
    return grid ? grid->getTile(position) : Quad3{};
}

Quad3 TiledGrid3DAction::getOriginalTile(const Vec2& position) const
{
    TiledGrid3D* grid = tiledGrid();
    return grid ? grid->getOriginalTile(position) : Quad3{};
}

void TiledGrid3DAction::setTile(const Vec2& position, const Quad3& tile)
{
    if (TiledGrid3D* grid = tiledGrid()) grid->setTile(position, tile);
}

} // namespace engine
