#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

// Moves its target on a spiral around a centre (in the target's parent's coordinates). Counted in frames:
// every update turns the angle by a fixed step (total angle / duration x the director's frame interval),
// starting from angle 0 (to the right of the centre, counter-clockwise for a positive angle), while the
// distance to the centre goes linearly from where the target started to the target radius. It has no
// reverse.
class CircleMove : public engine::ActionInterval {
public:
    static CircleMove* create(float duration, const engine::Vec2& center, float radius, float angle);
    bool init(float duration, const engine::Vec2& center, float radius, float angle);

    CircleMove* clone() const override;
    // Not supported: logged, null.
    CircleMove* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    // One frame of the spiral; the progress given is not used.
    void update(float t) override;

protected:
    CircleMove() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(Args&&... args);

private:
    float m_fDuration = 0.0f;
    engine::Vec2 m_center;
    float m_fAngle = 0.0f;
    float m_fAngleStep = 0.0f;
    int m_iStepCount = 0;
    engine::Vec2 m_startPosition;
    float m_fStartRadius = 0.0f;
    float m_fRadius = 0.0f;
    float m_fRadiusStep = 0.0f;
};
