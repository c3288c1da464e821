#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace engine {

// Runs its actions together, all started with the spawn; the duration is the longest one's. A shorter
// action is finished (update(1), stop) when its time is up and holds its end. The longest ones follow the
// spawn's progress unclamped (so easings may overshoot) and are stopped when the spawn stops.
// Reverse: a spawn of the reverses.
class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, nullptr): the list ends at the first null (the terminator may be omitted).
    template <typename... Rest>
        requires(std::is_convertible_v<Rest, FiniteTimeAction*> && ...)
    static Spawn* create(FiniteTimeAction* first, Rest... rest)
    {
        return createUntilNull({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // Null entries are skipped.
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    static Spawn* createUntilNull(std::vector<FiniteTimeAction*> actions);

    Vector<FiniteTimeAction*> _actions;
    std::vector<bool> _running;
};

} // namespace engine
