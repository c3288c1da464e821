/*
 * Adds drag detection, phase reports and an optional release step around the base scroll view's
 * touch handling. Each touch handler updates the scroll flag if it needs to, then reports the
 * phase, then passes the touch to the base class.
 */
#include "Unit/ExpandScrollView.h"

#include <cmath>

#include "engine/event/Touch.h"

namespace {
enum Phase { kPhaseBegan = 0, kPhaseMoved = 1, kPhaseEnded = 2 };
} // namespace

ExpandScrollView* ExpandScrollView::create() { return engine::createWithInit<ExpandScrollView>(); }

bool ExpandScrollView::init() { return ScrollView::init(); }

void ExpandScrollView::_reportPhase(int phase)
{
    if (m_touchPhaseCallback) m_touchPhaseCallback(this, phase);
}

bool ExpandScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // Cleared before the report, so a callback reading isScrolled() at phase 0 sees false.
    m_bScrolled = false;
    _reportPhase(kPhaseBegan);
    m_touchBeganPos = touch->getLocation();
    return ScrollView::onTouchBegan(touch, event);
}

void ExpandScrollView::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    const engine::Vec2 delta = touch->getLocation() - m_touchBeganPos;
    const bool acrossX = std::fabs(delta.x) > kScrollThreshold, acrossY = std::fabs(delta.y) > kScrollThreshold;
    // The flag is not taken back when the finger returns: 16 points along the scroll direction set
    // it, exactly 15 do not.
    if ((scrollsHorizontally() && acrossX) || (scrollsVertically() && acrossY)) m_bScrolled = true;
    _reportPhase(kPhaseMoved);
    ScrollView::onTouchMoved(touch, event);
}

void ExpandScrollView::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    _reportPhase(kPhaseEnded);
    ScrollView::onTouchEnded(touch, event);
}

void ExpandScrollView::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    _reportPhase(kPhaseEnded);
    ScrollView::onTouchCancelled(touch, event);
}

void ExpandScrollView::handleReleaseLogic(engine::Touch* touch)
{
    // Cleared even when the base release handling is switched off.
    m_bScrolled = false;
    if (m_bReleaseLogicEnabled) ScrollView::handleReleaseLogic(touch);
}
