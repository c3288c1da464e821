/*
 * Ripples a grid by shifting its vertices along sine curves whose phase advances with progress.
 * Each update starts from the original vertices, so shifts do not pile up.
 */
#include "engine/actions/Waves.h"

#include <cmath>
#include <numbers>

#include "engine/2d/Grid3D.h"

namespace engine {

Waves* Waves::create(float duration, const Size& gridSize, unsigned waves, float amplitude, bool horizontal,
                     bool vertical)
{
    return createWithInit<Waves>(duration, gridSize, waves, amplitude, horizontal, vertical);
}

bool Waves::init(float duration, const Size& gridSize, unsigned waves, float amplitude, bool horizontal,
                 bool vertical)
{
    _waves = waves;
    _amplitude = amplitude;
    _amplitudeRate = 1.0f;
    _horizontal = horizontal;
    _vertical = vertical;
    return initWithDuration(duration, gridSize);
}

void Waves::update(float t)
{
    Grid3D* grid = grid3D();
    if (!grid) return;
    // The phase covers one full turn per wave: with 4 waves, t = 0.25 gives 2 pi, the end of the
    // first.
    const float phase = t * std::numbers::pi_v<float> * 2.0f * static_cast<float>(_waves);
    const float amplitude = _amplitude * _amplitudeRate;
    const int columns = static_cast<int>(grid->getGridSize().width);
    const int rows = static_cast<int>(grid->getGridSize().height);
    // The bounds are inclusive because n cells have n + 1 lines of vertices.
    for (int x = 0; x <= columns; ++x) {
        for (int y = 0; y <= rows; ++y) {
            const Vec2 at(static_cast<float>(x), static_cast<float>(y));
            Vec3 v = grid->getOriginalVertex(at);
            const Vec3 original = v;
            // x shifts by a sine over y, and the next line does the reverse. The factor 0.01
            // spreads one wave over about 628 units.
            if (_vertical) v.x = original.x + std::sin(phase + original.y * 0.01f) * amplitude;
            if (_horizontal) v.y = original.y + std::sin(phase + original.x * 0.01f) * amplitude;
            grid->setVertex(at, v);
        }
    }
}

Waves* Waves::clone() const
{
    return create(_duration, _gridSize, _waves, _amplitude, _horizontal, _vertical);
}

} // namespace engine
