/*
 * Places the target from a count of updates, not from elapsed time. init fixes the turn per
 * update, startWithTarget adds the change in radius, which needs the target's starting distance,
 * and update multiplies both by the count. The end point therefore depends on how many updates
 * really run within the duration.
 */
#include "Unit/CircleMove.h"

#include <cmath>
#include <numbers>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/base/Log.h"

namespace {
float frameInterval() { return engine::Director::getInstance()->getAnimationInterval(); }
} // namespace

CircleMove* CircleMove::create(float duration, const engine::Vec2& center, float radius, float angle)
{
    return engine::createWithInit<CircleMove>(duration, center, radius, angle);
}

bool CircleMove::init(float duration, const engine::Vec2& center, float radius, float angle)
{
    if (!initWithDuration(duration)) return false;
    m_fDuration = duration;
    m_center = center;
    m_fRadius = radius;
    m_fAngle = angle;
    m_iStepCount = 0;
    // The action's own duration: a zero duration is a tiny positive one there.
    m_fAngleStep = m_fAngle / _duration * frameInterval();
    return true;
}

// Passes on the duration as it was given, so the copy goes through the same adjustment in init;
// the count and starting position are not carried over.
CircleMove* CircleMove::clone() const { return create(m_fDuration, m_center, m_fRadius, m_fAngle); }

CircleMove* CircleMove::reverse() const
{
    engine::logLevel(engine::LogLevel::Error, "reverse() not supported in CircleMove");
    return nullptr;
}

void CircleMove::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    m_fStartRadius = m_startPosition.distance(m_center);
    m_iStepCount = 0;
    // From a distance of 100 to a radius of 40 in 2 seconds at 60 frames a second, the radius
    // changes by -60 / 2 / 60 = -0.5 per update.
    m_fRadiusStep = (m_fRadius - m_fStartRadius) / _duration * frameInterval();
}

void CircleMove::stop()
{
    m_iStepCount = 0;
    // The position is read before the base class's stop, which lets go of the target.
    if (_target) m_startPosition = _target->getPosition();
    ActionInterval::stop();
}

void CircleMove::update(float)
{
    if (!_target) return;
    ++m_iStepCount;
    const float radius = m_fStartRadius + m_fRadiusStep * float(m_iStepCount);
    // A full turn of 360 degrees in 2 seconds at 60 frames a second is 3 degrees per update, so
    // the 30th update stands at 90 degrees, straight above the centre.
    const float degrees = float(m_iStepCount) * m_fAngleStep;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    engine::log("=====angle==%f,%f", degrees, radians);
    _target->setPosition(m_center + engine::Vec2(std::cos(radians) * radius, std::sin(radians) * radius));
}
