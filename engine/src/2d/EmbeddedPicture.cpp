/*
 * Turns embedded text into the bytes of a picture file. The text is base64-decoded, the first two
 * bytes decide whether the result is compressed, and compressed data is inflated in chunks up to a
 * fixed limit. The picture format itself is not checked.
 */
#include "2d/EmbeddedPicture.h"

#include <zlib.h>

#include "engine/base/Base64.h"

namespace engine {

namespace {

// Inflated pictures larger than this are refused (a corrupt or hostile stream could expand without end).
constexpr std::size_t kMaxInflatedSize = 64u << 20;

// Looks for the gzip magic or a valid zlib header: method 8 in the low four bits, and both bytes
// as a big-endian number divisible by 31. For 78 9C that is 30876 = 31 * 996. PNG starts with 89
// and JPEG with FF, so neither matches.
bool isCompressed(const std::string& data)
{
    if (data.size() < 2) return false;
    const auto b0 = static_cast<unsigned char>(data[0]);
    const auto b1 = static_cast<unsigned char>(data[1]);
    const bool gzip = b0 == 0x1f && b1 == 0x8b;
    const bool zlib = (b0 & 0x0f) == 8 && ((b0 << 8) | b1) % 31 == 0;
    return gzip || zlib;
}

bool inflateAll(const std::string& in, std::string& out, std::string& error)
{
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) { // gzip or zlib header, detected
        error = "cannot start zlib";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    out.clear();
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        // Only the filled part of the chunk is taken; the last one is usually short.
        out.append(chunk, sizeof chunk - stream.avail_out);
        // Checked after each chunk, so the output passes the limit by at most one chunk.
        // Z_MEM_ERROR then selects the "too large" message below.
        if (out.size() > kMaxInflatedSize) {
            status = Z_MEM_ERROR;
            break;
        }
        // Input used up with output room to spare means that inflate can make no more progress.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_BUF_ERROR; // the stream ended early
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = status == Z_MEM_ERROR ? "compressed picture too large" : "bad compressed data";
        return false;
    }
    return true;
}

} // namespace

bool decodeEmbeddedPicture(std::string_view text, std::string& bytes, std::string& error)
{
    std::string raw;
    if (!base64::decode(text, raw) || raw.empty()) {
        error = "bad base64";
        return false;
    }
    if (!isCompressed(raw)) {
        bytes = std::move(raw);
        return true;
    }
    // On failure `bytes` may hold the part inflated so far, so callers must go by the result.
    return inflateAll(raw, bytes, error);
}

} // namespace engine
