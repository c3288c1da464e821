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
    _columns = size.height > 0.0f ? std::max(1, static_cast<int>(kRows * size.width / size.height)) : kRows;
    _tileOrder.resize(static_cast<std::size_t>(_columns * kRows));
    std::iota(_tileOrder.begin(), _tileOrder.end(), 0);
    for (int i = static_cast<int>(_tileOrder.size()) - 1; i > 0; --i)
        std::swap(_tileOrder[static_cast<std::size_t>(i)], _tileOrder[static_cast<std::size_t>(random::nextInt(0, i))]);
    TransitionScene::onEnter();
}

int TransitionTurnOffTiles::getTilesOff() const
{
    const int total = static_cast<int>(_tileOrder.size());
    return std::min(total, static_cast<int>(std::floor(_progress * static_cast<float>(total))));
}

} // namespace engine
