/*
 * Draws its subtree through an active grid effect when the renderer wants a picture, and otherwise
 * visits it as a plain node.
 */
#include "engine/2d/NodeGrid.h"

#include "engine/2d/GridBase.h"

namespace engine {

NodeGrid* NodeGrid::create() { return createWithInit<NodeGrid>(); }

NodeGrid* NodeGrid::create(const Rect& gridRect) { return createWithInit<NodeGrid>(gridRect); }

bool NodeGrid::init(const Rect& gridRect)
{
    _gridRect = gridRect;
    return Node::init();
}

void NodeGrid::setGrid(GridBase* grid) { _grid = grid; }

void NodeGrid::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags)
{
    if (!_visible || !_grid || !_grid->isActive() || !GridBase::isPictureWanted(renderer)) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The children are visited inside the callback with worldToGrid on the left of the parent
    // transform, so the grid's mapping applies to the whole subtree.
    _grid->drawThrough(renderer, _globalZOrder, [&](const Mat4& worldToGrid) {
        Node::visit(renderer, worldToGrid * parentTransform, parentFlags);
    });
}

std::string NodeGrid::getDescription() const { return "<NodeGrid | Tag = " + std::to_string(_tag) + ">"; }

} // namespace engine
