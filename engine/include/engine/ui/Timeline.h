#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/armature/TweenEasing.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A frame counts as reached once the playhead is within this many frames of it (the playhead sums dt x rate).
inline constexpr float kFrameTolerance = 1e-3f;

// A picture named by a layout file: a file found through the search paths, or a sprite-frame name.
struct PictureRef {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
    bool operator==(const PictureRef&) const = default;
};

// One key frame of a property track. `tween` tweens towards the next key frame along `easing`; otherwise
// the value holds until the next key frame. Visibility and pictures always hold.
template <typename V>
struct Keyframe {
    int frame = 0;
    V value{};
    bool tween = true;
    TweenEasing easing = TweenEasing::Linear;
};

// Key frames ordered by frame, at most one per frame.
template <typename V>
using Track = std::vector<Keyframe<V>>;

// The key-frame tracks of one node, found by name (or, when the name is empty, by tag) under the node the
// timeline runs on. Empty tracks leave their property alone.
struct Timeline {
    std::string nodeName;
    int nodeTag = -1;
    Track<Vec2> position;
    Track<Vec2> scale;
    Track<float> rotation; // degrees, clockwise
    Track<float> opacity;  // 0..255
    Track<bool> visible;
    Track<PictureRef> picture;
};

// The key frame in force at `frame`: the last one at or before it, the first one before it. Null for an
// empty track.
template <typename V>
const Keyframe<V>* keyframeAt(const Track<V>& track, float frame);

// A track's value at `frame` (fractional frames tween): before the first key frame the first value holds,
// after the last the last one. An empty track gives `fallback`.
float trackValueAt(const Track<float>& track, float frame, float fallback);
Vec2 trackValueAt(const Track<Vec2>& track, float frame, const Vec2& fallback);

} // namespace engine::ui
