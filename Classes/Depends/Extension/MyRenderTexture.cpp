/*
 * Reads a render texture's pixels back to memory to measure how transparent it is. Both
 * measurements check the format, copy the whole picture through readAll and then look at the alpha
 * bytes, so even a single-pixel query costs a full readback.
 */
#include "Depends/Extension/MyRenderTexture.h"

#include <cstdint>
#include <memory>
#include <new>

#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/render/PixelReadback.h"

namespace {
// Other formats are read as RGBA8 all the same.
void checkFormat(const engine::RenderTarget& target)
{
    if (target.getPixelFormat() != engine::PixelFormat::RGBA8888)
        engine::logLevel(engine::LogLevel::Error, "only RGBA8888 can be saved as image");
}

// The whole picture as RGBA8, rows bottom-up; null when the buffer cannot be allocated.
std::unique_ptr<std::uint8_t[]> readAll(const engine::RenderTarget& target)
{
    const std::size_t bytes = std::size_t(target.getWidth()) * std::size_t(target.getHeight()) * 4;
    // The nothrow form turns a failed allocation into null, which the callers report as -1.
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[bytes]);
    if (pixels) target.readPixels(pixels.get());
    return pixels;
}
} // namespace

MyRenderTexture* MyRenderTexture::create(int width, int height)
{
    return engine::createWithInit<MyRenderTexture>(width, height, engine::PixelFormat::RGBA8888, 0u);
}

MyRenderTexture::~MyRenderTexture() = default;

float MyRenderTexture::getPercentageTransparent()
{
    const engine::RenderTarget& target = *getRenderTarget();
    checkFormat(target);
    std::unique_ptr<std::uint8_t[]> pixels = readAll(target);
    if (!pixels) return -1.0f;
    const std::size_t count = std::size_t(target.getWidth()) * std::size_t(target.getHeight());
    const float transparent = float(engine::countTransparentPixels(pixels.get(), count));
    // With 25 transparent pixels out of 200 this gives 12.5.
    return transparent / float(count) * 100.0f;
}

float MyRenderTexture::getAlphaWithLocation(const engine::Vec2& p)
{
    const engine::RenderTarget& target = *getRenderTarget();
    checkFormat(target);
    const int w = target.getWidth(), h = target.getHeight();
    // Stopping at w - 1 and h - 1 keeps the index below inside the buffer.
    if (p.x < 0.0f || p.x > float(w - 1) || p.y < 0.0f || p.y > float(h - 1)) return 0.0f;
    std::unique_ptr<std::uint8_t[]> pixels = readAll(target);
    if (!pixels) return -1.0f;
    // Four bytes per pixel, with alpha the fourth. In a texture 100 wide, p = (3.7, 2.2) truncates
    // to column 3, row 2 and gives (2 * 100 + 3) * 4 + 3 = 815.
    const std::size_t index = (std::size_t(int(p.y)) * std::size_t(w) + std::size_t(int(p.x))) * 4 + 3;
    return float(pixels[index]);
}
