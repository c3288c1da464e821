#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A colour or opacity channel at progress t from `from` by `delta`: rounded and clamped to 0..255.
inline std::uint8_t channelAt(float from, float delta, float t)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(from + delta * t), 0L, 255L));
}

} // namespace engine
