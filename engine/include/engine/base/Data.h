/*
 * Wraps one byte vector held by value, so copying a Data copies its bytes; the accessors lend that
 * same storage, and growing it through the mutable vector can invalidate pointers handed out
 * earlier.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An owned byte buffer (file contents, decoded pixels, plist data blobs).
class Data {
public:
    Data() = default;
    explicit Data(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}
    Data(const void* bytes, std::size_t size)
        : _bytes(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + size) {}

    const std::uint8_t* getBytes() const { return _bytes.data(); }
    std::uint8_t* getBytes() { return _bytes.data(); }
    std::size_t getSize() const { return _bytes.size(); }
    // No separate null state exists: a buffer built from zero bytes is null too.
    bool isNull() const { return _bytes.empty(); }
    void clear() { _bytes.clear(); }
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    std::vector<std::uint8_t>& bytes() { return _bytes; }
    // Copies by range, so zero bytes inside the data are kept.
    std::string toString() const { return std::string(_bytes.begin(), _bytes.end()); }

    bool operator==(const Data& other) const { return _bytes == other._bytes; }

private:
    std::vector<std::uint8_t> _bytes;
};

} // namespace engine
