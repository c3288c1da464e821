/*
 * Maps a pixel format to its size in bytes per pixel and to a printable name.
 */
#include "engine/render/PixelFormat.h"

namespace engine {

int bytesPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::RGBA8888: return 4;
    case PixelFormat::RGB888: return 3;
    case PixelFormat::RGB565:
    case PixelFormat::RGBA4444: return 2;
    case PixelFormat::A8: return 1;
    case PixelFormat::NONE: break;
    }
    // NONE ends here, so buffer sizes worked out from it are 0.
    return 0;
}

const char* pixelFormatName(PixelFormat format)
{
    switch (format) {
    case PixelFormat::RGBA8888: return "RGBA8888";
    case PixelFormat::RGB888: return "RGB888";
    case PixelFormat::RGB565: return "RGB565";
    case PixelFormat::RGBA4444: return "RGBA4444";
    case PixelFormat::A8: return "A8";
    case PixelFormat::NONE: break;
    }
    // The result is never null, so it can go straight into a "%s" log format.
    return "NONE";
}

} // namespace engine
