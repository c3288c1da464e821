#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/RelativeValue.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the target by a delta in `jumps` parabolic hops of the given height. Relative like MoveBy.
// Reverse: JumpBy by -delta.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 1;
    RelativeValue<Vec2> _position;
};

// Jumps to an absolute position: a JumpBy whose delta is taken at start (end - position then); relative
// from there on. Reverse: a clone (logged).
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;

private:
    Vec2 _end;
};

} // namespace engine
