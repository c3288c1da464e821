/*
 * Maps a tween's progress to eased progress through one switch, and the names used in description
 * files to easings through a fixed table. The two are independent, so a new easing needs a case in
 * the switch as well as a row in the table.
 */
#include "engine/armature/TweenEasing.h"

#include <array>
#include <utility>

#include "engine/actions/Easing.h"

namespace engine {

float applyTweenEasing(TweenEasing easing, float t)
{
    using namespace easing;
    switch (easing) {
    // Progress stays at 0, so a blend such as BaseData::lerp holds its starting value.
    case TweenEasing::None: return 0.0f;
    case TweenEasing::Linear: return t;
    case TweenEasing::QuadIn: return rateIn(t, 2.0f);
    // Mirrors the In curve in both directions: where that gives 0.25 at t = 0.5, this gives 0.75.
    case TweenEasing::QuadOut: return 1.0f - rateIn(1.0f - t, 2.0f);
    case TweenEasing::QuadInOut: return rateInOut(t, 2.0f);
    case TweenEasing::CubicIn: return rateIn(t, 3.0f);
    case TweenEasing::CubicOut: return 1.0f - rateIn(1.0f - t, 3.0f);
    case TweenEasing::CubicInOut: return rateInOut(t, 3.0f);
    case TweenEasing::SineIn: return sineIn(t);
    case TweenEasing::SineOut: return sineOut(t);
    case TweenEasing::SineInOut: return sineInOut(t);
    case TweenEasing::ExpoIn: return exponentialIn(t);
    case TweenEasing::ExpoOut: return exponentialOut(t);
    case TweenEasing::ExpoInOut: return exponentialInOut(t);
    case TweenEasing::BackIn: return backIn(t);
    case TweenEasing::BackOut: return backOut(t);
    case TweenEasing::BackInOut: return backInOut(t);
    case TweenEasing::BounceIn: return bounceIn(t);
    case TweenEasing::BounceOut: return bounceOut(t);
    case TweenEasing::BounceInOut: return bounceInOut(t);
    case TweenEasing::ElasticIn: return elasticIn(t, kElasticPeriod);
    case TweenEasing::ElasticOut: return elasticOut(t, kElasticPeriod);
    case TweenEasing::ElasticInOut: return elasticInOut(t, kElasticPeriod);
    }
    // Reached only by a value that matches no case, which then acts as linear.
    return t;
}

std::optional<TweenEasing> tweenEasingFromName(const std::string& name)
{
    // The size must equal the number of rows: a larger one would leave entries with null text,
    // which the comparison below must not meet.
    static const std::array<std::pair<const char*, TweenEasing>, 23> names{{
        {"none", TweenEasing::None},         {"linear", TweenEasing::Linear},
        {"quadIn", TweenEasing::QuadIn},     {"quadOut", TweenEasing::QuadOut},
        {"quadInOut", TweenEasing::QuadInOut}, {"cubicIn", TweenEasing::CubicIn},
        {"cubicOut", TweenEasing::CubicOut}, {"cubicInOut", TweenEasing::CubicInOut},
        {"sineIn", TweenEasing::SineIn},     {"sineOut", TweenEasing::SineOut},
        {"sineInOut", TweenEasing::SineInOut}, {"expoIn", TweenEasing::ExpoIn},
        {"expoOut", TweenEasing::ExpoOut},   {"expoInOut", TweenEasing::ExpoInOut},
        {"backIn", TweenEasing::BackIn},     {"backOut", TweenEasing::BackOut},
        {"backInOut", TweenEasing::BackInOut}, {"bounceIn", TweenEasing::BounceIn},
        {"bounceOut", TweenEasing::BounceOut}, {"bounceInOut", TweenEasing::BounceInOut},
        {"elasticIn", TweenEasing::ElasticIn}, {"elasticOut", TweenEasing::ElasticOut},
        {"elasticInOut", TweenEasing::ElasticInOut},
    }};
    // The match is exact and case-sensitive: "quadIn" is found, "QuadIn" is not.
    for (const auto& [text, easing] : names)
        if (name == text) return easing;
    return std::nullopt;
}

} // namespace engine
