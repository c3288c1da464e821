#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits for its duration. Reverse: itself.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

} // namespace engine
