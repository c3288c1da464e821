/*
 * Reads rectangles of the bound framebuffer into RGBA bytes, and flips or counts pixels in plain
 * memory. Reading needs a current GL context; without one the buffer is filled with zeros and the
 * result is false. The flip and the count make no GL calls.
 */
#include "engine/render/PixelReadback.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/render/GL.h"
#include "engine/render/GLContext.h"

namespace engine {

bool readPixelsRGBA(int x, int y, int width, int height, std::uint8_t* out)
{
    if (width <= 0 || height <= 0) return false;
    std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Done before the context check, so the caller finds zeros rather than old memory when no read
    // takes place.
    std::memset(out, 0, bytes);
    if (!GLContext::current()) return false;
    // Drops errors left by earlier calls, so the check at the end speaks for this read alone.
    while (glGetError() != GL_NO_ERROR) {}
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Packs the rows without gaps. With an alignment of 8, a row 3 pixels wide would take 16 bytes
    // instead of 12 and overrun `out`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return glGetError() == GL_NO_ERROR;
}

std::vector<std::uint8_t> readPixelsRGBA(int x, int y, int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    // The result is not needed: after a failed read the vector still has its full size.
    if (!pixels.empty()) readPixelsRGBA(x, y, width, height, pixels.data());
    return pixels;
}

void flipRows(std::uint8_t* pixels, int width, int height, int bytesPerPixel)
{
    if (!pixels || width <= 0 || height <= 1) return;
    std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in. With 5 rows it swaps 0 with 4 and 1 with 3, and the middle
    // row stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = pixels + rowBytes * top;
        std::uint8_t* b = pixels + rowBytes * bottom;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

std::size_t countTransparentPixels(const std::uint8_t* rgba, std::size_t pixelCount)
{
    // Pixels are read as 32-bit words; the alpha byte is the word's top byte on little-endian machines.
    constexpr std::uint32_t alphaMask = std::endian::native == std::endian::little ? 0xFF000000u : 0x000000FFu;
    // Fixed-size blocks with a narrow counter let the compiler vectorise the inner loop.
    constexpr std::size_t block = 256;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + block <= pixelCount; i += block) {
        const std::uint8_t* p = rgba + i * 4;
        std::uint32_t inBlock = 0;
        for (std::size_t j = 0; j < block; ++j) {
            std::uint32_t word;
            // memcpy lets `rgba` start at any address, where a cast to a word pointer would need
            // alignment.
            std::memcpy(&word, p + j * 4, 4);
            inBlock += (word & alphaMask) == 0;
        }
        count += inBlock;
    }
    // Counts what is left after the full blocks: of 600 pixels, 512 are done above and 88 here.
    for (; i < pixelCount; ++i) count += rgba[i * 4 + 3] == 0;
    return count;
}

} // namespace engine
