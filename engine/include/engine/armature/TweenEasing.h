#pragma once

#include <optional>
#include <string>

namespace engine {

// How a keyframe moves on to the next one. None holds the keyframe's values until the next keyframe.
enum class TweenEasing {
    None,
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    SineIn, SineOut, SineInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    ElasticIn, ElasticOut, ElasticInOut,
};

// Eased progress for t in [0, 1] (None gives 0: the keyframe holds).
float applyTweenEasing(TweenEasing easing, float t);

// The file names: "none", "linear", "quadIn", "quadOut", "quadInOut", "cubicIn", ... "elasticInOut".
std::optional<TweenEasing> tweenEasingFromName(const std::string& name);

} // namespace engine
