#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Writes `data` to a temporary file in the directory of `path`, flushes it to disk and renames it over
// `path`: the file is replaced whole or left as it was. On failure `error` tells why.
bool writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size, std::string* error);

} // namespace engine
