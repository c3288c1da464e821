/*
 * Moves a head sprite along a bar by a fixed distance per update and reports when it crosses two
 * percentages and the end. beginProgress works out that distance and schedules update, which then
 * runs each frame until the bar's length is reached and it unschedules itself. Head positions are
 * measured from the bar's centre, and _progressAt turns them into a distance from the starting
 * end. The stage limits are worked out afresh in each update, so setPercentStage also takes effect
 * while the head is moving.
 */
#include "Depends/Utils/ProgressBar.h"

#include "Depends/Extension/AssetCheck.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"

namespace {
constexpr int kHeadZ = 10;
constexpr float kMaskThreshold = 0.5f;
constexpr float kFramesPerSecond = 60.0f;
} // namespace

ProgressBar* ProgressBar::create(const std::string& bar, const std::string& head, const std::string& firstStageHead,
                                 const std::string& secondStageHead, const std::string& mask, Direction direction)
{
    return engine::createWithInit<ProgressBar>(bar, head, firstStageHead, secondStageHead, mask, direction);
}

bool ProgressBar::init(const std::string& bar, const std::string& head, const std::string& firstStageHead,
                       const std::string& secondStageHead, const std::string& mask, Direction direction)
{
    if (!Node::init()) return false;
    m_sBar = bar;
    m_sHead = head;
    m_sFirstStageHead = firstStageHead;
    m_sSecondStageHead = secondStageHead;
    m_direction = direction;
    // The bar has to exist before the head is placed, because _start() measures its content size.
    m_pBar = AssetCheck::loadSpriteOrEmpty(bar);
    addChild(m_pBar);
    m_pHead = AssetCheck::loadSpriteOrEmpty(head);
    m_pHead->setPosition(_start());
    addChild(m_pHead, kHeadZ);
    m_pClipper = engine::ClippingNode::create(AssetCheck::loadSpriteOrEmpty(mask));
    m_pClipper->setAlphaThreshold(kMaskThreshold);
    addChild(m_pClipper);
    return true;
}

float ProgressBar::_length() const
{
    return _horizontal() ? m_pBar->getContentSize().width : m_pBar->getContentSize().height;
}

engine::Vec2 ProgressBar::_start() const
{
    // The bar is centred on this node's origin, so one 200 wide runs from x = -100 to x = 100 and
    // the head starts at -100.
    return _horizontal() ? engine::Vec2(-_length() / 2, 0) : engine::Vec2(0, -_length() / 2);
}

float ProgressBar::_progressAt(const engine::Vec2& head) const
{
    // The reverse of the shift in _start(): on a bar 200 wide a head at x = -50 has progressed 50.
    return (_horizontal() ? head.x : head.y) + _length() / 2;
}

void ProgressBar::_showHead(const std::string& picture)
{
    // With an empty or missing picture the head keeps the one it already shows.
    if (!picture.empty() && AssetCheck::exists(picture)) m_pHead->setTexture(picture);
}

void ProgressBar::_report(int stage)
{
    if (m_stageCallback) m_stageCallback(stage);
}

void ProgressBar::beginProgress(float duration)
{
    _showHead(m_sHead);
    m_pHead->setPosition(_start());
    // A bar 300 long with a duration of 5 moves 300 / 5 / 60 = 1 unit per update. A duration of
    // zero or less makes the step the whole length, so the first update reaches the end.
    m_fStep = duration > 0 ? _length() / duration / kFramesPerSecond : _length();
    // A restart replaces the pulse rather than stacking a second one.
    m_pHead->stopAllActionsByTag(kPulseTag);
    // A pulse cut off halfway leaves the head enlarged, and the new one should grow from normal
    // size.
    m_pHead->setScale(1.0f);
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(1.0f, 1.1f)),
                                 engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.5f, 1.0f)));
    pulse->setTag(kPulseTag);
    m_pHead->runAction(pulse);
    scheduleUpdate();
}

void ProgressBar::setPercentStage(int first, int second, int)
{
    m_nFirstStage = first;
    m_nSecondStage = second;
}

void ProgressBar::pauseProgress()
{
    m_pBar->pause();
    m_pHead->pause();
    // Pausing the two sprites holds the head's pulse; the movement belongs to this node's own
    // update and has to be unscheduled separately.
    unscheduleUpdate();
}

void ProgressBar::resumeProgress()
{
    m_pBar->resume();
    m_pHead->resume();
    scheduleUpdate();
}

// Ends only the movement: the head stays where it is and its pulse goes on.
void ProgressBar::stopProgress() { unscheduleUpdate(); }

void ProgressBar::doSchedule() { update(0.1f); }

void ProgressBar::update(float)
{
    // A bar without length also gives a step of 0, in which case no stage is reported, not even
    // the end.
    if (m_fStep <= 0) return;
    const engine::Vec2 along = _horizontal() ? engine::Vec2(m_fStep, 0) : engine::Vec2(0, m_fStep);
    const engine::Vec2 next = m_pHead->getPosition() + along;
    const float progress = _progressAt(next);
    const float length = _length();
    if (progress >= length) unscheduleUpdate();

    const float first = m_nFirstStage * length / 100;
    // The window is half open and one step wide, so that one update falls into it. With length
    // 300, step 4 and a stage at 50 percent the limit is 150: progress 148 is too early, 152 lies
    // in 150 to 154 and reports, 156 is past it. A stage left at 100 percent reports in the same
    // update as the end, just before the 3.
    if (first <= progress && progress < first + m_fStep) {
        _showHead(m_sFirstStageHead);
        _report(1);
    }
    const float second = m_nSecondStage * length / 100;
    if (second <= progress && progress < second + m_fStep) {
        _showHead(m_sSecondStageHead);
        _report(2);
    }
    // The last step is not applied, so the head rests at its previous position. The callback comes
    // after the unscheduling, so it can call beginProgress to run the bar again.
    if (progress >= length) {
        stopProgress();
        _report(3);
        return;
    }
    m_pHead->setPosition(next);
    // The child is looked up by name in each update, so it may be added or removed while the bar
    // runs.
    if (engine::Node* particle = m_pClipper->getChildByName(kParticleName)) particle->setPosition(0, next.y);
}
