#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/RelativeValue.h"
#include "engine/math/Vec2.h"

namespace engine {

// A cubic curve from the start position through two control points to an end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Follows a curve whose points are offsets from the start position. Relative like MoveBy.
// Reverse: the same curve backwards (ending at -endPosition).
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

private:
    BezierConfig _config;
    RelativeValue<Vec2> _position;
};

// Follows a curve from the position at start through absolute control points to an absolute end.
// Reverse: a clone (logged).
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override;

private:
    BezierConfig _config;
    Vec2 _start;
};

} // namespace engine
