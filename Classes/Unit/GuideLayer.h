#pragma once

#include <string>
#include <vector>

#include "engine/2d/Layer.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
} // namespace engine

// Hints that show the player what to do next: a finger that taps, slides or turns, a pulsing arrow, or any
// picture that breathes, repeated for ever, each cycle starting with the given delay. One hint at a time:
// every show operation replaces the previous hint, except the pair of scroll arrows, which lives beside it.
// Positions are in the layer's coordinates; pictures come from "content/common/tip/". Takes no touches.
class GuideLayer : public engine::Layer {
public:
    static GuideLayer* create();

    // A finger at `from` sliding to `to` in 1 s, then gone for 3 s.
    void showGuideMove(const engine::Vec2& from, const engine::Vec2& to, float delay);
    // A finger tapping twice (scale 1.1 and back, 1 s each), then gone for 3 s.
    void showGuideTap(const engine::Vec2& pos, float delay);
    // As showGuideTap; mirrored left to right when `facingRight` is false.
    void showGuideTapDirection(const engine::Vec2& pos, bool facingRight, float delay);
    // A finger swinging up and down (or right and left) by 50 twice.
    void showGuideTapVertical(const engine::Vec2& pos, float delay);
    void showGuideTapHorizonal(const engine::Vec2& pos, float delay);
    // A shaking hand.
    void showGuideShake(const engine::Vec2& pos, float delay);
    // A finger turning to 30 (or -30) degrees and back; it stays visible.
    void showGuideRotateRight(const engine::Vec2& pos, float delay);
    void showGuideRotateLeft(const engine::Vec2& pos, float delay);
    // A pulsing stirring arrow.
    void showGuideMix(const engine::Vec2& pos, float delay);
    // Two arrows pointing outward beside pos ("leftArraw", "rightArraw"); the current hint stays.
    void showGuideScrollHorizonal(const engine::Vec2& pos, float delay);
    // An arrow that pops up: type +-1 the round arrows, 2 / -2 a button arrow pointing up / down, any other a
    // button arrow pointing left.
    void showGuideArrow(const engine::Vec2& pos, int type, float delay);
    // The picture breathing between opacity 200 and 255.
    void showGuide(const std::string& picture, const engine::Vec2& pos, float delay);
    // Removes the hint and the scroll arrows; nothing when none is shown.
    void removeGuide();

protected:
    GuideLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    // Replaces the hint by the picture at pos with the anchor; null when the picture is missing.
    engine::Sprite* _replaceHint(const std::string& picture, const engine::Vec2& pos, const engine::Vec2& anchor);
    // Repeats for ever: the delay, then the steps.
    static void _repeat(engine::Sprite* sprite, float delay, std::vector<engine::FiniteTimeAction*> steps);
    void _showTapCycle(engine::Sprite* finger, float delay);
    void _showSwing(const engine::Vec2& pos, const engine::Vec2& swing, float delay);
    void _showRotate(const engine::Vec2& pos, float angle, float delay);

    engine::Sprite* m_pGuide = nullptr; // a child while shown
};
