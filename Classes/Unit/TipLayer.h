#pragma once

#include <string>

#include "engine/2d/Layer.h"

namespace engine {
class Sprite;
}

// Slides one tip picture in from the right, holds it for 3 s and slides it out to the left, where it stays
// until the next tip replaces it. Takes no touches.
class TipLayer : public engine::Layer {
public:
    static TipLayer* create();

    // Replaces the tip by the picture. At position (0, 0) it starts 320 points past the visible width inside
    // the design area, its top 50 points below the visible top; otherwise at the position. After 0.5 s it
    // moves left by the visible width in 1 s, waits 3 s and moves left as far again. A missing picture shows
    // nothing.
    void showTip(const std::string& picture, const engine::Vec2& position);

protected:
    TipLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    engine::Sprite* m_pTip = nullptr; // a child while shown
};
