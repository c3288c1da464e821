#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace engine {

// Runs its actions one after the other; the duration is their sum. Time flows on: when an update passes
// the end of a step, that step is finished (update(1), stop) and the following ones are started and
// brought to the remaining time in the same update, so instant steps after a finished step run in the
// same frame. The first step is started with the sequence, later ones when they are reached.
// Under an easing the sequence only moves forward; the first step may undershoot (progress < 0) and the
// last interval step may overshoot (progress > 1), it is stopped when the sequence stops.
// Reverse: the reversed steps in reverse order.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr): the list ends at the first null (the terminator may be omitted).
    template <typename... Rest>
        requires(std::is_convertible_v<Rest, FiniteTimeAction*> && ...)
    static Sequence* create(FiniteTimeAction* first, Rest... rest)
    {
        return createUntilNull({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // Null entries are skipped.
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    static Sequence* createUntilNull(std::vector<FiniteTimeAction*> actions);

    Vector<FiniteTimeAction*> _actions;
    std::vector<float> _ends; // end time of each step
    std::size_t _current = 0; // the running step; == size when all are finished
    bool _currentRunning = false;
};

} // namespace engine
