#pragma once

namespace engine {

// The value at progress t from `from` to `to`; exactly `to` at t = 1. Progress outside [0, 1] (easings)
// extrapolates.
template <typename T>
T interpolate(const T& from, const T& to, float t)
{
    return t == 1.0f ? to : from + (to - from) * t;
}

} // namespace engine
