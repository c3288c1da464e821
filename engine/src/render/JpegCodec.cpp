/*
 * Decodes and encodes JPEG through libjpeg, and turns the library's fatal errors into a false
 * result with a message. libjpeg does not allow its error handler to return, so ErrorManager
 * carries a jump buffer that decodeInto and encodeInto set before their first library call. A jump
 * lands in their cleanup branch, which destroys the codec struct. decodeJpeg and encodeJpeg own
 * that struct, the error manager and the output target, and copy the message out afterwards.
 * Pixels pass as RGB, one row at a time.
 */
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ImageCodecs.h"

namespace engine::codec {

namespace {
// `base` must stay the first member: libjpeg hands back only a pointer to it, and onErrorExit
// casts that pointer to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onErrorExit(j_common_ptr info)
{
    // The text is formatted before the jump, because the cleanup it lands in destroys the codec
    // struct the text is made from.
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// A warning (premature end of data, corrupt data skipped) means the picture is damaged: fail like an error.
void onEmitMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings; zero and above are libjpeg's trace messages, which are
    // dropped.
    if (level < 0) onErrorExit(info);
}

// libjpeg's own version prints to stderr; here the text goes back to the caller through `message`.
void onOutputMessage(j_common_ptr) {}

void installErrorManager(ErrorManager* manager)
{
    // Fills in all the handlers, so it has to run before the three replacements below.
    jpeg_std_error(&manager->base);
    manager->base.error_exit = onErrorExit;
    manager->base.emit_message = onEmitMessage;
    manager->base.output_message = onOutputMessage;
    manager->message[0] = '\0';
}

// Catches the exception here, since one that left decodeInto would skip jpeg_destroy_decompress.
bool allocate(Pixels* out, std::size_t bytes)
{
    try {
        out->data.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The null buffer and zero size tell jpeg_mem_dest to allocate the memory itself.
struct MemoryTarget {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};
} // namespace

// The setjmp frames below keep the codec state in their callers' frames, so nothing they change is lost
// by the jump.
namespace {
bool decodeInto(jpeg_decompress_struct* info, ErrorManager* manager, const std::uint8_t* data, std::size_t size,
                Pixels* out)
{
    // setjmp gives 0 on the direct call and 1 after a jump. Keep objects with destructors out of
    // this function, as longjmp would not destroy them.
    if (setjmp(manager->jump)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    jpeg_read_header(info, TRUE);
    // Must stand between reading the header, which sets a default, and starting the decompressor,
    // which fixes the choice. Grey pictures then also come out with three components.
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    // Tested before the pixels are allocated, so the header alone cannot cause a huge allocation.
    // The product is formed as size_t; 16384x4096 is exactly kMaxPixels and still passes.
    if (info->output_width > unsigned(kMaxSide) || info->output_height > unsigned(kMaxSide) ||
        std::size_t(info->output_width) * info->output_height > kMaxPixels || info->output_components != 3) {
        std::snprintf(manager->message, sizeof(manager->message), "unsupported JPEG (%ux%u, %d components)",
                      info->output_width, info->output_height, info->output_components);
        // Takes the same way out as an error inside libjpeg, so there is one cleanup path.
        std::longjmp(manager->jump, 1);
    }
    out->width = static_cast<int>(info->output_width);
    out->height = static_cast<int>(info->output_height);
    out->channels = 3;
    std::size_t rowBytes = std::size_t(out->width) * 3;
    if (!allocate(out, rowBytes * out->height)) {
        std::snprintf(manager->message, sizeof(manager->message), "out of memory");
        std::longjmp(manager->jump, 1);
    }
    while (info->output_scanline < info->output_height) {
        // Points straight into the output, so no row is copied. jpeg_read_scanlines advances
        // output_scanline, which ends the loop.
        JSAMPROW row = out->data.data() + rowBytes * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    // Reading through EOI makes a file cut anywhere count as broken.
    jpeg_finish_decompress(info);
    jpeg_destroy_decompress(info);
    return true;
}

bool encodeInto(jpeg_compress_struct* info, ErrorManager* manager, MemoryTarget* target, const Pixels& in, int quality)
{
    if (setjmp(manager->jump)) {
        jpeg_destroy_compress(info);
        return false;
    }
    jpeg_create_compress(info);
    jpeg_mem_dest(info, &target->buffer, &target->size);
    info->image_width = static_cast<JDIMENSION>(in.width);
    info->image_height = static_cast<JDIMENSION>(in.height);
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    // TRUE keeps the quantisation values within the 8-bit range that baseline JPEG decoders can
    // read.
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    std::size_t rowBytes = std::size_t(in.width) * 3;
    while (info->next_scanline < info->image_height) {
        // The cast is needed because libjpeg's row type is not const; the compressor only reads
        // the row.
        JSAMPROW row = const_cast<JSAMPROW>(in.data.data() + rowBytes * info->next_scanline);
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    jpeg_destroy_compress(info);
    return true;
}
} // namespace

bool decodeJpeg(const std::uint8_t* data, std::size_t size, Pixels* out, std::string* error)
{
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) {
        *error = "not a JPEG";
        return false;
    }
    jpeg_decompress_struct info;
    ErrorManager manager;
    // Has to be set before jpeg_create_decompress, which may already report an error through it.
    info.err = &manager.base;
    installErrorManager(&manager);
    if (decodeInto(&info, &manager, data, size, out)) return true;
    *error = manager.message;
    // Drops rows decoded before the failure, so a half-filled picture is not taken for a whole
    // one.
    out->data.clear();
    return false;
}

bool encodeJpeg(const Pixels& in, int quality, std::vector<std::uint8_t>* out, std::string* error)
{
    if (in.channels != 3) {
        *error = "JPEG needs RGB pixels";
        return false;
    }
    jpeg_compress_struct info;
    ErrorManager manager;
    MemoryTarget target;
    info.err = &manager.base;
    installErrorManager(&manager);
    bool ok = encodeInto(&info, &manager, &target, in, quality);
    if (ok) out->assign(target.buffer, target.buffer + target.size);
    else *error = manager.message;
    // libjpeg gets this buffer from malloc, so it is released with free, once the bytes have been
    // copied to `out`.
    std::free(target.buffer);
    return ok;
}

} // namespace engine::codec
