#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an interval action with its progress passed through an easing curve; same duration as the action.
// Subclasses give the curve; the easings below cover the usual ones.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    virtual float ease(float t) const = 0;
    ActionInterval* cloneInner() const { return _inner->clone(); }
    ActionInterval* reverseInner() const { return _inner->reverse(); }

    RefPtr<ActionInterval> _inner;
};

// An easing by a fixed curve. Its reverse eases the reversed action with the mirrored curve (In <-> Out;
// InOut is its own mirror).
template <float (*Curve)(float), float (*Mirror)(float)>
class EaseCurve : public ActionEase {
public:
    static EaseCurve* create(ActionInterval* action) { return createWithInit<EaseCurve>(action); }
    EaseCurve* clone() const override { return create(cloneInner()); }
    ActionEase* reverse() const override { return EaseCurve<Mirror, Curve>::create(reverseInner()); }

protected:
    float ease(float t) const override { return Curve(t); }
};

// An easing by a curve with a parameter (a rate or a period), reversed like EaseCurve with the same
// parameter.
template <float (*Curve)(float, float), float (*Mirror)(float, float)>
class EaseWithParameter : public ActionEase {
public:
    static EaseWithParameter* create(ActionInterval* action, float parameter)
    {
        return createWithInit<EaseWithParameter>(action, parameter);
    }
    bool init(ActionInterval* action, float parameter)
    {
        _parameter = parameter;
        return ActionEase::init(action);
    }
    EaseWithParameter* clone() const override { return create(cloneInner(), _parameter); }
    ActionEase* reverse() const override
    {
        return EaseWithParameter<Mirror, Curve>::create(reverseInner(), _parameter);
    }

    float getParameter() const { return _parameter; }
    void setParameter(float parameter) { _parameter = parameter; }

protected:
    float ease(float t) const override { return Curve(t, _parameter); }

    float _parameter = 1.0f;
};

// create(action, rate)
using EaseIn = EaseWithParameter<easing::rateIn, easing::rateOut>;
using EaseOut = EaseWithParameter<easing::rateOut, easing::rateIn>;
using EaseInOut = EaseWithParameter<easing::rateInOut, easing::rateInOut>;
// create(action)
using EaseSineIn = EaseCurve<easing::sineIn, easing::sineOut>;
using EaseSineOut = EaseCurve<easing::sineOut, easing::sineIn>;
using EaseSineInOut = EaseCurve<easing::sineInOut, easing::sineInOut>;
using EaseBackIn = EaseCurve<easing::backIn, easing::backOut>;
using EaseBackOut = EaseCurve<easing::backOut, easing::backIn>;
using EaseBackInOut = EaseCurve<easing::backInOut, easing::backInOut>;
using EaseBounceIn = EaseCurve<easing::bounceIn, easing::bounceOut>;
using EaseBounceOut = EaseCurve<easing::bounceOut, easing::bounceIn>;
using EaseBounceInOut = EaseCurve<easing::bounceInOut, easing::bounceInOut>;
using EaseExponentialIn = EaseCurve<easing::exponentialIn, easing::exponentialOut>;
using EaseExponentialOut = EaseCurve<easing::exponentialOut, easing::exponentialIn>;
using EaseExponentialInOut = EaseCurve<easing::exponentialInOut, easing::exponentialInOut>;

// create(action) with the period 0.3, or create(action, period)
template <float (*Curve)(float, float), float (*Mirror)(float, float)>
class EaseElastic : public EaseWithParameter<Curve, Mirror> {
public:
    static EaseElastic* create(ActionInterval* action, float period = easing::kElasticPeriod)
    {
        return createWithInit<EaseElastic>(action, period);
    }
    EaseElastic* clone() const override { return create(this->cloneInner(), this->_parameter); }
    ActionEase* reverse() const override
    {
        return EaseElastic<Mirror, Curve>::create(this->reverseInner(), this->_parameter);
    }
    float getPeriod() const { return this->_parameter; }
    void setPeriod(float period) { this->_parameter = period; }
};

using EaseElasticIn = EaseElastic<easing::elasticIn, easing::elasticOut>;
using EaseElasticOut = EaseElastic<easing::elasticOut, easing::elasticIn>;
using EaseElasticInOut = EaseElastic<easing::elasticInOut, easing::elasticInOut>;

} // namespace engine
