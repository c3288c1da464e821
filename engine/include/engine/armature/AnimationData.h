#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/armature/BaseData.h"
#include "engine/armature/TweenEasing.h"

namespace engine {

// A keyframe of one bone. The transform is relative to the bone's rest transform (positions and skews add,
// scales multiply). Display index and z are switches: they apply when the playhead arrives at the keyframe, and
// only when the keyframe gives them.
struct FrameData {
    int frameIndex = 0;
    BaseData transform;
    float alpha = 255.0f;              // 0..255, multiplies the bone's opacity
    std::optional<int> displayIndex;   // -1 hides the bone's picture
    std::optional<int> zOrder;         // added to the bone's own z
    TweenEasing easing = TweenEasing::Linear; // towards the next keyframe
    std::string event;                 // frame event emitted when the playhead passes, "" for none
};

// The keyframes of one bone in one movement, ordered by frame index (no two on one index).
struct MovementBoneData {
    std::string name;
    std::vector<FrameData> frames;
};

// One movement ("walk", "buy", ...): its length in frames, whether it loops, the blend time in frames used when
// it is played with the default, and its bone tracks in file order.
struct MovementData {
    std::string name;
    int duration = 1;
    bool loop = false;
    int durationTo = 0;
    std::vector<MovementBoneData> bones;

    const MovementBoneData* getMovementBoneData(const std::string& boneName) const;
};

// The movements of one armature, in file order (playWithIndex counts in this order).
struct AnimationData {
    std::string name;
    float frameRate = 60.0f; // frames per second
    std::vector<MovementData> movements;

    const MovementData* getMovement(const std::string& movementName) const;
    std::size_t getMovementCount() const { return movements.size(); }
};

} // namespace engine
