/*
 * Converts bytes to padded Base64 text and back. encode() takes three bytes at a time as four
 * 6-bit digits and pads a short tail with '='. decode() collects digits in a bit accumulator,
 * skips whitespace, accepts missing padding and reports malformed text by returning false.
 */
#include "engine/base/Base64.h"

namespace engine::base64 {

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for a character outside the alphabet, which includes '='.
int digitOf(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

std::string encode(std::string_view bytes)
{
    std::string out;
    // Four characters for each started group of three: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts stop a negative char from spreading sign bits over its neighbours. "Man"
        // becomes "TWFu".
        unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += kBase64Alphabet[(n >> 6) & 63];
        out += kBase64Alphabet[n & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The absent bytes count as zero bits: "M" gives "TQ==", and "Ma" gives "TWE=".
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// On failure out may already hold the bytes decoded so far, so use it only when this returns true.
bool decode(std::string_view text, std::string& out)
{
    out.clear();
    unsigned accumulator = 0;
    int bits = 0;
    std::size_t digits = 0, padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int digit = digitOf(c);
        if (digit < 0 || padding > 0) return false;
        ++digits;
        // Old bits fall off the top harmlessly, as no more than 12 are pending at once.
        accumulator = (accumulator << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((accumulator >> bits) & 0xFF);
        }
    }
    // One digit left over carries just 6 bits, too few for a byte.
    if (digits % 4 == 1 || padding > 2) return false;
    // Padding is optional but must complete the group: "TQ" and "TQ==" pass, "TQ=" fails.
    if (padding > 0 && (digits + padding) % 4 != 0) return false;
    return true;
}

} // namespace engine::base64
