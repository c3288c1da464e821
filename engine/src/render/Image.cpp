/*
 * Holds a picture in memory as packed 8-bit rows and moves it between files, encoded bytes and raw
 * pixels. Loading picks the codec by the leading bytes of the data and takes over the decoded
 * pixels, while saving picks it by the file extension. The _premultiplied flag records whether the
 * colours are already multiplied by alpha, so that this is not done twice and is undone before a
 * PNG is written. Failures in loading, decoding and encoding are logged with a reason and returned
 * as false.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/base/Data.h"
#include "engine/platform/FilePath.h"
#include "engine/platform/FileUtils.h"
#include "ImageCodecs.h"
#include "Premultiply.h"
#include "engine/base/Log.h"
#include "engine/render/PixelReadback.h"

namespace engine {

namespace {
constexpr int kJpegQuality = 90;

bool readFile(const std::string& path, std::vector<std::uint8_t>* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // An empty file gives no bytes and still succeeds here; decode then rejects it with "no data".
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
} // namespace

Image* Image::createWithImageFile(const std::string& path) { return createWithInit<Image>(path); }

Image* Image::createWithImageData(const std::uint8_t* data, std::size_t length)
{
    return createWithInit<Image>(data, length);
}

Image* Image::createWithRawData(const std::uint8_t* rgba, std::size_t length, int width, int height, bool premultiplied)
{
    return createWithInit<Image>(rgba, length, width, height, premultiplied);
}

// Looks at the signature only, so a match does not mean the rest can be decoded. The length is
// tested before any byte is read, and null or short data gives UNKNOWN.
Image::FileType Image::detectFileType(const std::uint8_t* data, std::size_t length)
{
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (data && length >= 8 && std::equal(png, png + 8, data)) return FileType::PNG;
    if (data && length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return FileType::JPEG;
    return FileType::UNKNOWN;
}

// The members are written only after the codec has succeeded, so a failed decode leaves the
// picture as it was. `error` must not be null.
bool Image::decode(const std::uint8_t* data, std::size_t length, std::string* error)
{
    codec::Pixels pixels;
    FileType type = detectFileType(data, length);
    bool ok = false;
    switch (type) {
    case FileType::PNG: ok = codec::decodePng(data, length, &pixels, error); break;
    case FileType::JPEG: ok = codec::decodeJpeg(data, length, &pixels, error); break;
    case FileType::UNKNOWN: *error = length == 0 ? "no data" : "neither PNG nor JPEG"; break;
    }
    if (!ok) return false;
    _pixels = std::move(pixels.data);
    _width = pixels.width;
    _height = pixels.height;
    _format = pixels.channels == 4 ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
    // PNG stores straight alpha and JPEG has none, so decoded colours are not yet multiplied.
    _premultiplied = false;
    _fileType = type;
    return true;
}

bool Image::initWithImageFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, &bytes)) {
        logLevel(LogLevel::Error, "Image: cannot read '%s'", path.c_str());
        return false;
    }
    std::string error;
    if (decode(bytes.data(), bytes.size(), &error)) return true;
    logLevel(LogLevel::Error, "Image: cannot decode '%s': %s", path.c_str(), error.c_str());
    return false;
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t length)
{
    std::string error;
    if (decode(data, length, &error)) return true;
    logLevel(LogLevel::Error, "Image: cannot decode picture data (%zu bytes): %s", length, error.c_str());
    return false;
}

bool Image::initWithRawData(const std::uint8_t* rgba, std::size_t length, int width, int height, bool premultiplied)
{
    // Negative sides are raised to 0 first, since as an unsigned size they would turn into huge
    // numbers. A 2x3 picture needs 2 * 3 * 4 = 24 bytes.
    std::size_t needed = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4;
    if (!rgba || width < 1 || height < 1 || length < needed) {
        logLevel(LogLevel::Error, "Image: %zu bytes do not make a %dx%d RGBA picture", length, width, height);
        return false;
    }
    // Copies just the bytes the picture needs; a longer input is accepted and its tail ignored.
    _pixels.assign(rgba, rgba + needed);
    _width = width;
    _height = height;
    _format = PixelFormat::RGBA8888;
    _premultiplied = premultiplied;
    _fileType = FileType::UNKNOWN;
    return true;
}

void Image::premultiplyAlpha()
{
    // Multiplying a second time would darken translucent pixels, so a picture already marked is
    // left alone.
    if (!hasAlpha() || _premultiplied) return;
    // Works in place. A colour of 200 at alpha 128 becomes (200 * 128 + 127) / 255 = 100.
    premultiply::apply(_pixels.data(), _pixels.data(), _pixels.size() / 4);
    _premultiplied = true;
}

void Image::flipVertical() { flipRows(_pixels.data(), _width, _height, bytesPerPixel(_format)); }

// Works on a copy of the pixels, so the picture itself keeps its format and its premultiplied
// state.
bool Image::encode(FileType type, std::vector<std::uint8_t>* out, std::string* error) const
{
    std::size_t pixelCount = static_cast<std::size_t>(_width) * _height;
    codec::Pixels pixels;
    pixels.width = _width;
    pixels.height = _height;
    if (type == FileType::PNG) {
        pixels.channels = hasAlpha() ? 4 : 3;
        pixels.data = _pixels;
        // PNG expects straight alpha, so the multiplication is undone in the copy. Rounding means
        // low-alpha colours may not come back exactly, and those with alpha 0 become black.
        if (hasAlpha() && _premultiplied) premultiply::revert(pixels.data.data(), pixels.data.data(), pixelCount);
        return codec::encodePng(pixels, out, error);
    }
    pixels.channels = 3;
    if (hasAlpha()) {
        pixels.data.resize(pixelCount * 3);
        // JPEG has no alpha, so the fourth byte is dropped: pixel 2 moves from byte 8 to byte 6.
        // The colours are kept as stored, so a premultiplied picture looks as if laid over black.
        for (std::size_t i = 0; i < pixelCount; ++i) std::copy_n(&_pixels[i * 4], 3, &pixels.data[i * 3]);
    } else {
        pixels.data = _pixels;
    }
    return codec::encodeJpeg(pixels, kJpegQuality, out, error);
}

// The checks form one chain: each branch that fails leaves its reason in `error` and falls through
// to the log line at the end, while a successful encode returns from inside the chain.
bool Image::saveToFile(const std::string& path) const
{
    std::string ext = path::lowerExtension(path);
    FileType type = ext == ".png" ? FileType::PNG : (ext == ".jpg" || ext == ".jpeg") ? FileType::JPEG : FileType::UNKNOWN;
    std::string error;
    std::vector<std::uint8_t> bytes;
    if (_pixels.empty()) error = "the picture is empty";
    else if (type == FileType::UNKNOWN) error = "only .png, .jpg and .jpeg can be written";
    else if (encode(type, &bytes, &error)) {
        // The writer replaces the file whole or not at all, and logs its own failure.
        return FileUtils::getInstance()->writeDataToFile(Data(std::move(bytes)), path);
    }
    logLevel(LogLevel::Error, "Image: cannot save '%s': %s", path.c_str(), error.c_str());
    return false;
}

} // namespace engine
