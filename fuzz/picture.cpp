// Pictures (PNG, JPEG) decoded from bytes as a texture load does; a picture that decodes has the bytes its size needs.
#include <cstdlib>

#include "HeadlessEngine.h"
#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceLog();
    engine::Image image;
    if (!image.initWithImageData(data, size)) return 0;
    const std::size_t expected = static_cast<std::size_t>(image.getWidth()) * static_cast<std::size_t>(image.getHeight()) *
                                 static_cast<std::size_t>(engine::bytesPerPixel(image.getPixelFormat()));
    if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getDataLen() != expected) std::abort();
    return 0;
}
