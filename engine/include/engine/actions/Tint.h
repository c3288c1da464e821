#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"

namespace engine {

// Tints the target's colour from its value at start to an absolute colour. Reverse: a clone (logged).
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

private:
    Color3B _to;
    Color3B _from;
};

// Changes the target's colour by signed deltas from its value at start (each channel clamped to 0..255).
// Not relative: clamped channels do not sum meaningfully. Reverse: the negated deltas.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);
    bool init(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    std::int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
    Color3B _from;
};

} // namespace engine
