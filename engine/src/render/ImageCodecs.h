#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::codec {

// Decoded or to-be-encoded pixels: 8 bits per channel, 3 (RGB) or 4 (RGBA) channels, rows top first.
struct Pixels {
    std::vector<std::uint8_t> data;
    int width = 0;
    int height = 0;
    int channels = 0;
};

// Largest picture side and pixel count accepted when decoding (a corrupt header cannot ask for more).
inline constexpr int kMaxSide = 16384;
inline constexpr std::size_t kMaxPixels = std::size_t(1) << 26;

// Decoders fail (false, `error` set) on any truncation or corruption; they never log or abort.
bool decodePng(const std::uint8_t* data, std::size_t size, Pixels* out, std::string* error);
bool decodeJpeg(const std::uint8_t* data, std::size_t size, Pixels* out, std::string* error);
bool encodePng(const Pixels& in, std::vector<std::uint8_t>* out, std::string* error);
// RGB pixels only.
bool encodeJpeg(const Pixels& in, int quality, std::vector<std::uint8_t>* out, std::string* error);

} // namespace engine::codec
