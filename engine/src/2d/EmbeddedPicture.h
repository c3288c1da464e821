#pragma once

#include <string>
#include <string_view>

namespace engine {

// The bytes of a picture embedded in a text: base64, then gzip or zlib compressed (a bare PNG or JPEG is
// taken as it is). False with the reason in `error` when the text is not that.
bool decodeEmbeddedPicture(std::string_view text, std::string& bytes, std::string& error);

} // namespace engine
