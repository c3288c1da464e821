#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Node;

// Runs an action on another target (retained) while being run on any node, e.g. as a step of a sequence.
// Reverse: the reverse on the same target.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;

    Node* getForcedTarget() const { return _forcedTarget.get(); }
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<Node> _forcedTarget;
    RefPtr<FiniteTimeAction> _inner;
    bool _innerRunning = false;
};

} // namespace engine
