#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs its action `times` times; the duration is times x the action's. Each loop restarts the action
// with startWithTarget from the target's state at that moment; time past the end of a loop carries into
// the next one in the same update. Reverse: a repeat of the reverse.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    unsigned getTimes() const { return _times; }

private:
    void finishLoop();

    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _loopsDone = 0;
    bool _innerRunning = false;
};

// Runs its action over and over and is never done (stop it, or its target). Each loop restarts the action
// with startWithTarget; time past the end of a loop carries into the next one in the same step (an
// action of no duration runs once per step). It has no duration, so it cannot be a step of a Sequence,
// Spawn or Repeat; Speed may wrap it. Reverse: repeat forever of the reverse.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<ActionInterval> _inner;
};

} // namespace engine
