#pragma once

#include <string>

namespace engine {
class Image;
}

// Pictures read for work on their pixels.
namespace PictureFile {
// The picture at `path` (found through the search paths) as 8-bit RGBA, rows top first, straight alpha;
// pictures without alpha get alpha 255. Null, with one log line, when the file is missing or cannot be
// decoded. The image is autoreleased.
engine::Image* loadRGBA(const std::string& path);
// `image` itself when it is RGBA8888, else an autoreleased RGBA8888 copy (alpha 255); null for null.
engine::Image* toRGBA(engine::Image* image);
} // namespace PictureFile
