/*
 * Makes instant changes to the target node's grid: one action switches it off, the other raises
 * the reuse count that GridAction reads at its start. A target without a grid is left alone.
 */
#include "engine/actions/GridControl.h"

#include "engine/2d/GridBase.h"
#include "engine/2d/NodeGrid.h"

namespace engine {

namespace {
GridBase* gridOf(Node* target)
{
    auto* node = dynamic_cast<NodeGrid*>(target);
    return node ? node->getGrid() : nullptr;
}
} // namespace

StopGrid* StopGrid::create() { return createWithInit<StopGrid>(); }

void StopGrid::update(float)
{
    if (GridBase* grid = gridOf(_target)) grid->setActive(false);
}

StopGrid* StopGrid::clone() const { return create(); }
StopGrid* StopGrid::reverse() const { return create(); }

ReuseGrid* ReuseGrid::create(int times) { return createWithInit<ReuseGrid>(times); }

bool ReuseGrid::init(int times)
{
    _times = times;
    return true;
}

void ReuseGrid::update(float)
{
    // Adds to the present count, so running this twice with times 1 takes it from 0 to 2.
    if (GridBase* grid = gridOf(_target)) grid->setReuseGrid(grid->getReuseGrid() + _times);
}

ReuseGrid* ReuseGrid::clone() const { return create(_times); }
ReuseGrid* ReuseGrid::reverse() const { return create(_times); }

} // namespace engine
