#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::premultiply {

// c * a / 255, rounded.
inline std::uint8_t multiply(unsigned c, unsigned a) { return static_cast<std::uint8_t>((c * a + 127) / 255); }

// RGBA8 pixels: colour times alpha, in place or into `out`.
inline void apply(const std::uint8_t* in, std::uint8_t* out, std::size_t pixelCount)
{
    for (std::size_t i = 0; i < pixelCount * 4; i += 4) {
        unsigned a = in[i + 3];
        out[i] = multiply(in[i], a);
        out[i + 1] = multiply(in[i + 1], a);
        out[i + 2] = multiply(in[i + 2], a);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
}

// The inverse: colour / alpha (clamped); fully transparent pixels become (0, 0, 0, 0).
inline void revert(const std::uint8_t* in, std::uint8_t* out, std::size_t pixelCount)
{
    for (std::size_t i = 0; i < pixelCount * 4; i += 4) {
        unsigned a = in[i + 3];
        for (int k = 0; k < 3; ++k) {
            unsigned c = a == 0 ? 0 : (in[i + k] * 255u + a / 2) / a;
            out[i + k] = static_cast<std::uint8_t>(c > 255 ? 255 : c);
        }
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
}

} // namespace engine::premultiply
