#include "engine/2d/NodeGrid.h"

#include "engine/2d/GridBase.h"
#include "engine/render/Renderer.h"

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
    // The picture is only made when it can be seen: on a drawn screen, or inside a group (a render target).
    const bool wanted = renderer && (renderer->isScreenDrawEnabled() || renderer->getOpenGroupCount() > 0);
    if (!wanted || !_visible || !_grid || !_grid->isActive()) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Held: a child's draw cannot drop the grid from under the pass.
    RefPtr<GridBase> grid = _grid;
    grid->beforeDraw(renderer, _globalZOrder);
    Node::visit(renderer, grid->getWorldToGridTransform() * parentTransform, parentFlags);
    grid->afterDraw(renderer);
    grid->blit(renderer, _globalZOrder);
}

std::string NodeGrid::getDescription() const { return "<NodeGrid | Tag = " + std::to_string(_tag) + ">"; }

} // namespace engine
