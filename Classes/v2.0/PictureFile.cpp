/*
 * Decodes a picture and returns it with four bytes per pixel, so that callers can index its pixels
 * one way whatever the source format. loadRGBA finds and decodes the file, then hands the result,
 * null included, to toRGBA.
 */
#include "v2.0/PictureFile.h"

#include <cstdint>
#include <vector>

#include "Depends/Extension/AssetCheck.h"
#include "engine/render/Image.h"
#include "engine/platform/FileUtils.h"

namespace PictureFile {

engine::Image* toRGBA(engine::Image* image)
{
    if (!image || image->getPixelFormat() == engine::PixelFormat::RGBA8888) return image;
    const std::size_t count = std::size_t(image->getWidth()) * image->getHeight();
    std::vector<std::uint8_t> rgba(count * 4);
    const std::uint8_t* rgb = image->getData();
    // Whatever is not RGBA8888 is read here as packed 3-byte pixels: pixel 2 comes from bytes 6 to
    // 8 and goes to bytes 8 to 11.
    for (std::size_t i = 0; i < count; ++i) {
        rgba[i * 4 + 0] = rgb[i * 3 + 0];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        rgba[i * 4 + 3] = 255;
    }
    return engine::Image::createWithRawData(rgba.data(), rgba.size(), image->getWidth(), image->getHeight(),
                                            image->isPremultipliedAlpha());
}

engine::Image* loadRGBA(const std::string& path)
{
    if (!AssetCheck::exists(path)) return nullptr;
    // The image logs why it cannot be read.
    engine::Image* image =
        engine::Image::createWithImageFile(engine::FileUtils::getInstance()->fullPathForFilename(path));
    return toRGBA(image);
}

} // namespace PictureFile
