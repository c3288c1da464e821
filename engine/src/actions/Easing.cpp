/*
 * Maps linear progress t to eased progress with functions that keep no state. Apart from the sine
 * one, the in-out forms handle each half of the progress in its own branch. Back and elastic
 * curves go outside 0 to 1 on their way, so users of the result must accept such values.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;
// The overshoot of the in-out back curve (the usual scaling of 1.70158 by 1.525).
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
} // namespace

float rateIn(float t, float rate) { return std::pow(t, rate); }

// The inverse of rateIn for the same rate: with rate 2, 0.25 becomes 0.5.
float rateOut(float t, float rate) { return std::pow(t, 1.0f / rate); }

float rateInOut(float t, float rate)
{
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(t, rate);
    // Mirrors the first half: with rate 2, t = 0.75 gives 1 - 0.5 * 0.25 = 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float sineIn(float t) { return 1.0f - std::cos(t * kHalfPi); }

float sineOut(float t) { return std::sin(t * kHalfPi); }

float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

// Dips below zero first, since the bracket stays negative until t passes kBackOvershoot /
// (kBackOvershoot + 1).
float backIn(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }

float backOut(float t)
{
    t -= 1.0f;
    return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}

float backInOut(float t)
{
    constexpr float s = kBackInOutOvershoot;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    // The second half runs from -1 to 0, so it ends at 0.5 * 2 = 1.
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

float bounceOut(float t)
{
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        // Centres t on this bounce, so the parabola bottoms out at 0.75 in the middle and meets 1
        // at both ends.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

float bounceInOut(float t)
{
    if (t < 0.5f) return 0.5f * bounceIn(t * 2.0f);
    return 0.5f * bounceOut(t * 2.0f - 1.0f) + 0.5f;
}

float elasticIn(float t, float period)
{
    // Without this, t = 0 could leave a remainder of up to 2^-10.
    if (t <= 0.0f || t >= 1.0f) return t;
    // A quarter-period shift puts the sine at -1 when t reaches 1, which makes the result 1. The
    // period must not be zero, as the sine divides by it.
    const float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period);
}

float elasticOut(float t, float period)
{
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float elasticInOut(float t, float period)
{
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = period / 4.0f;
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1.0f;
}

float exponentialIn(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }

float exponentialOut(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

float exponentialInOut(float t)
{
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

} // namespace engine::easing
