#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sprite;

// Plays an animation on a sprite: its duration is the animation's duration x its loops, and each update
// shows the frame the time has reached (a frame starts when the elapsed time reaches its start, within the
// action system's tolerance, so whole-frame delays switch on their frame). The first frame shows from the
// first update; the end shows the last frame; with the animation's restoreOriginalFrame the sprite's
// frame from the start comes back when the action stops (at its end, or stopped by a parent action; an
// action removed from its node is not stopped and leaves the frame it showed). A target that is not a
// sprite logs one line and is left alone. Reverse: the frames in reverse order, same delays, loops and
// restore flag.
class Animate : public ActionInterval {
public:
    // Null (one log line) for a null animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }
    void setAnimation(Animation* animation);
    // The index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return _currentFrameIndex; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

private:
    void show(std::size_t index);

    RefPtr<Animation> _animation;
    std::vector<float> _frameStarts; // seconds into a loop
    Sprite* _sprite = nullptr;
    RefPtr<SpriteFrame> _originalFrame;
    std::size_t _nextFrame = 0;
    unsigned _executedLoops = 0;
    int _currentFrameIndex = -1;
};

} // namespace engine
