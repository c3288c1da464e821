/*
 * Finds the value of a keyframe track at a frame, blending neighbouring keys where the earlier one
 * tweens. Tracks must be sorted by frame, since keyframeAt searches them by halves.
 */
#include "engine/ui/Timeline.h"

#include <algorithm>

#include "actions/Interpolate.h"

namespace engine::ui {
namespace {

template <typename V>
V tweenedValueAt(const Track<V>& track, float frame, const V& fallback)
{
    if (track.empty()) return fallback;
    const Keyframe<V>* key = keyframeAt(track, frame);
    const Keyframe<V>* next = key + 1;
    // The last key, a key without tween and a frame ahead of the key give the plain value.
    if (next == track.data() + track.size() || !key->tween || frame < key->frame) return key->value;
    // Keys at 10 and 20 give t = 0.5 for frame 15, before easing.
    const float t = std::clamp((frame - key->frame) / float(next->frame - key->frame), 0.0f, 1.0f);
    return interpolate(key->value, next->value, applyTweenEasing(key->easing, t));
}

} // namespace

template <typename V>
const Keyframe<V>* keyframeAt(const Track<V>& track, float frame)
{
    if (track.empty()) return nullptr;
    auto after = std::upper_bound(track.begin(), track.end(), frame + kFrameTolerance,
                                  [](float f, const Keyframe<V>& key) { return f < float(key.frame); });
    // Before the first key, that key is returned; of keys sharing a frame, the last wins.
    return after == track.begin() ? &track.front() : &*(after - 1);
}

template const Keyframe<Vec2>* keyframeAt(const Track<Vec2>&, float);
template const Keyframe<float>* keyframeAt(const Track<float>&, float);
template const Keyframe<bool>* keyframeAt(const Track<bool>&, float);
template const Keyframe<PictureRef>* keyframeAt(const Track<PictureRef>&, float);

float trackValueAt(const Track<float>& track, float frame, float fallback)
{
    return tweenedValueAt(track, frame, fallback);
}

Vec2 trackValueAt(const Track<Vec2>& track, float frame, const Vec2& fallback)
{
    return tweenedValueAt(track, frame, fallback);
}

} // namespace engine::ui
