#pragma once

#include "engine/base/Log.h"

namespace engine {

// The reverse of an action that has no opposite (the absolute *To forms): a clone, with one log line.
template <typename T>
T* unreversible(const T& action, const char* name)
{
    logLevel(LogLevel::Warning, "%s has no reverse; running a copy instead", name);
    return action.clone();
}

} // namespace engine
