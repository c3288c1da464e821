#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Time tolerance of the action system: an interval action is done once its elapsed time is within this of
// its duration, so a duration built from 1/60 s steps ends on the expected frame despite rounding.
inline constexpr float kActionTimeTolerance = 1e-4f;

// An action that runs over a duration. step(dt) adds dt to the elapsed time and applies
// update(progress), progress = elapsed / duration clamped to [0, 1] (exactly 1 once done). The first step
// after start already advances by dt. A duration of 0 becomes a tiny epsilon, so progress is 1 at the
// first step.
//
// Custom interval actions derive from this class, call initWithDuration from their init, and may
// override startWithTarget (call ActionInterval::startWithTarget first), update, stop (call
// ActionInterval::stop last), clone and reverse.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    float getElapsed() const { return _elapsed; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    float _elapsed = 0.0f;
};

} // namespace engine
