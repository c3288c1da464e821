/*
 * Builds looping hint animations out of sprites and action sequences. Most show methods call
 * _replaceHint, which swaps the single sprite held in m_pGuide, and then hand a list of steps to
 * _repeat, which runs them for ever on that sprite. Because the list loops, the steps have to
 * bring position, scale and rotation back to where the next cycle expects them. The two scroll
 * arrows bypass m_pGuide and are found again by their child names.
 */
#include "Unit/GuideLayer.h"

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

using engine::DelayTime;
using engine::EaseSineOut;
using engine::Hide;
using engine::MoveBy;
using engine::ScaleTo;
using engine::Show;
using engine::Vec2;

namespace {
const std::string kTipFolder = "content/common/tip/";
// This point near the picture's upper left corner lands on the given position, and it is also the
// pivot when the finger scales or turns.
const Vec2 kFingerAnchor(0.1f, 0.96f);
const Vec2 kCentre(0.5f, 0.5f);
constexpr float kPause = 3.0f;
const char* kLeftArrow = "leftArraw";
const char* kRightArrow = "rightArraw";
} // namespace

GuideLayer* GuideLayer::create() { return engine::createWithInit<GuideLayer>(); }

// The result of the load is stored even when it is null, so after a missing picture m_pGuide does
// not keep pointing at the removed sprite. A fresh sprite for each hint also means that no flip,
// scale or rotation is left over from the previous one.
engine::Sprite* GuideLayer::_replaceHint(const std::string& picture, const Vec2& pos, const Vec2& anchor)
{
    if (m_pGuide) m_pGuide->removeFromParent();
    m_pGuide = AssetCheck::loadSprite(picture);
    if (!m_pGuide) return nullptr;
    addChild(m_pGuide);
    m_pGuide->setPosition(pos);
    m_pGuide->setVisible(true);
    m_pGuide->setAnchorPoint(anchor);
    return m_pGuide;
}

// The delay becomes the first step of the loop, so it is waited in every cycle and not just once.
// A tap hint with delay 2 takes 2 + 4 + 3 = 9 s per cycle.
void GuideLayer::_repeat(engine::Sprite* sprite, float delay, std::vector<engine::FiniteTimeAction*> steps)
{
    steps.insert(steps.begin(), DelayTime::create(delay));
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

void GuideLayer::showGuideMove(const Vec2& from, const Vec2& to, float delay)
{
    engine::Sprite* finger = _replaceHint(kTipFolder + "finger.png", from, kFingerAnchor);
    if (!finger) return;
    // Place puts the finger back at the start while it is hidden, so the jump is not seen. Without
    // it the second cycle would begin at the target and MoveTo would have no way to go.
    _repeat(finger, delay,
            {engine::MoveTo::create(1.0f, to), DelayTime::create(0.5f), Hide::create(), engine::Place::create(from),
             DelayTime::create(kPause), Show::create()});
}

void GuideLayer::_showTapCycle(engine::Sprite* finger, float delay)
{
    _repeat(finger, delay,
            {EaseSineOut::create(ScaleTo::create(1.0f, 1.1f)), ScaleTo::create(1.0f, 1.0f),
             EaseSineOut::create(ScaleTo::create(1.0f, 1.1f)), ScaleTo::create(1.0f, 1.0f), Hide::create(),
             DelayTime::create(kPause), Show::create()});
}

void GuideLayer::showGuideTap(const Vec2& pos, float delay)
{
    if (engine::Sprite* finger = _replaceHint(kTipFolder + "finger.png", pos, kFingerAnchor))
        _showTapCycle(finger, delay);
}

void GuideLayer::showGuideTapDirection(const Vec2& pos, bool facingRight, float delay)
{
    engine::Sprite* finger = _replaceHint(kTipFolder + "finger.png", pos, kFingerAnchor);
    if (!finger) return;
    // Set on the new sprite after the replacement, so the mirroring ends with this hint.
    finger->setFlippedX(!facingRight);
    _showTapCycle(finger, delay);
}

void GuideLayer::_showSwing(const Vec2& pos, const Vec2& swing, float delay)
{
    engine::Sprite* finger = _replaceHint(kTipFolder + "finger.png", pos, kFingerAnchor);
    if (!finger) return;
    // The moves are relative and cancel out (swing, -swing, twice), which keeps the finger from
    // drifting away over many cycles.
    _repeat(finger, delay,
            {EaseSineOut::create(MoveBy::create(1.0f, swing)), MoveBy::create(1.0f, -swing),
             EaseSineOut::create(MoveBy::create(1.0f, swing)), MoveBy::create(1.0f, -swing), Hide::create(),
             DelayTime::create(kPause), Show::create()});
}

void GuideLayer::showGuideTapVertical(const Vec2& pos, float delay) { _showSwing(pos, Vec2(0.0f, 50.0f), delay); }

void GuideLayer::showGuideTapHorizonal(const Vec2& pos, float delay) { _showSwing(pos, Vec2(50.0f, 0.0f), delay); }

void GuideLayer::showGuideShake(const Vec2& pos, float delay)
{
    engine::Sprite* hand = _replaceHint(kTipFolder + "shake.png", pos, kCentre);
    if (!hand) return;
    using engine::RotateTo;
    using engine::Spawn;
    // Each Spawn moves and turns at the same time for 1 s. The offsets 50 - 100 + 50 add up to 0
    // and the last angle is 0, so the next cycle starts from the same pose.
    _repeat(hand, delay,
            {Spawn::create(EaseSineOut::create(MoveBy::create(1.0f, Vec2(50.0f, 0.0f))), RotateTo::create(1.0f, 10.0f)),
             Spawn::create(MoveBy::create(1.0f, Vec2(-100.0f, 0.0f)), RotateTo::create(1.0f, -10.0f)),
             Spawn::create(MoveBy::create(1.0f, Vec2(50.0f, 0.0f)), RotateTo::create(1.0f, 0.0f)), Hide::create(),
             DelayTime::create(kPause), Show::create()});
}

void GuideLayer::_showRotate(const Vec2& pos, float angle, float delay)
{
    engine::Sprite* finger = _replaceHint(kTipFolder + "finger.png", pos, kFingerAnchor);
    if (!finger) return;
    // There is no Hide among these steps, so the finger rests upright and visible during the
    // pause.
    _repeat(finger, delay,
            {engine::RotateTo::create(1.0f, angle), DelayTime::create(1.0f), engine::RotateTo::create(1.0f, 0.0f),
             DelayTime::create(kPause), Show::create()});
}

void GuideLayer::showGuideRotateRight(const Vec2& pos, float delay) { _showRotate(pos, 30.0f, delay); }

void GuideLayer::showGuideRotateLeft(const Vec2& pos, float delay) { _showRotate(pos, -30.0f, delay); }

void GuideLayer::showGuideMix(const Vec2& pos, float delay)
{
    engine::Sprite* arrow = _replaceHint(kTipFolder + "arrow2.png", pos, kFingerAnchor);
    if (!arrow) return;
    // Fading takes the place of Hide and Show here: after FadeOut the arrow stays transparent
    // through the 5 s and the next cycle's delay, until FadeIn. Without the delay a cycle lasts
    // 11.1 s.
    _repeat(arrow, delay,
            {engine::FadeIn::create(0.5f), ScaleTo::create(0.5f, 0.9f), DelayTime::create(0.5f),
             ScaleTo::create(0.5f, 1.0f), DelayTime::create(0.5f), ScaleTo::create(0.5f, 0.9f),
             DelayTime::create(0.5f), ScaleTo::create(0.5f, 1.0f), DelayTime::create(2.0f),
             engine::FadeOut::create(0.1f), DelayTime::create(5.0f)});
}

void GuideLayer::showGuideScrollHorizonal(const Vec2& pos, float delay)
{
    // Removing the old pair first keeps repeated calls from stacking arrows under the same names.
    removeChildByName(kLeftArrow);
    removeChildByName(kRightArrow);
    // side: which way the arrow points and swings; the right arrow is the left one mirrored (scale x -1).
    struct Arrow { const char* name; float side; };
    for (const Arrow& a : {Arrow{kLeftArrow, -1.0f}, Arrow{kRightArrow, 1.0f}}) {
        engine::Sprite* arrow = AssetCheck::loadSprite(kTipFolder + "arrow.png");
        if (!arrow) continue;
        // The left arrow (side -1) gets 1, the right arrow (side 1) gets -1. Every horizontal
        // scale below must carry this factor, otherwise the right arrow would turn round during
        // the animation.
        const float mirror = -a.side;
        addChild(arrow, 0, a.name);
        arrow->setPosition(pos.x + 30.0f * a.side, pos.y);
        // The anchor is the picture's right edge. The left arrow therefore extends to the left
        // from pos.x - 30, and the mirrored one to the right from pos.x + 30.
        arrow->setAnchorPoint(Vec2(1.0f, 0.5f));
        arrow->setScaleX(mirror);
        arrow->setVisible(true);
        // Direction 1 moves outward and -1 back, so the right arrow travels between pos.x + 30 and
        // pos.x + 80. The first outward move is written out below because it alone is eased.
        auto swing = [&](float direction, float scale) {
            return engine::Spawn::create(MoveBy::create(1.0f, Vec2(50.0f * a.side * direction, 0.0f)),
                                         ScaleTo::create(1.0f, scale * mirror, scale));
        };
        _repeat(arrow, delay,
                {engine::Spawn::create(EaseSineOut::create(MoveBy::create(1.0f, Vec2(50.0f * a.side, 0.0f))),
                                       ScaleTo::create(1.0f, 1.1f * mirror, 1.1f)),
                 swing(-1.0f, 1.0f), swing(1.0f, 1.1f), swing(-1.0f, 1.0f), Hide::create(), DelayTime::create(kPause),
                 Show::create()});
    }
}

void GuideLayer::showGuideArrow(const Vec2& pos, int type, float delay)
{
    std::string picture = "btn_2.png";
    Vec2 anchor(1.0f, 0.5f);
    // The anchor decides on which side of pos the picture lies. The round arrows are centred on
    // it, type 2 stands above it on its bottom edge, type -2 hangs below it from its top edge, and
    // the default ends at it with its right edge.
    if (type == 1 || type == -1) {
        picture = type < 0 ? "arrows_1.png" : "arrows_0.png";
        anchor = kCentre;
    } else if (type == 2 || type == -2) {
        picture = "btn_1.png";
        anchor = type == 2 ? Vec2(0.5f, 0.0f) : Vec2(0.5f, 1.0f);
    }
    engine::Sprite* arrow = _replaceHint(kTipFolder + picture, pos, anchor);
    if (!arrow) return;
    if (type == 2) arrow->setFlippedY(true);
    // Scale 0 keeps the arrow unseen during the first delay. Later cycles reach the same state
    // through the zero-length ScaleTo, so neither Hide nor Show is needed.
    arrow->setScale(0.0f);
    _repeat(arrow, delay,
            {ScaleTo::create(0.5f, 1.0f), DelayTime::create(3.5f), ScaleTo::create(0.0f, 0.0f),
             DelayTime::create(kPause)});
}

void GuideLayer::showGuide(const std::string& picture, const Vec2& pos, float delay)
{
    // The picture is used as given, without kTipFolder in front, so callers pass the whole path.
    engine::Sprite* hint = _replaceHint(picture, pos, kCentre);
    if (!hint) return;
    using engine::FadeTo;
    _repeat(hint, delay,
            {EaseSineOut::create(FadeTo::create(1.0f, 200)), FadeTo::create(1.0f, 255),
             EaseSineOut::create(FadeTo::create(1.0f, 200)), FadeTo::create(1.0f, 255), Hide::create(),
             DelayTime::create(kPause), Show::create()});
}

void GuideLayer::removeGuide()
{
    removeChildByName(kLeftArrow);
    removeChildByName(kRightArrow);
    if (m_pGuide) m_pGuide->removeFromParent();
    // Must be reset, because the next _replaceHint would otherwise call removeFromParent on a
    // sprite that may already be gone.
    m_pGuide = nullptr;
}
