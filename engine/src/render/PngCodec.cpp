/*
 * Decodes PNG data to 8-bit RGB or RGBA and encodes such pixels again, using libpng with memory in
 * place of files. PngIo is the shared state: libpng hands it to the callbacks, which move the read
 * position, append output or store the error text. Errors leave libpng by longjmp, so decodeInto
 * and encodeInto set the jump target before any reading or writing and free the libpng structs
 * when it is reached. decodePng and encodePng own the PngIo, so its vectors are destroyed normally
 * after a jump.
 */
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "ImageCodecs.h"

namespace engine::codec {

namespace {
struct PngIo {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    std::vector<std::uint8_t>* output = nullptr;
    // Pointers into the pixel data, one per row; they hold only while that vector is not resized.
    std::vector<png_bytep> rows;
    // A fixed array, so storing an error needs no memory; longer text is cut off.
    char error[160] = {};
};

// libpng requires that this does not return. The message is copied first, because the jump leads
// to the code that destroys `png`.
void onError(png_structp png, png_const_charp message)
{
    auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
    std::snprintf(io->error, sizeof(io->error), "%s", message ? message : "PNG error");
    png_longjmp(png, 1);
}

// Warnings are ignored, so decoding goes on after them.
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    // `offset` never passes `size`, so the subtraction cannot wrap, as adding `length` to the
    // offset might. png_error does not return, so the copy below runs only when enough bytes are
    // left.
    if (io->size - io->offset < length) png_error(png, "data ends early");
    std::memcpy(out, io->data + io->offset, length);
    io->offset += length;
}

void writeBytes(png_structp png, png_bytep in, png_size_t length)
{
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    io->output->insert(io->output->end(), in, in + length);
}

// Passed instead of null, for which libpng would use its own flush, and that one takes the io
// pointer for a FILE.
void flushNothing(png_structp) {}

// Needs out->height to be set already. The exception is caught here so that decodeInto can still
// free the libpng structs.
bool allocate(Pixels* out, std::size_t bytes, PngIo* io)
{
    try {
        out->data.assign(bytes, 0);
        io->rows.resize(static_cast<std::size_t>(out->height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The setjmp frames below hold only pointers that are set before setjmp and never changed after it.
bool decodeInto(PngIo* io, Pixels* out)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, io, onError, onWarning);
    if (!png) {
        std::snprintf(io->error, sizeof(io->error), "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(io->error, sizeof(io->error), "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, io, readBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    // Tested on the header values, before any pixel memory is requested.
    if (width > png_uint_32(kMaxSide) || height > png_uint_32(kMaxSide) || std::size_t(width) * height > kMaxPixels)
        png_error(png, "picture too large");
    // These steps bring the colour types to 8-bit RGB or RGBA. A 2-bit grey picture is widened to
    // 8 bits and then to three channels; a palette picture with a tRNS chunk ends up with four.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // Applies the transformations asked for above, so they must all come before it; the channel
    // count and row size read below then describe the output.
    png_read_update_info(png, info);
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->channels = png_get_channels(png, info);
    std::size_t rowBytes = png_get_rowbytes(png, info);
    // The rest of the engine code here treats rows as packed, so a layout with other channels or
    // padding is refused.
    if ((out->channels != 3 && out->channels != 4) || rowBytes != std::size_t(width) * out->channels)
        png_error(png, "unsupported pixel layout");
    // Goes through png_error so that the setjmp branch does the cleanup.
    if (!allocate(out, rowBytes * height, io)) png_error(png, "out of memory");
    // An interlaced picture is filled in several passes over all rows, so every row pointer must
    // be ready first.
    for (png_uint_32 y = 0; y < height; ++y) io->rows[y] = out->data.data() + rowBytes * y;
    png_read_image(png, io->rows.data());
    // Reading through IEND makes a file cut anywhere count as broken.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Expects io->rows to be filled already. When a struct cannot be made, the error text may stay
// empty, and encodePng then supplies a general one.
bool encodeInto(PngIo* io, const Pixels& in)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, io, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, io, writeBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(in.width), static_cast<png_uint_32>(in.height), 8,
                 in.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, io->rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

bool decodePng(const std::uint8_t* data, std::size_t size, Pixels* out, std::string* error)
{
    // The size is tested first because png_sig_cmp reads 8 bytes. They are not consumed: the
    // offset stays 0 and libpng reads the signature again.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        *error = "not a PNG";
        return false;
    }
    PngIo io;
    io.data = data;
    io.size = size;
    if (decodeInto(&io, out)) return true;
    *error = io.error;
    out->data.clear();
    return false;
}

bool encodePng(const Pixels& in, std::vector<std::uint8_t>* out, std::string* error)
{
    PngIo io;
    // writeBytes appends, so `out` has to be empty beforehand if it is to hold just the PNG.
    io.output = out;
    std::size_t rowBytes = std::size_t(in.width) * in.channels;
    io.rows.resize(static_cast<std::size_t>(in.height));
    // libpng's row type is not const, but without write transformations the rows are only read.
    for (int y = 0; y < in.height; ++y) io.rows[y] = const_cast<png_bytep>(in.data.data() + rowBytes * y);
    if (encodeInto(&io, in)) return true;
    *error = io.error[0] ? io.error : "PNG encoder failed";
    return false;
}

} // namespace engine::codec
