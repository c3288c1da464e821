#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Fades the target's opacity from its value at start to an absolute one (rounded, clamped to 0..255).
// Reverse: a clone (logged).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    std::uint8_t _to = 0;
    std::uint8_t _from = 0;
};

// Fades from the current opacity to 255. Reverse: FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// Fades from the current opacity to 0. Reverse: FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

} // namespace engine
