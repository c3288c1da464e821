#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/RelativeValue.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the target by a delta. Relative: each update adds its own change since the previous update to the
// target's current position, so it composes with drags and with other relative actions.
// Reverse: MoveBy by -delta.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    Vec2 _delta;
    RelativeValue<Vec2> _position;
};

// Moves the target from its position at start to an absolute position. Reverse: a clone (logged).
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    Vec2 _end;
    Vec2 _start;
};

} // namespace engine
