/*
 * Captures drawn content in an offscreen target and then draws that picture through a mesh
 * supplied by the subclass. initWithSize checks the dimensions, makes the target and has the
 * subclass build its vertices. drawThrough runs one pass: open and clear the target, draw the
 * content shifted into it, close it, and blit the result.
 */
#include "engine/2d/GridBase.h"

#include <cmath>

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

bool GridBase::initWithSize(const Size& gridSize, const Rect& rect)
{
    _gridSize = Size(std::floor(gridSize.width), std::floor(gridSize.height));
    // An empty rectangle stands for the whole window.
    _rect = rect.size.width > 0.0f && rect.size.height > 0.0f ? rect : Rect(Vec2::ZERO, Director::getInstance()->getWinSize());
    // Every vertex index must fit the renderer's 16-bit indices (tiles use four vertices each).
    const float cells = _gridSize.width * _gridSize.height;
    // A 128x128 grid needs 65536 tile vertices and just passes; 129x128 needs 66048 and is
    // refused.
    if (_gridSize.width < 1.0f || _gridSize.height < 1.0f || cells * 4.0f > 65536.0f || _rect.size.width < 1.0f ||
        _rect.size.height < 1.0f) {
        logLevel(LogLevel::Error, "Grid: cannot make a %gx%g grid over %gx%g points", gridSize.width, gridSize.height,
                 _rect.size.width, _rect.size.height);
        return false;
    }
    _step = Vec2(_rect.size.width / _gridSize.width, _rect.size.height / _gridSize.height);
    // Rounded up so that a fractional size is still covered: 100.5 points ask for a target of 101.
    _target = RenderTarget::create(static_cast<int>(std::ceil(_rect.size.width)),
                                   static_cast<int>(std::ceil(_rect.size.height)));
    if (!_target) return false;
    _target->setProjectionKind(projection::Kind::Perspective);
    // Has to follow the target's creation, since the vertices get their texture coordinates from
    // texCoordAt, which divides by the target's size.
    calculateVertexPoints();
    return true;
}

Mat4 GridBase::getWorldToGridTransform() const { return Mat4::translation(-_rect.origin.x, -_rect.origin.y, 0.0f); }

Vec2 GridBase::texCoordAt(float x, float y) const
{
    // Divides by the target's size, not the rectangle's. With 100.5 points on a target 101 wide,
    // the right edge lies at about 0.995, which leaves out the unused strip.
    return {(x - _rect.origin.x) / static_cast<float>(_target->getWidth()),
            (y - _rect.origin.y) / static_cast<float>(_target->getHeight())};
}

void GridBase::beforeDraw(Renderer* renderer, float globalZ)
{
    _target->begin(renderer, globalZ);
    _target->clear(renderer, Color4F(0.0f, 0.0f, 0.0f, 0.0f));
}

void GridBase::afterDraw(Renderer* renderer) { _target->end(renderer); }

void GridBase::drawThrough(Renderer* renderer, float globalZ, const std::function<void(const Mat4&)>& content)
{
    RefPtr<GridBase> self(this); // the content's draw cannot drop the grid from under the pass
    beforeDraw(renderer, globalZ);
    content(getWorldToGridTransform());
    afterDraw(renderer);
    // The target must be closed before it is drawn, as it cannot be read as a texture while it is
    // being drawn to.
    blit(renderer, globalZ);
}

bool GridBase::isPictureWanted(const Renderer* renderer)
{
    // An open group counts as well, because its content may be wanted even when the screen is not
    // drawn.
    return renderer && (renderer->isScreenDrawEnabled() || renderer->getOpenGroupCount() > 0);
}

} // namespace engine
