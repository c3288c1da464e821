#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Steps its action with dt scaled by the speed (changeable while it runs); done when the action is.
// Reverse: the same speed over the reverse.
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    bool init(Action* action, float speed);

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    Speed* clone() const override;
    Speed* reverse() const override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    Action* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<Action> _inner;
    float _speed = 1.0f;
};

} // namespace engine
