#pragma once

namespace engine {

// Pixel formats of textures and render targets.
enum class PixelFormat { NONE, RGBA8888, RGB888, RGB565, RGBA4444, A8 };

// Bytes per pixel of the format's packed data (0 for NONE).
int bytesPerPixel(PixelFormat format);
const char* pixelFormatName(PixelFormat format);

} // namespace engine
