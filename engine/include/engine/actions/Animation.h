#pragma once

#include <string>

#include "engine/2d/SpriteFrame.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

// One frame of an animation: a sprite frame shown for a number of delay units.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);
    bool init(SpriteFrame* spriteFrame, float delayUnits);

    SpriteFrame* getSpriteFrame() const { return _spriteFrame.get(); }
    void setSpriteFrame(SpriteFrame* frame) { _spriteFrame = frame; }
    float getDelayUnits() const { return _delayUnits; }
    void setDelayUnits(float units) { _delayUnits = units; }
    AnimationFrame* clone() const;

private:
    RefPtr<SpriteFrame> _spriteFrame;
    float _delayUnits = 1.0f;
};

// A sequence of frames played by Animate: each frame lasts its delay units x the delay per unit (seconds),
// the whole sequence `loops` times. With restoreOriginalFrame the sprite shows the frame it had before
// the animation again when the Animate stops.
class Animation : public Ref {
public:
    static Animation* create();
    // One delay unit per frame.
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned loops = 1);
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init() { return true; }
    bool init(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops);

    // Adds a frame of one delay unit.
    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture of the file (from the director's texture cache); a file that cannot be loaded adds
    // nothing (the cache logs it).
    void addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const Vector<AnimationFrame*>& getFrames() const { return _frames; }
    void setFrames(const Vector<AnimationFrame*>& frames);
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    // One loop, in seconds.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    unsigned getLoops() const { return _loops; }
    void setLoops(unsigned loops) { _loops = loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

    // A copy with copies of the frames (sharing the sprite frames).
    Animation* clone() const;

private:
    Vector<AnimationFrame*> _frames;
    float _totalDelayUnits = 0.0f;
    float _delayPerUnit = 0.0f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace engine
