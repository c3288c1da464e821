/*
 * Calls a stored function when the action is updated, either without arguments or with the target
 * node. An empty function makes update do nothing, and reversing gives a plain copy holding the
 * same function.
 */
#include "engine/actions/CallFunc.h"

#include <utility>

#include "engine/base/RefPtr.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) { return createWithInit<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function)
{
    _function = std::move(function);
    return true;
}

void CallFunc::update(float)
{
    if (!_function) return;
    RefPtr<CallFunc> keep(this); // the call may drop the last other reference
    _function();
}

CallFunc* CallFunc::clone() const { return create(_function); }
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return createWithInit<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function)
{
    _function = std::move(function);
    return true;
}

void CallFuncN::update(float)
{
    if (!_function) return;
    // Keeps the action, and with it _function, alive until the call returns, even if the function
    // releases the action.
    RefPtr<CallFuncN> keep(this);
    _function(_target);
}

CallFuncN* CallFuncN::clone() const { return create(_function); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

} // namespace engine
