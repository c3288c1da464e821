/*
 * Recolours pixels with integer arithmetic directly on their red, green and blue values.
 * Percentages are scaled once, then each colour passes through the hue and saturation step and
 * after it the brightness step; the order matters, because the first step works from the lightness
 * that the second one changes. Whole pictures and textures go through imageWithHSB, single colours
 * through adjusted.
 */
#include "v2.0/ImageColorSpace.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "v2.0/PictureFile.h"

namespace {
int clampChannel(int value) { return std::clamp(value, 0, 255); }

void reportNoPixels() { engine::logLevel(engine::LogLevel::Error, "Create PixelData error!"); }

bool hasPixels(const engine::Image* image) { return image && image->getDataLen() > 0; }

// Both steps on one colour, as the adjustments are given (saturation and brightness scaled).
ImageColorSpace::RGBA adjusted(ImageColorSpace::RGBA c, int hue, int saturation, int brightness, int weight)
{
    if (hue == 0 && saturation == 0 && brightness == 0) return c;
    ImageColorSpace::adjustHueSaturation(c.r, c.g, c.b, hue, saturation);
    ImageColorSpace::adjustBrightness(c.r, c.g, c.b, brightness, weight);
    return c;
}
} // namespace

void ImageColorSpace::adjustHueSaturation(int& r, int& g, int& b, int hue, int saturation)
{
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    const int delta = max - min;
    // Greys have no hue or saturation to change. Leaving here also keeps the divisions below from
    // dividing by zero: from here on sum lies strictly between 0 and 510.
    if (delta == 0) return;
    const int sum = max + min;
    const int lightness = sum / 2;
    // Example: (200, 100, 50) has delta 150, sum 250 and lightness 125, so s = 255 * 150 / 250 =
    // 153.
    const int s = lightness <= 127 ? 255 * delta / sum : 255 * delta / (510 - sum);
    int nr = r, ng = g, nb = b;
    if (hue != 0) {
        // Hue in degrees, from -60 to 300 before the shift; (200, 100, 50) gives 50 * 60 / 150 =
        // 20.
        int h = r == max ? (g - b) * 60 / delta : g == max ? (b - r) * 60 / delta + 120 : (r - g) * 60 / delta + 240;
        h += hue;
        // One turn is enough for shifts from -300 to 420. Exactly 360 stays and falls to the
        // default case as sector 6, the same red as 0.
        if (h < 0)
            h += 360;
        else if (h > 360)
            h -= 360;
        const int sector = h / 60;
        int f = h - 60 * sector;
        // The middle channel rises through even sectors and falls through odd ones, hence the
        // mirroring.
        if (sector % 2 != 0) f = 60 - f;
        f = (f * 255 + 30) / 60;
        // Low saturation pulls the middle channel towards 128, then lightness shifts it. Turning
        // (200, 100, 50) by 120 gives h 140, sector 2, f 85, mid 102 and, after the lightness
        // shift, 100: the result is (50, 200, 100).
        int mid = f - (f - 128) * (255 - s) / 255;
        const int t = lightness - 128;
        if (t > 0)
            mid += ((255 - mid) * t + 64) / 128;
        else if (t < 0)
            mid += mid * t / 128;
        mid = clampChannel(mid);
        switch (sector) {
        case 1: nr = mid, ng = max, nb = min; break;
        case 2: nr = min, ng = max, nb = mid; break;
        case 3: nr = min, ng = mid, nb = max; break;
        case 4: nr = mid, ng = min, nb = max; break;
        case 5: nr = max, ng = min, nb = mid; break;
        default: nr = max, ng = mid, nb = min; break;
        }
    }
    if (saturation != 0) {
        int amount = saturation;
        if (amount > 0) {
            // The divisor is capped at s so that a strong increase stops at full saturation. With
            // s = 153, an amount of 51 becomes 65025 / 204 - 255 = 63, while 127 becomes 170,
            // which takes channels 200 and 50 around lightness 125 to 250 and 0. It cannot be 0,
            // since s is at least 1 here.
            const int divisor = amount + s <= 254 ? 255 - amount : s;
            amount = 65025 / divisor - 255;
        }
        nr = clampChannel(nr + amount * (nr - lightness) / 255);
        ng = clampChannel(ng + amount * (ng - lightness) / 255);
        nb = clampChannel(nb + amount * (nb - lightness) / 255);
    }
    r = nr, g = ng, b = nb;
}

// Positive values move a channel towards 255 and then scale it by the weight; negative ones move
// it towards 0 and ignore the weight. With brightness 51, a channel of 100 becomes 131 at weight
// 255 and 65 at weight 128.
void ImageColorSpace::adjustBrightness(int& r, int& g, int& b, int brightness, int weight)
{
    for (int* c : {&r, &g, &b}) {
        if (brightness > 0)
            *c = (brightness * (255 - *c) / 255 + *c) * weight / 255;
        else if (brightness < 0)
            *c = brightness * *c / 255 + *c;
        *c = clampChannel(*c);
    }
}

engine::Image* ImageColorSpace::imageWithHSB(engine::Image* image, int hue, int saturation, int brightness) const
{
    if (hue == 0 && saturation == 0 && brightness == 0) return image;
    engine::Image* rgba = PictureFile::toRGBA(image);
    if (!hasPixels(rgba)) {
        reportNoPixels();
        return nullptr;
    }
    engine::log("lLen %ld", static_cast<long>(rgba->getDataLen()));
    std::vector<std::uint8_t> pixels(rgba->getData(), rgba->getData() + rgba->getDataLen());
    const int s = scaled(saturation), v = scaled(brightness);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        std::uint8_t* p = &pixels[i];
        // Without the black test, a positive brightness would lift black to grey.
        if (p[3] < 100 || (p[0] == 0 && p[1] == 0 && p[2] == 0)) continue;
        int r = p[0], g = p[1], b = p[2];
        adjustHueSaturation(r, g, b, hue, s);
        adjustBrightness(r, g, b, v, p[3]);
        p[0] = std::uint8_t(r), p[1] = std::uint8_t(g), p[2] = std::uint8_t(b);
    }
    return engine::Image::createWithRawData(pixels.data(), pixels.size(), rgba->getWidth(), rgba->getHeight(), false);
}

engine::Texture2D* ImageColorSpace::textureWithHSB(engine::Image* image, int hue, int saturation, int brightness) const
{
    engine::Image* adjustedImage = imageWithHSB(image, hue, saturation, brightness);
    return adjustedImage ? engine::Texture2D::createWithImage(adjustedImage) : nullptr;
}

engine::Texture2D* ImageColorSpace::textureWithHSB(const std::string& path, int hue, int saturation, int brightness) const
{
    engine::Image* image = PictureFile::loadRGBA(path);
    if (!image) {
        reportNoPixels();
        return nullptr;
    }
    return textureWithHSB(image, hue, saturation, brightness);
}

ImageColorSpace::RGBA ImageColorSpace::getRGBA(const std::string& path, int hue, int saturation, int brightness) const
{
    engine::Image* image = PictureFile::loadRGBA(path);
    if (!hasPixels(image)) {
        reportNoPixels();
        return {};
    }
    const std::uint8_t* data = image->getData();
    for (std::size_t i = 0; i + 3 < image->getDataLen(); i += 4) {
        // Black is not skipped here, unlike in imageWithHSB, so an opaque black first pixel can be
        // brightened.
        if (data[i + 3] != 255) continue;
        const RGBA pixel{data[i], data[i + 1], data[i + 2], data[i + 3]};
        return adjusted(pixel, hue, scaled(saturation), scaled(brightness), pixel.a);
    }
    engine::logLevel(engine::LogLevel::Warning, "ImageColorSpace: no opaque pixel in '%s'", path.c_str());
    return {};
}

ImageColorSpace::RGBA ImageColorSpace::getRGBA(int hue, int saturation, int brightness) const
{
    // White has no hue or saturation, so only a negative brightness shows: -20 percent scales to
    // -51 and gives 204 per channel.
    return adjusted(RGBA{255, 255, 255, 255}, hue, scaled(saturation), scaled(brightness), 255);
}
