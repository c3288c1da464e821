#pragma once

#include "engine/actions/GridAction.h"

namespace engine {

// Ripples the picture: each vertex swings by amplitude x sin(2 pi x waves x t + its coordinate / 100) —
// horizontally (x moves with y) when `vertical` is set, vertically (y moves with x) when `horizontal` is.
class Waves : public Grid3DAction {
public:
    static Waves* create(float duration, const Size& gridSize, unsigned waves, float amplitude, bool horizontal,
                         bool vertical);
    bool init(float duration, const Size& gridSize, unsigned waves, float amplitude, bool horizontal, bool vertical);

    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    // Scales the amplitude (1 by default).
    float getAmplitudeRate() const { return _amplitudeRate; }
    void setAmplitudeRate(float rate) { _amplitudeRate = rate; }

    void update(float t) override;
    Waves* clone() const override;

protected:
    unsigned _waves = 0;
    float _amplitude = 0.0f;
    float _amplitudeRate = 1.0f;
    bool _horizontal = false;
    bool _vertical = false;
};

} // namespace engine
