#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Switches the target NodeGrid's grid off: its children draw unbent again. Reverse: itself.
class StopGrid : public ActionInstant {
public:
    static StopGrid* create();
    bool init() { return true; }
    void update(float t) override;
    StopGrid* clone() const override;
    StopGrid* reverse() const override;
};

// Marks the target NodeGrid's grid for `times` more reuses: the next grid actions of its size and kind
// continue from its shape instead of starting flat. Reverse: itself.
class ReuseGrid : public ActionInstant {
public:
    static ReuseGrid* create(int times);
    bool init(int times);
    void update(float t) override;
    ReuseGrid* clone() const override;
    ReuseGrid* reverse() const override;

private:
    int _times = 0;
};

} // namespace engine
