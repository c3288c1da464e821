#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/RelativeValue.h"
#include "engine/math/Vec2.h"

namespace engine {

// Scales the target (x and y) from its scale at start to an absolute one. Reverse: a clone (logged).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

private:
    Vec2 _end;
    Vec2 _start;
};

// Multiplies the target's scale (x and y) by the factors: it ends at start x factor. Relative: the change
// (start x (factor - 1)) is added like MoveBy's, so it composes with other scaling. Reverse: 1 / factor.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    Vec2 _factor;
    Vec2 _delta;
    RelativeValue<Vec2> _scale;
};

} // namespace engine
