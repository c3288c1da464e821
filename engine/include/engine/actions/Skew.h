#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/RelativeValue.h"
#include "engine/math/Vec2.h"

namespace engine {

// Skews the target (degrees) from its skew at start to absolute angles. Reverse: a clone (logged).
class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    bool init(float duration, float skewX, float skewY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewTo* clone() const override;
    SkewTo* reverse() const override;

private:
    Vec2 _end;
    Vec2 _start;
};

// Skews the target by angles. Relative like MoveBy. Reverse: the negated angles.
class SkewBy : public ActionInterval {
public:
    static SkewBy* create(float duration, float deltaSkewX, float deltaSkewY);
    bool init(float duration, float deltaSkewX, float deltaSkewY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewBy* clone() const override;
    SkewBy* reverse() const override;

private:
    Vec2 _delta;
    RelativeValue<Vec2> _skew;
};

} // namespace engine
