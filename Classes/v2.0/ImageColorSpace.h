#pragma once

#include <string>

namespace engine {
class Image;
class Texture2D;
} // namespace engine

// Recolours pictures by a hue rotation (degrees) and saturation and brightness changes (percent, taken as
// value x 255 / 100), in integer arithmetic on 8-bit channels, in the manner of an image editor's hue and
// saturation dialog. Pixels with alpha below 100 and pure black pixels are left as they are; alpha never
// changes. Pictures that are not 8-bit RGBA are converted to it first. Stateless.
class ImageColorSpace {
public:
    struct RGBA {
        int r = 0, g = 0, b = 0, a = 0;
        bool operator==(const RGBA&) const = default;
    };

    // A new picture (RGBA, straight alpha) adjusted from `image`; `image` itself when all three are 0; null,
    // with the log line "Create PixelData error!", for a picture without pixels.
    engine::Image* imageWithHSB(engine::Image* image, int hue, int saturation, int brightness) const;
    engine::Texture2D* textureWithHSB(engine::Image* image, int hue, int saturation, int brightness) const;
    engine::Texture2D* textureWithHSB(const std::string& path, int hue, int saturation, int brightness) const;
    // The first fully opaque pixel of the picture (from pixel 0 on), adjusted with its alpha as the brightness
    // weight. (0, 0, 0, 0) with one log line when the picture cannot be read or has no opaque pixel.
    RGBA getRGBA(const std::string& path, int hue, int saturation, int brightness) const;
    // White, adjusted.
    RGBA getRGBA(int hue, int saturation, int brightness) const;

    // The two steps on one colour (channels 0 to 255; saturation and brightness already scaled to 0..255).
    static void adjustHueSaturation(int& r, int& g, int& b, int hue, int saturation);
    static void adjustBrightness(int& r, int& g, int& b, int brightness, int weight);
    static int scaled(int percent) { return percent * 255 / 100; }
};
