/*
 * Converts colours between byte channels (0..255) and float channels (0..1), dropping alpha where
 * the target has none.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping before scaling keeps the cast from wrapping: 1.2 gives 255, and 0.5 gives 127.5,
// rounded up to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}
Color3B::Color3B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)) {}
Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}
// Alpha is stored as passed, neither scaled nor clamped.
Color4F::Color4F(const Color3B& c, float a_) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(a_) {}
Color4F::Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

} // namespace engine
