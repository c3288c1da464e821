#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Reads width x height RGBA8 pixels at (x, y) of the bound framebuffer into `out` (width * height * 4 bytes),
// rows bottom-up as GL gives them. Without a GL context, or when GL fails, `out` is zero-filled and the
// result is false.
bool readPixelsRGBA(int x, int y, int width, int height, std::uint8_t* out);
std::vector<std::uint8_t> readPixelsRGBA(int x, int y, int width, int height);

// Reverses the row order of a tightly packed picture in place (bottom-up <-> upright).
void flipRows(std::uint8_t* pixels, int width, int height, int bytesPerPixel);

// Number of pixels whose alpha byte (the fourth byte of each RGBA8 pixel) is 0.
std::size_t countTransparentPixels(const std::uint8_t* rgba, std::size_t pixelCount);

} // namespace engine
