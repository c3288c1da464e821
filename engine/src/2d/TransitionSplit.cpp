/*
 * Slides strips of the outgoing scene apart, neighbours in opposite directions, then brings the
 * strips of the incoming scene together. updateProgress swaps the visible scene halfway and moves
 * the tiles of a grid one tile wide or high. gridFor gives both scenes that same grid.
 */
#include "engine/2d/TransitionSplit.h"

namespace engine {

// Goes from 0 to 1 and back: 0.25 and 0.75 both give 0.5, and at 0.5 each strip is a full width or
// height away.
float TransitionSplit::getSplitAmount() const
{
    return _progress < 0.5f ? _progress * 2.0f : (1.0f - _progress) * 2.0f;
}

void TransitionSplit::onEnter()
{
    const float strips = static_cast<float>(kStripCount);
    _grid = TiledGrid3D::create(isRows() ? Size(1.0f, strips) : Size(strips, 1.0f));
    if (_grid) _grid->setActive(true);
    // The grid has to exist by now, because the base class calls updateProgress from its onEnter.
    TransitionScene::onEnter();
}

void TransitionSplit::onExit()
{
    TransitionScene::onExit();
    _grid = nullptr;
}

void TransitionSplit::updateProgress(float progress)
{
    const bool firstHalf = progress < 0.5f;
    _outScene->setVisible(firstHalf);
    _inScene->setVisible(!firstHalf);
    if (!_grid) return;
    const Size& size = _grid->getGridRect().size;
    const float amount = getSplitAmount();
    for (int strip = 0; strip < kStripCount; ++strip) {
        const float direction = strip % 2 == 0 ? 1.0f : -1.0f;
        const Vec3 offset = isRows() ? Vec3(direction * size.width * amount, 0.0f, 0.0f)
                                     : Vec3(0.0f, direction * size.height * amount, 0.0f);
        const Vec2 at = isRows() ? Vec2(0.0f, static_cast<float>(strip)) : Vec2(static_cast<float>(strip), 0.0f);
        // The offset is added to the original corners, not the current ones, so it does not pile
        // up from update to update.
        Quad3 tile = _grid->getOriginalTile(at);
        for (Vec3* corner : {&tile.bl, &tile.br, &tile.tl, &tile.tr}) *corner += offset;
        _grid->setTile(at, tile);
    }
}

GridBase* TransitionSplit::gridFor(const Scene*) const { return _grid.get(); }

TransitionSplitRows* TransitionSplitRows::create(float duration, Scene* scene)
{
    return createTransition<TransitionSplitRows>(
        [&](TransitionSplitRows* t) { return t->initWithDuration(duration, scene); });
}

TransitionSplitCols* TransitionSplitCols::create(float duration, Scene* scene)
{
    return createTransition<TransitionSplitCols>(
        [&](TransitionSplitCols* t) { return t->initWithDuration(duration, scene); });
}

} // namespace engine
