#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/AnimationData.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Armature;
class Bone;

enum class MovementEventType {
    START = 0,
    COMPLETE = 1,
    LOOP_COMPLETE = 2,
};

// Plays the movements of an armature's animation data.
//
// Timing: the playhead runs in frames of the file's frame rate (60 by default), advanced by each update by
// dt × frame rate × speed scale. A movement played in frame N emits START on its first update (frame N + 1);
// that update arrives at the keyframes at the playhead (frame 0), then blends (durationTo frames, from the pose
// shown when it was played to the movement's first frame, the playhead held at 0) or advances the playhead. A movement of duration D ends when the
// playhead reaches D: a non-looping one emits COMPLETE on that update and holds its last frame; a looping one
// emits LOOP_COMPLETE and goes on from frame 0 (never COMPLETE). Events of one update are emitted after the pose
// is applied: START, frame events in frame order, then COMPLETE or LOOP_COMPLETE. A paused or stopped animation
// emits nothing.
class ArmatureAnimation : public Ref {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;
    using FrameCallback =
        std::function<void(Bone*, const std::string& event, int originFrameIndex, int currentFrameIndex)>;

    static ArmatureAnimation* create(Armature* armature);
    bool init(Armature* armature);
    ~ArmatureAnimation() override;

    void setAnimationData(std::shared_ptr<const AnimationData> data);
    std::shared_ptr<const AnimationData> getAnimationData() const { return _animationData; }

    // durationTo: blend frames (-1: the movement's own, 0: none). loop: -1 the movement's flag, 0 once, > 0
    // looping. An unknown name or index logs one line and changes nothing.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    void playWithIndex(int movementIndex, int durationTo = -1, int loop = -1);
    // Ends the movement where it is: the pose stays, nothing more is emitted.
    void stop();
    void pause();
    void resume();
    // Shows `frameIndex` (clamped to 0..duration) of the current movement at once, ending any blend, and plays
    // on from there / pauses there. Neither emits anything.
    void gotoAndPlay(int frameIndex);
    void gotoAndPause(int frameIndex);

    // Negative speeds count as 0.
    void setSpeedScale(float speedScale);
    float getSpeedScale() const { return _speedScale; }

    // "" before the first play.
    const std::string& getCurrentMovementID() const { return _movementID; }
    int getCurrentFrameIndex() const;
    // A movement is running and not paused.
    bool isPlaying() const { return _running && !_paused; }
    bool isPause() const { return _paused; }
    // The current (non-looping) movement reached its end.
    bool isComplete() const { return _complete; }
    std::size_t getMovementCount() const;

    void setMovementEventCallFunc(MovementCallback callback) { _movementCallback = std::move(callback); }
    void setFrameEventCallFunc(FrameCallback callback) { _frameCallback = std::move(callback); }

    // Advances by dt seconds (the armature calls this from its update).
    void update(float dt);

private:
    struct Binding {
        RefPtr<Bone> bone;
        const MovementBoneData* track = nullptr; // null: the bone rests during this movement
        BaseData blendFrom;
        float blendFromAlpha = 255.0f;
    };
    struct Event {
        float frame; // orders the frame events of one stretch of the playhead
        MovementEventType type;
        bool isFrameEvent;
        RefPtr<Bone> bone;
        std::string name; // the movement of a movement event, the event of a frame event
        int originFrameIndex;
    };
    friend class Armature;

    void startMovement(const MovementData& movement, int durationTo, int loop);
    void gotoFrame(int frameIndex);
    // Keyframes with index in the range, lower end included when `fromIncluded`.
    // Switches the bones at them and queues their frame events.
    void passKeyframes(float from, float to, bool fromIncluded, bool toIncluded);
    // The display and z switches of the keyframes up to the playhead (for jumps).
    void applySwitchesAt(float playhead);
    // The tracks' pose at the playhead, mixed with the pose blended from by `blend` (1: the track alone).
    void applyPose(float playhead, float blend);
    bool boundToArmature(const Binding& binding) const;
    void emit();
    // The armature is going away.
    void detachArmature();

    Armature* _armature = nullptr; // the owner
    std::shared_ptr<const AnimationData> _animationData;
    std::shared_ptr<const AnimationData> _movementOwner; // keeps _movement valid across setAnimationData
    const MovementData* _movement = nullptr;
    std::string _movementID;
    std::vector<Binding> _bindings;
    std::vector<Event> _events;

    float _playhead = 0.0f;
    float _blendDuration = 0.0f;
    float _blendElapsed = 0.0f;
    bool _blending = false;
    bool _loop = false;
    bool _pendingStart = false;
    bool _running = false;
    bool _paused = false;
    bool _complete = false;
    float _speedScale = 1.0f;

    MovementCallback _movementCallback;
    FrameCallback _frameCallback;
};

} // namespace engine
