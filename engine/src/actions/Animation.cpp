/*
 * Builds a list of sprite frames with delays counted in units, and keeps the sum of those units
 * beside the list. The length of a unit is stored apart from it. Whole lists go through setFrames,
 * which recounts the sum, while single sprites go through addSpriteFrame, which adds to it.
 * Anything that changes the list must keep the two in step.
 */
#include "engine/actions/Animation.h"

#include "engine/2d/Director.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/render/TextureCache.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits)
{
    return createWithInit<AnimationFrame>(spriteFrame, delayUnits);
}

bool AnimationFrame::init(SpriteFrame* spriteFrame, float delayUnits)
{
    _spriteFrame = spriteFrame;
    _delayUnits = delayUnits;
    // Reports failure for a null sprite frame; addSpriteFrame checks the result of create for
    // this.
    return spriteFrame != nullptr;
}

AnimationFrame* AnimationFrame::clone() const { return create(_spriteFrame.get(), _delayUnits); }

Animation* Animation::create() { return createWithInit<Animation>(); }

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops)
{
    return createWithInit<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops)
{
    setFrames(frames);
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    return true;
}

void Animation::setFrames(const Vector<AnimationFrame*>& frames)
{
    _frames = frames;
    _totalDelayUnits = 0.0f;
    // Summing from zero keeps the total right when a list is replaced: delays of 1, 2 and 0.5 give
    // 3.5.
    for (AnimationFrame* frame : _frames) _totalDelayUnits += frame->getDelayUnits();
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    AnimationFrame* animationFrame = AnimationFrame::create(frame, 1.0f);
    // A frame that could not be made is left out of both the list and the total.
    if (!animationFrame) return;
    _frames.pushBack(animationFrame);
    _totalDelayUnits += 1.0f;
}

void Animation::addSpriteFrameWithFile(const std::string& filename)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (texture) addSpriteFrameWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect)
{
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

Animation* Animation::clone() const
{
    Vector<AnimationFrame*> frames;
    // The copy gets its own AnimationFrame objects, built from the same sprite frames.
    for (AnimationFrame* frame : _frames) frames.pushBack(frame->clone());
    Animation* copy = create(frames, _delayPerUnit, _loops);
    // create has no parameter for this flag, so it is carried over separately.
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

} // namespace engine
