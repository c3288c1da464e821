#pragma once

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"

namespace engine {

class GridBase;

// A node whose children are drawn through a grid while the grid is active: they are rendered into the
// grid's picture and the picture is drawn as the grid's mesh, so grid actions run on this node can bend
// them. Without an active grid the children draw as under any node; so they do when nobody can see the
// picture (the screen is not drawn and the node is not inside a render target).
class NodeGrid : public Node {
public:
    static NodeGrid* create();
    // The rectangle (world space) new grids of actions run on this node cover; empty: the win size.
    static NodeGrid* create(const Rect& gridRect);
    bool init() override { return Node::init(); }
    bool init(const Rect& gridRect);

    GridBase* getGrid() const { return _grid.get(); }
    // Retained; null removes the grid.
    void setGrid(GridBase* grid);
    void setGridRect(const Rect& gridRect) { _gridRect = gridRect; }
    const Rect& getGridRect() const { return _gridRect; }

    using Node::visit;

    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    std::string getDescription() const override;

protected:
    NodeGrid() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(Args&&... args);

    RefPtr<GridBase> _grid;
    Rect _gridRect;
};

} // namespace engine
