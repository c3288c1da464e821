/*
 * Holds colours as plain values, with 8-bit channels in Color3B and Color4B and float channels in
 * Color4F, plus an integer multiply for combining 8-bit channels. Conversions from a single colour
 * are explicit, so a change of precision or the loss of alpha is visible where it happens.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color4B;
struct Color4F;

struct Color3B {
    std::uint8_t r = 0, g = 0, b = 0;
    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    explicit Color3B(const Color4B& c);
    explicit Color3B(const Color4F& c);
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA, ORANGE, GRAY;
};

struct Color4B {
    // Alpha starts at 0, so a default-constructed colour is transparent black; opaque needs an
    // alpha of 255.
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, std::uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA, ORANGE, GRAY;
};

struct Color4F {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color4F(const Color3B& c, float a_ = 1.0f);
    explicit Color4F(const Color4B& c);
    // Exact float comparison: channels that went through arithmetic may differ slightly and
    // compare unequal.
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA, ORANGE, GRAY;
};

// The product of two colour or opacity channels, a x b / 255 truncated (cascades and tints).
constexpr std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b)
{
    // The product is at most 65025, so it fits before the division. 200 and 128 give 25600 / 255 =
    // 100; 255 leaves the other channel unchanged, and 1 with 254 truncates to 0.
    return static_cast<std::uint8_t>(unsigned(a) * b / 255u);
}

} // namespace engine
