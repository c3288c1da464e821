#pragma once

// Easing curves: progress t in [0, 1] to eased progress, 0 -> 0 and 1 -> 1. Back and elastic curves leave
// [0, 1] on the way.
namespace engine::easing {

inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticPeriod = 0.3f;

float rateIn(float t, float rate);     // t^rate
float rateOut(float t, float rate);    // t^(1/rate)
float rateInOut(float t, float rate);  // rateIn on the first half, its mirror on the second

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float backIn(float t);
float backOut(float t);
float backInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

} // namespace engine::easing
