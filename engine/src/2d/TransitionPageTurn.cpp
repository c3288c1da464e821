#include "engine/2d/TransitionPageTurn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Cells of the page's grid: fine enough for a smooth roll.
constexpr float kColumns = 24.0f;
constexpr float kRows = 16.0f;
// The fold line leans this far from the vertical, so the lower-right corner lifts first.
constexpr float kFoldAngle = 0.35f; // radians
// How much of the roll's height shows as depth (the camera's perspective enlarges what comes nearer).
constexpr float kDepthScale = 0.25f;
} // namespace

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene, bool backwards)
{
    return createTransition<TransitionPageTurn>(
        [&](TransitionPageTurn* t) { return t->initWithDuration(duration, scene, backwards); });
}

bool TransitionPageTurn::initWithDuration(float duration, Scene* scene, bool backwards)
{
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _backwards = backwards;
    return true;
}

void TransitionPageTurn::onEnter()
{
    _grid = Grid3D::create(Size(kColumns, kRows));
    if (_grid) _grid->setActive(true);
    TransitionScene::onEnter();
}

void TransitionPageTurn::onExit()
{
    TransitionScene::onExit();
    _grid = nullptr;
}

void TransitionPageTurn::updateProgress(float progress)
{
    if (_grid) turnPage(_grid.get(), _backwards ? 1.0f - progress : progress);
}

GridBase* TransitionPageTurn::gridFor(const Scene* scene) const
{
    return scene == (_backwards ? _inScene : _outScene) ? _grid.get() : nullptr;
}

void TransitionPageTurn::turnPage(Grid3D* grid, float amount)
{
    const Rect& rect = grid->getGridRect();
    const float pi = std::numbers::pi_v<float>;
    // Unit normal of the fold line, pointing to the lower right.
    const Vec2 normal(std::cos(kFoldAngle), -std::sin(kFoldAngle));
    const float radius = std::min(rect.size.width, rect.size.height) / 6.0f;
    // The page's extent along the normal.
    float nearest = INFINITY, farthest = -INFINITY;
    for (const Vec2& corner : {rect.origin, Vec2(rect.getMaxX(), rect.origin.y), Vec2(rect.origin.x, rect.getMaxY()),
                               Vec2(rect.getMaxX(), rect.getMaxY())}) {
        nearest = std::min(nearest, corner.dot(normal));
        farthest = std::max(farthest, corner.dot(normal));
    }
    // The fold sweeps from the far corner until every point has rolled over and its mirror image lies
    // beyond the near edge.
    const float end = nearest - pi * radius - 1.0f;
    const float fold = farthest + (end - farthest) * std::clamp(amount, 0.0f, 1.0f);

    const int columns = static_cast<int>(grid->getGridSize().width);
    const int rows = static_cast<int>(grid->getGridSize().height);
    for (int x = 0; x <= columns; ++x) {
        for (int y = 0; y <= rows; ++y) {
            const Vec2 at(static_cast<float>(x), static_cast<float>(y));
            const Vec3 original = grid->getOriginalVertex(at);
            const Vec2 p(original.x, original.y);
            const float beyond = p.dot(normal) - fold;
            if (beyond <= 0.0f) {
                grid->setVertex(at, original);
                continue;
            }
            const float angle = beyond / radius;
            Vec2 moved;
            float height;
            if (angle < pi) { // on the roll
                moved = p - normal * beyond + normal * (radius * std::sin(angle));
                height = radius * (1.0f - std::cos(angle));
            } else { // past it: lying back over the page
                moved = p - normal * beyond - normal * (beyond - pi * radius);
                height = 2.0f * radius;
            }
            grid->setVertex(at, Vec3(moved.x, moved.y, height * kDepthScale));
        }
    }
}

} // namespace engine
