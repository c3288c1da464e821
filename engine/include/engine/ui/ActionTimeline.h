#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Timeline.h"

namespace engine::ui {

// A named stretch of a timeline, frames start..end.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// Everything a layout file's timeline holds.
struct ActionTimelineData {
    std::string file;        // names the file in log lines
    float frameRate = 60.0f; // frames per second
    int duration = 0;        // frames
    std::vector<AnimationInfo> animations;
    std::vector<Timeline> timelines;
};

// Plays a layout file's key frames on the nodes under the node it runs on (`node->runAction(timeline)`).
//
// The playhead counts frames at the file's frame rate: each step adds dt x rate. Playing shows the start frame
// at once; a play of frames s..e ends on the update at which the playhead reaches e: it shows frame e, stops
// playing and calls the last-frame callback. A looping play goes on from s instead (frame e is the next
// loop's frame s) and calls the callback at every loop's end; a play of no length never loops. While not
// playing the timeline changes nothing, so the nodes are free to move; the action itself never finishes and
// stays on its node until removed.
//
// Nodes are bound when the action starts on its node: each track's node by name (the node itself or its
// first descendant of that name) or by tag, retained while bound; a track whose node is missing, or a picture
// track on a node that shows no picture (sprites, image views and buttons do), logs one line and is skipped.
class ActionTimeline : public Action {
public:
    static ActionTimeline* create(std::shared_ptr<const ActionTimelineData> data);
    bool init(std::shared_ptr<const ActionTimelineData> data);

    // Plays the named animation; an unknown name logs one line and changes nothing.
    void play(const std::string& animationName, bool loop);
    // Plays from the frame to the end of the timeline.
    void gotoFrameAndPlay(int startFrame, bool loop = true);
    // Frames are clamped to 0..duration, the end frame to start..duration.
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Shows the frame (clamped to 0..duration) and stops playing.
    void gotoFrameAndPause(int frame);

    // The whole frame the playhead is on.
    int getCurrentFrame() const;
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }
    // Frames of the whole timeline.
    int getDuration() const { return _data->duration; }
    float getFrameRate() const { return _data->frameRate; }
    const ActionTimelineData& getData() const { return *_data; }

    bool hasAnimationInfo(const std::string& name) const { return getAnimationInfo(name) != nullptr; }
    // Null when there is no animation of that name.
    const AnimationInfo* getAnimationInfo(const std::string& name) const;

    // Called when a play reaches its end frame (every loop's end for a looping play). It may play again,
    // stop the timeline or remove the node.
    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrameCallback = std::move(callback); }

    // ---- Action ----
    // A fresh copy on the same data: not playing, no callback.
    ActionTimeline* clone() const override;
    // Timelines have no opposite: logs one warning and returns a clone.
    ActionTimeline* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    ActionTimeline() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    // A track set and the node it drives.
    struct Binding {
        const Timeline* timeline = nullptr;
        RefPtr<Node> node;
        bool showsPictures = false;
        const Keyframe<PictureRef>* shownPicture = nullptr; // the picture key frame last applied
    };

    void bind(Node* root);
    void startPlaying(int startFrame, int endFrame, bool loop);
    // Shows the playhead's pose on every bound node.
    void applyFrame();

    std::shared_ptr<const ActionTimelineData> _data;
    std::vector<Binding> _bindings;
    double _playhead = 0.0;
    int _startFrame = 0;
    int _endFrame = 0;
    bool _loop = false;
    bool _playing = false;
    bool _positioned = false; // a play or a goto set the playhead
    std::function<void()> _lastFrameCallback;
};

} // namespace engine::ui
