/*
 * Plays a movement on an armature's bones by moving a playhead, measured in frames, over their
 * keyframe tracks. Starting a movement binds each bone to its track, or to none, and records its
 * present pose for blending. update advances the playhead, applies the display and z-order
 * switches it passes, queues events and sets the pose. Callbacks run last, from emit, so they see
 * the finished state and may start another movement.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Frame positions closer than this count as equal (float playheads drift by far less per frame).
constexpr float kFrameEpsilon = 1e-3f;
// More loops than this in one update are skipped (their events would be noise).
constexpr int kMaxLoopsPerUpdate = 64;

// Removes small float errors near whole frames: 11.9995 becomes 12, while 11.99 stays as it is.
float snapToFrame(float frame)
{
    const float whole = std::round(frame);
    return std::fabs(frame - whole) < kFrameEpsilon ? whole : frame;
}

// The pose of a track at a playhead: the keyframes' values, tweened towards the next keyframe by its easing.
void poseAt(const MovementBoneData& track, float playhead, BaseData& pose, float& alpha)
{
    const std::vector<FrameData>& frames = track.frames;
    // k ends at the last keyframe at or before the playhead, or at 0 if the playhead is before the
    // first. The track needs at least one frame.
    std::size_t k = 0;
    while (k + 1 < frames.size() && static_cast<float>(frames[k + 1].frameIndex) <= playhead + kFrameEpsilon) ++k;
    const FrameData& from = frames[k];
    // The keyframe's values are held unchanged after the last keyframe, up to the keyframe itself
    // and where its easing is None.
    if (k + 1 == frames.size() || playhead <= static_cast<float>(from.frameIndex) ||
        from.easing == TweenEasing::None) {
        pose = from.transform;
        alpha = from.alpha;
        return;
    }
    const FrameData& to = frames[k + 1];
    // Between keyframes at 10 and 20, playhead 15 gives t = 0.5. The easing of the earlier
    // keyframe shapes the whole stretch.
    const float t = (playhead - static_cast<float>(from.frameIndex)) /
                    static_cast<float>(to.frameIndex - from.frameIndex);
    const float eased = applyTweenEasing(from.easing, std::clamp(t, 0.0f, 1.0f));
    pose = from.transform.lerp(to.transform, eased);
    alpha = std::clamp(from.alpha + (to.alpha - from.alpha) * eased, 0.0f, 255.0f);
}

} // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) { return createWithInit<ArmatureAnimation>(armature); }

ArmatureAnimation::~ArmatureAnimation() = default;

bool ArmatureAnimation::init(Armature* armature)
{
    _armature = armature;
    // An empty data object stands in for null, so the lookups and log calls need no null check.
    _animationData = std::make_shared<AnimationData>();
    return true;
}

void ArmatureAnimation::setAnimationData(std::shared_ptr<const AnimationData> data)
{
    _animationData = data ? std::move(data) : std::make_shared<AnimationData>();
}

std::size_t ArmatureAnimation::getMovementCount() const { return _animationData->getMovementCount(); }

int ArmatureAnimation::getCurrentFrameIndex() const
{
    // The tolerance keeps a playhead just short of a frame from reading as the one before: 4.9995
    // gives 5.
    return static_cast<int>(std::floor(_playhead + kFrameEpsilon));
}

// ---- control ----

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop)
{
    const MovementData* movement = _animationData->getMovement(movementName);
    if (!movement) {
        logLevel(LogLevel::Warning, "Armature '%s': no movement named '%s'", _animationData->name.c_str(),
                 movementName.c_str());
        return;
    }
    startMovement(*movement, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int movementIndex, int durationTo, int loop)
{
    if (movementIndex < 0 || static_cast<std::size_t>(movementIndex) >= getMovementCount()) {
        logLevel(LogLevel::Warning, "Armature '%s': no movement %d (it has %zu)", _animationData->name.c_str(),
                 movementIndex, getMovementCount());
        return;
    }
    startMovement(_animationData->movements[static_cast<std::size_t>(movementIndex)], durationTo, loop);
}

void ArmatureAnimation::startMovement(const MovementData& movement, int durationTo, int loop)
{
    // Shares ownership of the data, because _movement and the tracks in the bindings point into it
    // and must survive a later setAnimationData.
    _movementOwner = _animationData;
    _movement = &movement;
    _movementID = movement.name;
    // A negative loop takes the movement's own setting, 0 plays once and a positive value loops. A
    // negative durationTo likewise falls back to the movement's value.
    _loop = loop < 0 ? movement.loop : loop > 0;
    const int blend = durationTo < 0 ? movement.durationTo : durationTo;

    // Bones with a track first, in track order (the order of their frame events), then the resting ones.
    _bindings.clear();
    if (_armature) {
        auto bind = [this](Bone* bone, const MovementBoneData* track) {
            // The bone's pose and alpha at this moment are stored as the start of the blend.
            _bindings.push_back({bone, track, bone->getTweenData(), bone->getTweenAlpha()});
        };
        for (const MovementBoneData& track : movement.bones)
            if (Bone* bone = _armature->getBone(track.name)) bind(bone, &track);
        for (Node* child : _armature->getChildren()) {
            auto* bone = dynamic_cast<Bone*>(child);
            if (bone && !movement.getMovementBoneData(bone->getBoneData()->name)) bind(bone, nullptr);
        }
    }

    _playhead = 0.0f;
    _blendDuration = static_cast<float>(blend);
    _blendElapsed = 0.0f;
    _blending = blend > 0;
    // The START event and the keyframes at frame 0 wait for the first update, so play itself
    // triggers no callback.
    _pendingStart = true;
    _running = true;
    _paused = false;
    _complete = false;
}

void ArmatureAnimation::stop()
{
    _running = false;
    _paused = false;
    _pendingStart = false;
    _blending = false;
}

void ArmatureAnimation::pause()
{
    if (_movement) _paused = true;
}

void ArmatureAnimation::resume() { _paused = false; }

// Negative scales become 0, so the playhead can stand still but not run backwards.
void ArmatureAnimation::setSpeedScale(float speedScale) { _speedScale = std::max(0.0f, speedScale); }

void ArmatureAnimation::gotoAndPlay(int frameIndex)
{
    if (!_movement) {
        logLevel(LogLevel::Warning, "Armature '%s': gotoAndPlay without a movement", _animationData->name.c_str());
        return;
    }
    gotoFrame(frameIndex);
    _paused = false;
}

void ArmatureAnimation::gotoAndPause(int frameIndex)
{
    if (!_movement) {
        logLevel(LogLevel::Warning, "Armature '%s': gotoAndPause without a movement", _animationData->name.c_str());
        return;
    }
    gotoFrame(frameIndex);
    _paused = true;
}

void ArmatureAnimation::gotoFrame(int frameIndex)
{
    _playhead = static_cast<float>(std::clamp(frameIndex, 0, _movement->duration));
    _blending = false;
    _running = true;
    _complete = false;
    // A jump sets the display and z-order in force at the new frame but queues no events for the
    // frames skipped.
    applySwitchesAt(_playhead);
    applyPose(_playhead, 1.0f);
}

// ---- time ----

bool ArmatureAnimation::boundToArmature(const Binding& binding) const
{
    // A bone may have been removed or moved to another armature since the movement started; its
    // binding is then passed over.
    return _armature && binding.bone->getArmature() == _armature;
}

void ArmatureAnimation::update(float dt)
{
    if (!_movement || !_running || _paused || !_armature) return;
    // Callbacks in emit may release the armature or this object; these references keep both alive
    // until update returns.
    RefPtr<ArmatureAnimation> keepSelf(this);
    RefPtr<Armature> keepArmature(_armature);

    if (_pendingStart) {
        _pendingStart = false;
        _events.push_back({_playhead, MovementEventType::START, false, nullptr, _movementID, 0});
        passKeyframes(_playhead, _playhead, true, true);
    }

    // Seconds become frames: a dt of 0.1 at 60 frames per second and half speed advances 3.
    float advance = std::max(0.0f, dt) * _animationData->frameRate * _speedScale;
    if (_blending) {
        _blendElapsed = snapToFrame(_blendElapsed + advance);
        if (_blendElapsed + kFrameEpsilon < _blendDuration) {
            applyPose(0.0f, _blendElapsed / _blendDuration);
            emit();
            return;
        }
        // Time left over after the blend goes into the movement. With a blend of 5 frames, 4
        // elapsed and an advance of 3, the playhead moves 2.
        advance = std::max(0.0f, _blendElapsed - _blendDuration);
        _blending = false;
    }

    const auto duration = static_cast<float>(_movement->duration);
    float to = snapToFrame(_playhead + advance);
    if (!_loop) {
        if (to + kFrameEpsilon >= duration) {
            // The last stretch includes the end frame, so its keyframes take effect and their
            // events come before COMPLETE.
            passKeyframes(_playhead, duration, false, true);
            _playhead = duration;
            _running = false;
            _complete = true;
            _events.push_back({duration, MovementEventType::COMPLETE, false, nullptr, _movementID, 0});
        } else {
            passKeyframes(_playhead, to, false, true);
            _playhead = to;
        }
    } else {
        int loops = 0;
        while (to + kFrameEpsilon >= duration) {
            if (++loops > kMaxLoopsPerUpdate) {
                to = std::fmod(to, duration);
                break;
            }
            // With duration 10, playhead 8 and an advance of 5, this passes 8 to 10 and queues
            // LOOP_COMPLETE. The playhead then restarts at 0 and ends at 3. The end is left out,
            // as the position there counts as frame 0 of the next round.
            passKeyframes(_playhead, duration, false, false);
            _events.push_back({duration, MovementEventType::LOOP_COMPLETE, false, nullptr, _movementID, 0});
            to = snapToFrame(to - duration);
            _playhead = 0.0f;
            passKeyframes(0.0f, 0.0f, true, true);
        }
        passKeyframes(_playhead, to, false, true);
        _playhead = to;
    }
    // The pose is set once, for the final position, however many keyframes or loops were passed.
    applyPose(_playhead, 1.0f);
    emit();
}

void ArmatureAnimation::passKeyframes(float from, float to, bool fromIncluded, bool toIncluded)
{
    // Only events added by this call are sorted, so a START or LOOP_COMPLETE queued earlier keeps
    // its place.
    const std::size_t firstEvent = _events.size();
    for (const Binding& binding : _bindings) {
        if (!binding.track || !boundToArmature(binding)) continue;
        for (const FrameData& frame : binding.track->frames) {
            const auto k = static_cast<float>(frame.frameIndex);
            // Successive calls share a boundary. Leaving out from when the previous call already
            // included it makes a keyframe there fire once.
            const bool afterFrom = fromIncluded ? k + kFrameEpsilon >= from : k > from + kFrameEpsilon;
            const bool beforeTo = toIncluded ? k <= to + kFrameEpsilon : k + kFrameEpsilon < to;
            if (!afterFrom || !beforeTo) continue;
            if (frame.displayIndex) binding.bone->applyAnimatedDisplay(*frame.displayIndex);
            if (frame.zOrder) binding.bone->applyAnimatedZOrder(*frame.zOrder);
            if (!frame.event.empty())
                _events.push_back({k, MovementEventType::START, true, binding.bone.get(), frame.event, frame.frameIndex});
        }
    }
    // Events are gathered bone by bone, so they need sorting by frame. The stable sort keeps track
    // order for events on the same frame.
    std::stable_sort(_events.begin() + static_cast<std::ptrdiff_t>(firstEvent), _events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
}

void ArmatureAnimation::applySwitchesAt(float playhead)
{
    for (const Binding& binding : _bindings) {
        if (!binding.track || !boundToArmature(binding)) continue;
        const FrameData* display = nullptr;
        const FrameData* z = nullptr;
        for (const FrameData& frame : binding.track->frames) {
            // Stopping at the first later frame relies on keyframes being in ascending order.
            // Display and z-order are tracked apart, as a keyframe may set just one of them.
            if (static_cast<float>(frame.frameIndex) > playhead + kFrameEpsilon) break;
            if (frame.displayIndex) display = &frame;
            if (frame.zOrder) z = &frame;
        }
        if (display) binding.bone->applyAnimatedDisplay(*display->displayIndex);
        if (z) binding.bone->applyAnimatedZOrder(*z->zOrder);
    }
}

void ArmatureAnimation::applyPose(float playhead, float blend)
{
    for (const Binding& binding : _bindings) {
        if (!boundToArmature(binding)) continue;
        // A bone without a track gets the default pose and full alpha, so a blend brings it
        // smoothly back to rest.
        BaseData pose;
        float alpha = 255.0f;
        if (binding.track) poseAt(*binding.track, playhead, pose, alpha);
        if (blend < 1.0f) {
            // blend is the share of the new pose: 0.25 keeps three quarters of the pose recorded
            // at the start of the movement.
            pose = binding.blendFrom.lerp(pose, blend);
            alpha = binding.blendFromAlpha + (alpha - binding.blendFromAlpha) * blend;
        }
        binding.bone->setTweenPose(pose, alpha);
    }
}

void ArmatureAnimation::emit()
{
    if (_events.empty()) return;
    std::vector<Event> events;
    // The queue is emptied before any callback runs, so events queued by a callback cannot disturb
    // this loop.
    events.swap(_events);
    // Read once up front, because a callback may start another movement and reset the playhead.
    const int currentFrame = getCurrentFrameIndex();
    for (const Event& event : events) {
        if (event.isFrameEvent) {
            if (!_frameCallback) continue;
            // Calling a copy lets the callback replace or clear the stored one while it is
            // running.
            FrameCallback callback = _frameCallback;
            callback(event.bone.get(), event.name, event.originFrameIndex, currentFrame);
        } else if (_movementCallback) {
            MovementCallback callback = _movementCallback;
            callback(_armature, event.type, event.name);
        }
    }
}

void ArmatureAnimation::detachArmature()
{
    _armature = nullptr;
    // With no armature left, the bindings and the bones they hold are dropped; update then returns
    // at once.
    _bindings.clear();
}

} // namespace engine
