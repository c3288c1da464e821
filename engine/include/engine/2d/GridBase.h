#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class Renderer;
class Texture2D;

// A picture of what a node draws, shown as a mesh whose vertices can be moved (grid actions, transitions).
// The grid covers a rectangle of the world (design points; the win size by default), split into
// columns x rows cells. While it is active its user draws through it: beforeDraw, the content, afterDraw
// render the content into the grid's picture (one pixel per point, the screen's perspective camera), then
// blit queues the mesh showing the picture where the content was.
class GridBase : public Ref {
public:
    // Columns and rows are whole numbers from 1 (fractions drop); an empty rect means the win size. A grid
    // whose size or rectangle is empty logs one line and fails.
    bool initWithSize(const Size& gridSize, const Rect& rect = Rect::ZERO);

    bool isActive() const { return _active; }
    void setActive(bool active) { _active = active; }
    // How many more grid actions take this grid over as it is (instead of starting a fresh one).
    int getReuseGrid() const { return _reuseGrid; }
    void setReuseGrid(int times) { _reuseGrid = times; }

    const Size& getGridSize() const { return _gridSize; }
    const Rect& getGridRect() const { return _rect; }
    // The size of one cell.
    const Vec2& getStep() const { return _step; }
    // The picture of the last pass (null when it cannot be made).
    Texture2D* getTexture() const { return _target ? _target->getTexture() : nullptr; }

    // Queues the start of a pass: what is queued until afterDraw draws into the picture, cleared first.
    // Content is queued with getWorldToGridTransform() in front of its world transform.
    void beforeDraw(Renderer* renderer, float globalZ);
    void afterDraw(Renderer* renderer);
    // The translation that takes world points into the picture (the grid's lower-left corner at 0, 0).
    Mat4 getWorldToGridTransform() const;
    // Queues the mesh showing the picture (world space).
    virtual void blit(Renderer* renderer, float globalZ) = 0;
    // One whole pass: beforeDraw, `content` (handed the world-to-grid transform to put in front of the world
    // transforms it queues with), afterDraw, blit.
    void drawThrough(Renderer* renderer, float globalZ, const std::function<void(const Mat4& worldToGrid)>& content);
    // Whether a picture made now can be seen: the screen is drawn, or the drawing goes into a group (a
    // render target). Users draw plainly otherwise, which costs no picture.
    static bool isPictureWanted(const Renderer* renderer);
    // Makes the current vertices the originals, so the next action continues from this shape; uses up one
    // reuse.
    virtual void reuse() = 0;

protected:
    GridBase() = default;
    // Lays the mesh out flat over the rectangle.
    virtual void calculateVertexPoints() = 0;
    // Texture coordinate of a world point of the rectangle (the picture's row 0 is its bottom).
    Vec2 texCoordAt(float x, float y) const;

    Size _gridSize;
    Rect _rect;
    Vec2 _step;
    bool _active = false;
    int _reuseGrid = 0;
    RefPtr<RenderTarget> _target;
};

} // namespace engine
