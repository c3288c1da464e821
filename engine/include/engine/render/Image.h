#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/PixelFormat.h"

namespace engine {

// A decoded picture in memory: RGBA8888 or RGB888, rows top first. Decoded pictures hold straight alpha;
// pictures read back from GL hold premultiplied alpha (isPremultipliedAlpha).
class Image : public Ref {
public:
    enum class FileType { UNKNOWN, PNG, JPEG };

    Image() = default;

    static Image* createWithImageFile(const std::string& path);
    static Image* createWithImageData(const std::uint8_t* data, std::size_t length);
    static Image* createWithRawData(const std::uint8_t* rgba, std::size_t length, int width, int height,
                                    bool premultiplied);

    // Reads and decodes a PNG or JPEG file (by content, not name). A missing, truncated or corrupt file
    // logs one line naming it and returns false.
    bool initWithImageFile(const std::string& path);
    // Decodes PNG or JPEG bytes; bad data logs one line and returns false.
    bool initWithImageData(const std::uint8_t* data, std::size_t length);
    // Takes width x height RGBA8888 pixels, rows top first.
    bool initWithRawData(const std::uint8_t* rgba, std::size_t length, int width, int height, bool premultiplied);
    // Two-phase creation entries (createWithInit).
    bool init(const std::string& path) { return initWithImageFile(path); }
    bool init(const std::uint8_t* data, std::size_t length) { return initWithImageData(data, length); }
    bool init(const std::uint8_t* rgba, std::size_t length, int width, int height, bool premultiplied)
    {
        return initWithRawData(rgba, length, width, height, premultiplied);
    }

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const std::uint8_t* getData() const { return _pixels.data(); }
    std::uint8_t* getData() { return _pixels.data(); }
    std::size_t getDataLen() const { return _pixels.size(); }
    PixelFormat getPixelFormat() const { return _format; }
    bool hasAlpha() const { return _format == PixelFormat::RGBA8888; }
    bool isPremultipliedAlpha() const { return _premultiplied; }
    FileType getFileType() const { return _fileType; }

    // Multiplies colour by alpha in place (once; nothing for pictures without alpha or already premultiplied).
    void premultiplyAlpha();
    // Reverses the row order.
    void flipVertical();

    // Writes a PNG (".png": alpha kept, colour un-premultiplied when premultiplied) or a JPEG (".jpg", ".jpeg":
    // alpha dropped) through a temporary file in the same directory that is renamed over `path`, so an
    // existing file is replaced whole or not at all. Failure logs one line and returns false.
    bool saveToFile(const std::string& path) const;

    static FileType detectFileType(const std::uint8_t* data, std::size_t length);

private:
    bool decode(const std::uint8_t* data, std::size_t length, std::string* error);
    bool encode(FileType type, std::vector<std::uint8_t>* out, std::string* error) const;

    std::vector<std::uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
    PixelFormat _format = PixelFormat::NONE;
    bool _premultiplied = false;
    FileType _fileType = FileType::UNKNOWN;
};

} // namespace engine
