#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Size.h"

namespace engine {

class GridBase;
class Grid3D;
class NodeGrid;
class TiledGrid3D;
struct Quad3;
struct Vec3;

// An interval action that bends the picture of a NodeGrid's children through a grid. At start it takes
// the node's grid over when that grid is active, of the same size and kind and marked for reuse (using up
// one reuse); otherwise it switches the node's old grid off and gives the node a fresh, flat grid, active.
// The grid keeps the last shape it was given when the action ends or is stopped; StopGrid switches it off.
// A target that is not a NodeGrid logs one line and is left alone. Reverse: a clone (logged).
class GridAction : public ActionInterval {
public:
    // A fresh grid of this action's kind and size over the target's grid rectangle (autoreleased).
    virtual GridBase* getGrid() = 0;
    const Size& getGridSize() const { return _gridSize; }

    void startWithTarget(Node* target) override;
    void stop() override;
    GridAction* clone() const override = 0;
    GridAction* reverse() const override;

protected:
    using ActionInterval::initWithDuration;
    bool initWithDuration(float duration, const Size& gridSize);
    // Whether `grid` is of the kind this action moves.
    virtual bool isOwnKind(const GridBase* grid) const = 0;

    NodeGrid* _gridNodeTarget = nullptr;
    Size _gridSize;
};

// A grid action over a Grid3D: it moves shared vertices, addressed by (column, row).
class Grid3DAction : public GridAction {
public:
    GridBase* getGrid() override;
    // (0, 0, 0) while the action has no grid or outside it.
    Vec3 getVertex(const Vec2& position) const;
    Vec3 getOriginalVertex(const Vec2& position) const;
    void setVertex(const Vec2& position, const Vec3& vertex);

protected:
    bool isOwnKind(const GridBase* grid) const override;
    // The grid being moved (null while the target has none of this kind).
    Grid3D* grid3D() const;
};

// A grid action over a TiledGrid3D: it moves tiles, addressed by (column, row).
class TiledGrid3DAction : public GridAction {
public:
    GridBase* getGrid() override;
    Quad3 getTile(const Vec2& position) const;
    Quad3 getOriginalTile(const Vec2& position) const;
    void setTile(const Vec2& position, const Quad3& tile);

protected:
    bool isOwnKind(const GridBase* grid) const override;
    TiledGrid3D* tiledGrid() const;
};

} // namespace engine
