#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Blinks the target `times` times over the duration: each blink is hidden for its first half and shown
// for its second. The visibility from the start is restored when the action stops. Reverse: a clone.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    int _times = 1;
    bool _originalVisible = true;
};

} // namespace engine
