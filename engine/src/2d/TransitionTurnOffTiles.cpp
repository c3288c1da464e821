/*
 * Uncovers the incoming scene by switching off the tiles of the outgoing one in random order.
 * onEnter shuffles the tile numbers and builds the grid, and updateProgress collapses tiles until
 * as many are off as _progress calls for. Only the outgoing scene gets the grid.
 */
#include "engine/2d/TransitionTurnOffTiles.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/2d/Director.h"
#include "engine/base/Random.h"

namespace engine {

TransitionTurnOffTiles* TransitionTurnOffTiles::create(float duration, Scene* scene)
{
    return createTransition<TransitionTurnOffTiles>(
        [&](TransitionTurnOffTiles* t) { return t->initWithDuration(duration, scene); });
}

void TransitionTurnOffTiles::onEnter()
{
    const Size size = Director::getInstance()->getWinSize();
    // Follows the window's shape to keep tiles nearly square: with 12 rows, a 480 by 320 window
    // would get 18 columns. A window without height gets as many columns as rows.
    _columns = size.height > 0.0f ? std::max(1, static_cast<int>(kRows * size.width / size.height)) : kRows;
    _tileOrder.resize(static_cast<std::size_t>(_columns * kRows));
    std::iota(_tileOrder.begin(), _tileOrder.end(), 0);
    // Swapping entries keeps each tile number in the list exactly once, so every tile gets its
    // turn.
    for (int i = static_cast<int>(_tileOrder.size()) - 1; i > 0; --i)
        std::swap(_tileOrder[static_cast<std::size_t>(i)], _tileOrder[static_cast<std::size_t>(random::nextInt(0, i))]);
    _grid = TiledGrid3D::create(Size(static_cast<float>(_columns), static_cast<float>(kRows)));
    if (_grid) _grid->setActive(true);
    _tilesShownOff = 0;
    TransitionScene::onEnter();
}

void TransitionTurnOffTiles::onExit()
{
    TransitionScene::onExit();
    _grid = nullptr;
}

void TransitionTurnOffTiles::updateProgress(float)
{
    if (!_grid) return;
    // Tiles only ever go off, in the order: switch off the ones due since the last update.
    const int off = getTilesOff();
    for (; _tilesShownOff < off; ++_tilesShownOff) {
        const int tile = _tileOrder[static_cast<std::size_t>(_tilesShownOff)];
        // Tile numbers run row by row here: with 18 columns, tile 20 is column 2 of row 1.
        const Vec2 at(static_cast<float>(tile % _columns), static_cast<float>(tile / _columns));
        const Vec3 corner = _grid->getOriginalTile(at).bl;
        // With all corners in one point the tile has no area, so nothing of it is drawn.
        _grid->setTile(at, Quad3{corner, corner, corner, corner});
    }
}

GridBase* TransitionTurnOffTiles::gridFor(const Scene* scene) const
{
    return scene == _outScene ? _grid.get() : nullptr;
}

int TransitionTurnOffTiles::getTilesOff() const
{
    const int total = static_cast<int>(_tileOrder.size());
    return std::min(total, static_cast<int>(std::floor(_progress * static_cast<float>(total))));
}

} // namespace engine
