#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action of no duration: its first step applies update(1), which carries the whole effect, and it is
// done after that step. Starting it has no effect of its own.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

private:
    bool _done = false;
};

} // namespace engine
