/*
 * Plays keyframe tracks on a node tree, as an action that runs on the root of that tree. Starting
 * on a target binds the tracks to nodes found by name or tag; step() then moves a shared playhead
 * measured in frames, and applyFrame() writes the track values at that point to the bound nodes.
 * The data is shared and read-only, and bindings point into it. Positioning works before a target
 * exists: the frame is remembered and applied once the timeline starts on one.
 */
#include "engine/ui/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace engine::ui {
namespace {

Node* findByTag(Node* node, int tag)
{
    if (node->getTag() == tag) return node;
    for (Node* child : node->getChildren())
        if (Node* found = findByTag(child, tag)) return found;
    return nullptr;
}

Node* findTrackNode(Node* root, const Timeline& timeline)
{
    // A name takes precedence; the tag is used only when the name is empty, and that search
    // includes the root.
    if (timeline.nodeName.empty()) return findByTag(root, timeline.nodeTag);
    return root->getName() == timeline.nodeName ? root : root->findDescendantByName(timeline.nodeName);
}

bool showsPictures(Node* node)
{
    return dynamic_cast<Sprite*>(node) || dynamic_cast<ImageView*>(node) || dynamic_cast<Button*>(node);
}

void showPicture(Node* node, const PictureRef& picture)
{
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (picture.type == TextureResType::PLIST)
            sprite->setSpriteFrame(picture.name);
        else
            sprite->setTexture(picture.name);
    } else if (auto* image = dynamic_cast<ImageView*>(node)) {
        image->loadTexture(picture.name, picture.type);
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        button->loadTextureNormal(picture.name, picture.type);
    }
}

std::string describeTrackNode(const Timeline& timeline)
{
    return timeline.nodeName.empty() ? "tag " + std::to_string(timeline.nodeTag) : "'" + timeline.nodeName + "'";
}

} // namespace

ActionTimeline* ActionTimeline::create(std::shared_ptr<const ActionTimelineData> data)
{
    return createWithInit<ActionTimeline>(std::move(data));
}

bool ActionTimeline::init(std::shared_ptr<const ActionTimelineData> data)
{
    if (!data) return false;
    _data = std::move(data);
    _endFrame = _data->duration;
    return true;
}

const AnimationInfo* ActionTimeline::getAnimationInfo(const std::string& name) const
{
    for (const AnimationInfo& info : _data->animations)
        if (info.name == name) return &info;
    return nullptr;
}

// ---- playing ----

void ActionTimeline::play(const std::string& animationName, bool loop)
{
    // An unknown name logs a warning and leaves the current playback as it was.
    const AnimationInfo* info = getAnimationInfo(animationName);
    if (!info) {
        logLevel(LogLevel::Warning, "Timeline of '%s': no animation named '%s'", _data->file.c_str(),
                 animationName.c_str());
        return;
    }
    startPlaying(info->startIndex, info->endIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, _data->duration, loop); }

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop)
{
    startPlaying(startFrame, endFrame, loop);
}

void ActionTimeline::gotoFrameAndPause(int frame)
{
    _playing = false;
    _playhead = std::clamp(frame, 0, _data->duration);
    _positioned = true;
    // Forgetting the shown key makes applyFrame() set the picture again even if the frame falls on
    // the same key, which matters when other code has changed the node's picture meanwhile.
    for (Binding& binding : _bindings) binding.shownPicture = nullptr;
    applyFrame();
}

void ActionTimeline::startPlaying(int startFrame, int endFrame, bool loop)
{
    _startFrame = std::clamp(startFrame, 0, _data->duration);
    // Clamping the end against the clamped start keeps the range from running backwards: with a
    // duration of 60, a request for 50 to 20 becomes 50 to 50, which step() ends at once even when
    // looping.
    _endFrame = std::clamp(endFrame, _startFrame, _data->duration);
    _loop = loop;
    _playing = true;
    _playhead = _startFrame;
    _positioned = true;
    for (Binding& binding : _bindings) binding.shownPicture = nullptr;
    applyFrame();
}

int ActionTimeline::getCurrentFrame() const { return int(std::floor(_playhead + kFrameTolerance)); }

void ActionTimeline::step(float dt)
{
    if (!_playing) return;
    _playhead += double(dt) * _data->frameRate;
    // dt x rate is rarely exact in floats: a playhead next to a whole frame is on it, so whole frames show
    // exactly and the error does not add up.
    if (std::abs(_playhead - std::round(_playhead)) < kFrameTolerance) _playhead = std::round(_playhead);
    const bool reachedEnd = _playhead >= _endFrame - kFrameTolerance;
    if (reachedEnd) {
        const int length = _endFrame - _startFrame;
        if (_loop && length > 0) {
            // Carries the overshoot into the next round: in a range of 10 to 40, a playhead of
            // 41.5 becomes 11.5, and 75 becomes 15. Landing exactly on 40 shows frame 10.
            _playhead = _startFrame + std::fmod(std::max(0.0, _playhead - _endFrame), double(length));
        } else {
            _playhead = _endFrame;
            _playing = false;
        }
    }
    applyFrame();
    if (reachedEnd && _lastFrameCallback) {
        // The callback may drop the last reference to this timeline. It runs after applyFrame(),
        // so the nodes already show the new frame, and at most once per step however many rounds
        // dt covered.
        RefPtr<ActionTimeline> keepAlive(this);
        auto callback = _lastFrameCallback; // the callback may replace itself
        callback();
    }
}

void ActionTimeline::applyFrame()
{
    const float frame = float(_playhead);
    for (Binding& binding : _bindings) {
        const Timeline& timeline = *binding.timeline;
        Node* node = binding.node.get();
        if (!timeline.position.empty()) node->setPosition(trackValueAt(timeline.position, frame, node->getPosition()));
        if (!timeline.scale.empty()) {
            const Vec2 scale = trackValueAt(timeline.scale, frame, Vec2(node->getScaleX(), node->getScaleY()));
            node->setScale(scale.x, scale.y);
        }
        if (!timeline.rotation.empty()) node->setRotation(trackValueAt(timeline.rotation, frame, node->getRotation()));
        if (!timeline.opacity.empty()) {
            const float opacity = trackValueAt(timeline.opacity, frame, node->getOpacity());
            // Rounds and clamps before narrowing, since a value of 260 would otherwise wrap to 4
            // in eight bits.
            node->setOpacity(std::uint8_t(std::clamp(std::lround(opacity), 0L, 255L)));
        }
        if (!timeline.visible.empty()) node->setVisible(keyframeAt(timeline.visible, frame)->value);
        if (binding.showsPictures && !timeline.picture.empty()) {
            const Keyframe<PictureRef>* key = keyframeAt(timeline.picture, frame);
            // Compares keys by address, so a picture is set when the playhead reaches another key
            // and not on each frame.
            if (key != binding.shownPicture) {
                binding.shownPicture = key;
                showPicture(node, key->value);
            }
        }
    }
}

// ---- Action ----

void ActionTimeline::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    bind(target);
    if (_positioned) applyFrame();
}

void ActionTimeline::bind(Node* root)
{
    // Tracks with no matching node are warned about and left out, so applyFrame() can use a
    // binding's node without a null check.
    _bindings.clear();
    if (!root) return;
    for (const Timeline& timeline : _data->timelines) {
        Node* node = findTrackNode(root, timeline);
        if (!node) {
            logLevel(LogLevel::Warning, "Timeline of '%s': no node %s under the node it runs on",
                     _data->file.c_str(), describeTrackNode(timeline).c_str());
            continue;
        }
        Binding binding{&timeline, node, showsPictures(node), nullptr};
        if (!timeline.picture.empty() && !binding.showsPictures)
            logLevel(LogLevel::Warning, "Timeline of '%s': node %s shows no picture; its picture track is skipped",
                     _data->file.c_str(), describeTrackNode(timeline).c_str());
        _bindings.push_back(std::move(binding));
    }
}

void ActionTimeline::stop()
{
    // Playhead, range and loop flag are left alone here; only the links to the nodes go.
    _bindings.clear();
    Action::stop();
}

// Shares the same data but copies no playhead, range or callback.
ActionTimeline* ActionTimeline::clone() const { return create(_data); }

ActionTimeline* ActionTimeline::reverse() const
{
    logLevel(LogLevel::Warning, "ActionTimeline has no reverse; a copy is used");
    return clone();
}

} // namespace engine::ui
